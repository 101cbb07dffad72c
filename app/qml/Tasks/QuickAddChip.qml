import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One recognised token of the quick-add line, in its colour, with a button that removes it.
Rectangle {
    id: chip

    property string chipId
    property string icon
    property string label
    property color tint

    signal removed

    implicitWidth: row.implicitWidth + Theme.spacingMd * 2
    implicitHeight: 24
    radius: height / 2
    color: Theme.withAlpha(tint, Theme.chipOpacity)
    border.color: Theme.withAlpha(tint, Theme.tintedEdgeOpacity)

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: Theme.spacingXs

        SymbolIcon {
            name: chip.icon
            size: Theme.footnoteSize
            color: chip.tint
        }
        Label {
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
            color: chip.tint
        }
        AbstractButton {
            id: removeButton

            objectName: "removeChip"
            implicitWidth: 14
            implicitHeight: 14
            hoverEnabled: true
            Accessible.name: qsTr("Remove %1").arg(chip.label)
            PlainToolTip {
                visible: removeButton.hovered
                text: qsTr("Remove")
            }
            contentItem: SymbolIcon {
                name: "xmark"
                size: Theme.symbolXs
                color: chip.tint
                // Muted until the pointer is over the chip, so the token reads first.
                opacity: chipHover.hovered ? 1 : 0.55
            }
            onClicked: chip.removed()
        }
    }
    HoverHandler {
        id: chipHover
    }
}
