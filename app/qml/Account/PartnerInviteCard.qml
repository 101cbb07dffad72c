import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The last card of the sharing section: invite someone by address, or a hint to sign in first.
ColumnLayout {
    id: card

    property alias hasConnections: invite.hasConnections
    property alias invite: invite

    spacing: Theme.spacingXl

    InviteCardController {
        id: invite
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingXl

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: width / 2
            color: Theme.accentWash
            Accessible.ignored: true

            SymbolIcon {
                anchors.centerIn: parent
                name: "person.2.badge.plus"
                size: Theme.largeTitleSize
                color: Theme.accentColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing2xs

            TitleText {
                objectName: "inviteTitle"
                text: invite.title
                font.pixelSize: Theme.calloutSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            SecondaryText {
                objectName: "inviteSubtitle"
                Layout.fillWidth: true
                text: invite.subtitle
                wrapMode: Text.Wrap
                font.pixelSize: Theme.subheadlineSize
                // A paragraph of the page under its heading: as a label of nothing a reader read
                // it again each time the keys came back to the window it is in.
                Accessible.role: Accessible.Paragraph
                Accessible.name: text
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: invite.canInvite
        spacing: Theme.spacingMd

        AccountInputField {
            Layout.fillWidth: true
            icon: "envelope"
            focused: inviteField.activeFocus

            TextField {
                id: inviteField

                objectName: "inviteField"
                Layout.fillWidth: true
                placeholderText: qsTr("Their email")
                text: invite.email
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
                background: null
                padding: 0
                color: Theme.textColor
                placeholderTextColor: Theme.secondaryTextColor
                font.pixelSize: Theme.bodySize
                onTextEdited: invite.email = text
                Keys.onReturnPressed: invite.invite()
                Keys.onEnterPressed: invite.invite()
            }
        }
        CapsuleButton {
            objectName: "inviteButton"
            prominent: true
            enabled: invite.canSend
            text: qsTr("Invite")
            symbol: invite.isWorking ? "arrow.triangle.2.circlepath" : ""
            onClicked: invite.invite()
        }
    }
    AccountHintLine {
        objectName: "inviteError"
        Layout.fillWidth: true
        visible: invite.errorMessage.length > 0
        text: invite.errorMessage
        isError: true
    }
    RowLayout {
        visible: !invite.canInvite
        spacing: Theme.spacingMd

        SymbolIcon {
            name: "info.circle"
            size: Theme.subheadlineSize
            color: Theme.secondaryTextColor
        }
        SecondaryText {
            text: qsTr("Sign in under the Sync tab to set up sharing.")
            font.pixelSize: Theme.subheadlineSize
            Accessible.role: Accessible.Paragraph
            Accessible.name: text
        }
    }
}
