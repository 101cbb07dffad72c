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
        spacing: 13

        AccountAvatar {
            initials: card.partner.initials
            colorHex: card.partner.colorHex
            size: 46
            dimmed: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            RowLayout {
                // Keeps the column wide while the subtitle is hidden.
                Layout.fillWidth: true
                spacing: 7

                TitleText {
                    objectName: "partnerName"
                    Layout.maximumWidth: card.width - 220
                    text: card.partner.displayName
                    elide: Text.ElideRight
                    font.pixelSize: Theme.calloutSize
                }
                Label {
                    objectName: "partnerBadge"
                    text: card.partner.badgeText
                    leftPadding: 7
                    rightPadding: 7
                    topPadding: 3
                    bottomPadding: 3
                    font.pixelSize: Theme.captionSize
                    font.weight: Font.DemiBold
                    color: card.partner.badgeColor
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.alpha(card.partner.badgeColor, 0.15)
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
