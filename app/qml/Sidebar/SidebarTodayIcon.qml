import QtQuick
import Quorvale

// Today's calendar page: the calendar symbol with the day of the month printed over it.
Item {
    id: icon

    property int day
    property color tint

    implicitWidth: 20
    implicitHeight: page.implicitHeight
    Accessible.ignored: true

    SymbolIcon {
        id: page
        anchors.centerIn: parent
        name: "calendar"
        size: Theme.headlineSize
        color: icon.tint
    }
    Text {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 1.5
        text: icon.day
        textFormat: Text.PlainText
        // Part of the icon, which keeps its size at every text scale.
        font.pixelSize: 8
        font.weight: Font.ExtraBold
        color: icon.tint
    }
}
