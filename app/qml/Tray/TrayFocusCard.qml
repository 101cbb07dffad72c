import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The focus tab's card: the one focus timer's ring, time and mode, the linked task, and its
// Start/Pause/Resume button with a "Give Up" that asks for a second tap.
ColumnLayout {
    id: card

    required property TrayFocusController controller

    objectName: "trayFocusCard"
    spacing: Theme.spacingXl

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingXl

        TrayProgressRing {
            progress: card.controller.progress
            color: card.controller.modeColor
            glyph: card.controller.modeGlyph
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

            TitleText {
                objectName: "trayFocusTime"
                text: card.controller.remainingLabel
                font.pixelSize: Theme.displaySize
            }
            SecondaryText {
                text: card.controller.modeSubtitle
                font.weight: Font.Medium
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        visible: card.controller.linkedTaskTitle.length > 0
        implicitHeight: linkedRow.implicitHeight + Theme.spacingLg
        radius: Theme.radiusMd
        color: Theme.accentWash
        Accessible.role: Accessible.StaticText
        Accessible.name: card.controller.linkedTaskAccessibleName

        RowLayout {
            id: linkedRow

            anchors.fill: parent
            anchors.leftMargin: Theme.spacingMd
            anchors.rightMargin: Theme.spacingMd
            spacing: Theme.spacingSm

            SymbolIcon {
                name: "scope"
                size: Theme.captionSize
                color: Theme.accentColor
            }
            SecondaryText {
                Layout.fillWidth: true
                text: card.controller.linkedTaskTitle
                font.pixelSize: Theme.subheadlineSize
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingMd

        Button {
            id: primary

            objectName: "trayFocusPrimary"
            Layout.fillWidth: true
            implicitHeight: 32
            text: card.controller.primaryTitle
            Accessible.name: text
            onClicked: card.controller.primaryAction()

            background: Rectangle {
                radius: Theme.radiusMd
                color: primary.down ? Theme.pressedShade(card.controller.modeColor) : card.controller.modeColor
            }
            contentItem: RowLayout {
                spacing: Theme.spacingSm

                Item {
                    Layout.fillWidth: true
                }
                SymbolIcon {
                    name: card.controller.primarySymbol
                    size: Theme.subheadlineSize
                    color: Theme.onAccentColor
                }
                Text {
                    text: primary.text
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                    color: Theme.onAccentColor
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            FocusRing {}
            PlainToolTip {
                visible: primary.hovered
                text: primary.text
            }
        }
        Button {
            id: giveUp

            objectName: "trayFocusGiveUp"
            Layout.fillWidth: card.controller.confirmingGiveUp
            implicitHeight: 32
            visible: card.controller.isActive
            text: card.controller.giveUpText
            Accessible.name: text
            onClicked: card.controller.tapGiveUp()

            readonly property color tint: card.controller.confirmingGiveUp ? Theme.destructiveColor : Theme.secondaryTextColor

            background: Rectangle {
                radius: Theme.radiusMd
                color: Theme.withAlpha(giveUp.tint, giveUp.down ? Theme.trackOpacity : Theme.restingTintOpacity)
                border.color: Theme.withAlpha(giveUp.tint, Theme.tintedEdgeOpacity)
            }
            contentItem: Text {
                text: giveUp.text
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.bodySize
                font.weight: Font.Medium
                color: giveUp.tint
            }
            FocusRing {}
            PlainToolTip {
                visible: giveUp.hovered
                text: card.controller.giveUpToolTip
            }
        }
    }
}
