import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The account card while nobody is signed in: sign in or create an account in one place.
ColumnLayout {
    id: card

    property alias form: form

    spacing: Theme.spacing2xl

    SignInFormController {
        id: form
    }

    SegmentedControl {
        objectName: "modePicker"
        Layout.fillWidth: true
        model: form.modeChoices
        textRole: "label"
        currentIndex: form.signUp ? 1 : 0
        enabled: !form.isWorking
        Accessible.name: qsTr("Account action")
        onActivated: index => form.signUp = index === 1
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingMd

        AccountInputField {
            Layout.fillWidth: true
            visible: form.signUp
            icon: "person"
            focused: nameField.activeFocus

            TextField {
                id: nameField

                objectName: "nameField"
                Layout.fillWidth: true
                Accessible.name: placeholderText
                placeholderText: qsTr("Display name")
                text: form.displayName
                background: null
                padding: 0
                color: Theme.textColor
                placeholderTextColor: Theme.secondaryTextColor
                font.pixelSize: Theme.bodySize
                onTextEdited: form.displayName = text
                Keys.onReturnPressed: emailField.forceActiveFocus()
            }
        }
        AccountInputField {
            Layout.fillWidth: true
            icon: "envelope"
            focused: emailField.activeFocus

            TextField {
                id: emailField

                objectName: "emailField"
                Layout.fillWidth: true
                Accessible.name: placeholderText
                placeholderText: qsTr("Email")
                text: form.email
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
                background: null
                padding: 0
                color: Theme.textColor
                placeholderTextColor: Theme.secondaryTextColor
                font.pixelSize: Theme.bodySize
                onTextEdited: form.email = text
                Keys.onReturnPressed: passwordField.forceActiveFocus()
                Keys.onEnterPressed: passwordField.forceActiveFocus()
            }
        }
        AccountHintLine {
            Layout.fillWidth: true
            visible: form.emailHint.length > 0
            text: form.emailHint
            isError: true
        }
        AccountInputField {
            Layout.fillWidth: true
            icon: "lock"
            focused: passwordField.activeFocus

            TextField {
                id: passwordField

                objectName: "passwordField"
                Layout.fillWidth: true
                Accessible.name: placeholderText
                placeholderText: qsTr("Password")
                text: form.password
                echoMode: form.revealPassword ? TextInput.Normal : TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                background: null
                padding: 0
                color: Theme.textColor
                placeholderTextColor: Theme.secondaryTextColor
                font.pixelSize: Theme.bodySize
                onTextEdited: form.password = text
                Keys.onReturnPressed: form.submit()
                Keys.onEnterPressed: form.submit()
            }
            AbstractButton {
                id: reveal

                Layout.preferredWidth: Theme.frameFieldButton
                Layout.preferredHeight: Theme.frameFieldButton
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.name: form.revealLabel
                onClicked: form.revealPassword = !form.revealPassword
                contentItem: SymbolIcon {
                    name: form.revealPassword ? "eye.slash" : "eye"
                    size: Theme.subheadlineSize
                    color: Theme.secondaryTextColor
                }
                PlainToolTip {
                    visible: reveal.hovered
                    text: form.revealLabel
                }
                FocusRing {}
            }
        }
        AccountHintLine {
            Layout.fillWidth: true
            visible: form.passwordHint.length > 0
            text: form.passwordHint
            isError: form.passwordHintIsError
            isMet: form.passwordHintIsMet
        }
        AbstractButton {
            id: forgot

            objectName: "forgotButton"
            visible: !form.signUp
            enabled: !form.isWorking
            text: qsTr("Forgot password?")
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.name: text
            onClicked: form.forgotPassword()
            contentItem: Label {
                text: forgot.text
                textFormat: Text.PlainText
                font.pixelSize: Theme.subheadlineSize
                font.underline: forgot.hovered
                color: Theme.accentColor
                opacity: forgot.enabled ? 1 : 0.5
            }
            FocusRing {}
        }
    }

    AccountErrorBanner {
        objectName: "errorBanner"
        Layout.fillWidth: true
        visible: form.errorMessage.length > 0
        message: form.errorMessage
    }
    AccountHintLine {
        objectName: "infoLine"
        Layout.fillWidth: true
        visible: form.infoMessage.length > 0
        text: form.infoMessage
    }
    CapsuleButton {
        objectName: "submitButton"
        Layout.fillWidth: true
        prominent: true
        enabled: form.canSubmit
        text: form.submitLabel
        symbol: form.isWorking ? "arrow.triangle.2.circlepath" : ""
        topPadding: Theme.spacingMd
        bottomPadding: Theme.spacingMd
        onClicked: form.submit()
    }
}
