import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window
    width: 1280
    height: 800
    minimumWidth: 1000
    minimumHeight: 640
    visible: true
    title: "Quorvale"

    Label {
        anchors.centerIn: parent
        text: qsTr("Quorvale")
        font.pixelSize: 28
    }
}
