import QtQuick
import QtQuick.Controls
import Quorvale

// A partner's busy time in a day column: only that it is busy, never why, when or whose.
Rectangle {
    id: block

    radius: Theme.radiusMd
    clip: true
    color: Theme.strongWash
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTr("Busy, details private")

    Rectangle {
        width: 3
        height: parent.height
        color: Theme.tertiaryTextColor
    }
    Row {
        x: 7
        y: 3
        width: parent.width - x - Theme.spacingXs
        spacing: Theme.spacingXs

        // As wide as its size, so that the text beside it is laid out once, at its final width.
        SymbolIcon {
            id: mark

            anchors.verticalCenter: parent.verticalCenter
            width: size
            name: "eye.slash"
            size: Theme.symbol2xs
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            width: parent.width - mark.width - parent.spacing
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
        text: qsTr("Busy. The person you share with blocked this time without sharing why")
    }
}
