import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// An invitation someone sent, to accept or decline.
ColumnLayout {
    id: card

    required property IncomingInviteController invitation

    spacing: Theme.spacingXl

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingXl

        AccountAvatar {
            initials: card.invitation.initials
            colorHex: AccountUI.partnerColorHex
            size: 46
            dimmed: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs

            TitleText {
                objectName: "inviterName"
                Layout.fillWidth: true
                text: card.invitation.shownName
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                font.pixelSize: Theme.calloutSize
            }
            SecondaryText {
                Layout.fillWidth: true
                text: qsTr("Invited you to share tasks, lists, and habits.")
                // A paragraph, not a label of nothing, which a reader reads again each time the
                // keys come back to the window it is in.
                Accessible.role: Accessible.Paragraph
                Accessible.name: text
                wrapMode: Text.Wrap
                font.pixelSize: Theme.subheadlineSize
            }
        }
        RowLayout {
            spacing: Theme.spacingMd
            enabled: !card.invitation.isWorking

            CapsuleButton {
                objectName: "declineButton"
                text: qsTr("Decline")
                tint: Theme.textColor
                onClicked: card.invitation.respond(false)
            }
            CapsuleButton {
                objectName: "acceptButton"
                text: qsTr("Accept")
                prominent: true
                onClicked: card.invitation.respond(true)
            }
        }
    }
    AccountHintLine {
        objectName: "answerError"
        Layout.fillWidth: true
        visible: card.invitation.errorMessage.length > 0
        text: card.invitation.errorMessage
        isError: true
    }
}
