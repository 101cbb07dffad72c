import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The account card while signed in: who it is, signing out, and the unverified-address notice.
ColumnLayout {
    id: card

    spacing: Theme.spacingXl
    Component.onCompleted: account.checkVerification()

    SignedInCardController {
        id: account
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingXl

        AccountAvatar {
            initials: account.initials
            colorHex: account.colorHex
            size: 46
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingXs

            TitleText {
                objectName: "accountName"
                Layout.fillWidth: true
                text: account.name
                elide: Text.ElideRight
                font.pixelSize: Theme.calloutSize
            }
            SecondaryText {
                Layout.fillWidth: true
                text: account.email
                elide: Text.ElideRight
                font.pixelSize: Theme.subheadlineSize
            }
        }
        CapsuleButton {
            objectName: "signOutButton"
            Layout.leftMargin: Theme.spacingXl
            text: qsTr("Sign Out")
            tint: Theme.destructiveColor
            helpText: qsTr("Sign out of your cloud account on this computer")
            onClicked: signOutDialog.open()
        }
    }

    Rectangle {
        Layout.fillWidth: true
        visible: account.showsVerifyNotice
        implicitHeight: verifyRow.implicitHeight + Theme.spacingLg * 2
        radius: Theme.radiusLg
        color: Theme.withAlpha(Theme.warningColor, Theme.restingTintOpacity)

        RowLayout {
            id: verifyRow

            anchors.fill: parent
            anchors.margins: Theme.spacingLg
            spacing: Theme.spacingMd

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: "envelope.badge"
                size: Theme.bodySize
                color: Theme.warningColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingXs

                TitleText {
                    text: qsTr("Verify your email")
                    font.pixelSize: Theme.subheadlineSize
                }
                SecondaryText {
                    Layout.fillWidth: true
                    text: account.verifyText
                    wrapMode: Text.Wrap
                }
                AccountHintLine {
                    Layout.fillWidth: true
                    visible: account.verifyError.length > 0
                    text: account.verifyError
                    isError: true
                }
            }
            CapsuleButton {
                Layout.leftMargin: Theme.spacingMd
                text: account.resendLabel
                enabled: account.canResend
                onClicked: account.resendVerification()
            }
        }
    }

    AccountConfirmDialog {
        id: signOutDialog

        objectName: "signOutDialog"
        title: qsTr("Sign out of Quorvale?")
        message: qsTr("Your data stays on this computer. Sign back in any time to resume syncing.")
        confirmText: qsTr("Sign Out")
        onConfirmed: account.signOut()
    }
}
