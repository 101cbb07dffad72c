import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// After a session linked to a task: offers to mark that task as done.
Rectangle {
    id: card

    required property GroveSessionEndController controller

    implicitHeight: row.implicitHeight + Theme.spacingLg * 2
    radius: Theme.radius3xl
    color: Theme.withAlpha(Theme.raisedColor, Theme.raisedOpacity)
    border.color: Theme.borderColor

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: Theme.spacing2xl
        anchors.rightMargin: Theme.spacing2xl
        spacing: Theme.spacingXl

        SymbolIcon {
            name: "checkmark.seal.fill"
            size: Theme.symbolXl
            color: Theme.successColor
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs
            Label {
                text: qsTr("Session complete")
                font.pixelSize: Theme.bodySize
                font.weight: Font.DemiBold
            }
            SecondaryText {
                Layout.fillWidth: true
                text: card.controller.cardSubtitle
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
            }
        }
        CapsuleButton {
            text: qsTr("Complete Task")
            prominent: true
            tint: Theme.successColor
            helpText: qsTr("Mark the linked task as completed")
            onClicked: card.controller.completeLinkedTask()
        }
        AbstractButton {
            id: dismissButton

            implicitWidth: Theme.frameSmallButton
            implicitHeight: Theme.frameSmallButton
            Accessible.name: qsTr("Dismiss complete-task suggestion")
            PlainToolTip {
                visible: dismissButton.hovered
                text: qsTr("Dismiss")
            }
            onClicked: card.controller.dismissCard()
            background: Rectangle {
                radius: Theme.radiusXl
                color: Theme.faintWash
            }
            contentItem: SymbolIcon {
                name: "xmark"
                size: Theme.symbolXs
                color: Theme.secondaryTextColor
            }
        }
    }
}
