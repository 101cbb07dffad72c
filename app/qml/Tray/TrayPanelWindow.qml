import QtQuick
import QtQuick.Window
import Quorvale

// The tray panel's own frameless window; C++ places it beside the tray icon and hides it when it
// loses the focus.
Window {
    id: window

    objectName: "trayPanelWindow"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // Its own name, as a screen reader lists the windows.
    title: qsTr("Quorvale Tray Panel")
    width: panel.implicitWidth
    height: panel.implicitHeight
    color: Theme.windowColor

    TrayPanelContent {
        id: panel

        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.hide()
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.separatorColor
        border.width: 1
    }
}
