import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One person the user shares with, and disconnecting them after a question (or removing the card
// of a connection that has ended).
ColumnLayout {
    id: card

    required property PartnerCardController partner

    spacing: Theme.spacingMd

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingXl

        AccountAvatar {
            initials: card.partner.initials
            colorHex: card.partner.colorHex
            size: 46
            dimmed: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs

            RowLayout {
                // Keeps the column wide while the subtitle is hidden.
                Layout.fillWidth: true
                spacing: Theme.spacingMd

                TitleText {
                    objectName: "partnerName"
                    Layout.maximumWidth: card.width - 220
                    text: card.partner.displayName
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    font.pixelSize: Theme.calloutSize
                }
                Label {
                    id: partnerBadge

                    objectName: "partnerBadge"
                    text: card.partner.badgeText
                    leftPadding: Theme.spacingMd
                    rightPadding: Theme.spacingMd
                    topPadding: Theme.spacingXs
                    bottomPadding: Theme.spacingXs
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                    readonly property color tint: card.partner.badge === PartnerCardController.Active
                                                  ? Theme.successColor
                                                  : card.partner.badge === PartnerCardController.Pending
                                                    ? Theme.warningColor : Theme.destructiveColor

                    color: tint
                    background: Rectangle {
                        radius: height / 2
                        color: Theme.withAlpha(partnerBadge.tint, Theme.tileOpacity)
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            SecondaryText {
                objectName: "partnerSubtitle"
                Layout.fillWidth: true
                visible: text.length > 0
                text: card.partner.subtitle
                wrapMode: Text.Wrap
                // A paragraph, not a label of nothing, which a reader reads again each time the
                // keys come back to the window it is in.
                Accessible.role: Accessible.Paragraph
                Accessible.name: text
                font.pixelSize: Theme.subheadlineSize
            }
        }
        CapsuleButton {
            objectName: "disconnectButton"
            text: card.partner.actionText
            tint: Theme.destructiveColor
            enabled: !card.partner.isWorking
            symbol: card.partner.isWorking ? "arrow.triangle.2.circlepath" : ""
            helpText: card.partner.actionHelp
            onClicked: disconnectDialog.open()
        }
    }
    AccountHintLine {
        objectName: "disconnectError"
        Layout.fillWidth: true
        visible: card.partner.errorMessage.length > 0
        text: card.partner.errorMessage
        isError: true
    }

    AccountConfirmDialog {
        id: disconnectDialog

        objectName: "disconnectDialog"
        title: card.partner.confirmTitle
        message: card.partner.confirmMessage
        confirmText: card.partner.actionText
        onConfirmed: card.partner.disconnect()
    }
}
