import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// A partner's busy time in a day column: only that it is busy, never why, when or whose.
Rectangle {
    id: block

    radius: 5
    clip: true
    color: Qt.alpha(Theme.secondaryTextColor, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Busy, details private")

    Rectangle {
        width: 3
        height: parent.height
        color: Qt.alpha(Theme.secondaryTextColor, 0.5)
    }
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 7
        anchors.rightMargin: Theme.spacingXs
        anchors.topMargin: 3
        spacing: Theme.spacingXs

        SymbolIcon {
            name: "eye.slash"
            size: 8
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            Layout.fillWidth: true
            text: qsTr("Busy")
            elide: Text.ElideRight
            font.weight: Font.Medium
        }
    }
    HoverHandler {
        id: hover
    }
    PlainToolTip {
        visible: hover.hovered
        delay: 600
        text: qsTr("Busy. The person you share with blocked this time without sharing why")
    }
}
