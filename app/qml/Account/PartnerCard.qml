import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// One person the user shares with, and disconnecting them after a question.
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
                spacing: Theme.spacingMd

                TitleText {
                    objectName: "partnerName"
                    Layout.maximumWidth: card.width - 220
                    text: card.partner.displayName
                    elide: Text.ElideRight
                    font.pixelSize: Theme.calloutSize
                }
                Label {
                    id: partnerBadge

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
                        color: Theme.withAlpha(partnerBadge.tint, 0.15)
                    }
                }
            }
            SecondaryText {
                Layout.fillWidth: true
                text: card.partner.subtitle
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
            }
        }
        CapsuleButton {
            objectName: "disconnectButton"
            text: qsTr("Disconnect")
            tint: Theme.destructiveColor
            enabled: !card.partner.isWorking
            symbol: card.partner.isWorking ? "arrow.triangle.2.circlepath" : ""
            helpText: qsTr("Stop sharing and disconnect")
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
        message: qsTr("Sharing stops immediately and they lose access to shared items. You can reconnect later.")
        confirmText: qsTr("Disconnect")
        onConfirmed: card.partner.disconnect()
    }
}
