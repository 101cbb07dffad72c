import QtQuick
import QtQuick.Controls
import Quorvale

// The question before a step that can't be taken back: a message, "Cancel" and a red button.
StyledDialog {
    id: dialog

    AccessibleSheet.name: dialog.message

    property string message
    property string confirmText

    signal confirmed()

    width: 380

    Label {
        width: parent.width
        text: dialog.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.textColor
    }
    footer: StyledDialogButtonBox {
        CapsuleButton {
            text: qsTr("Cancel")
            tint: Theme.textColor
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        CapsuleButton {
            objectName: "confirmButton"
            text: dialog.confirmText
            tint: Theme.destructiveColor
            prominent: true
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: {
                dialog.close()
                dialog.confirmed()
            }
        }
    }
}
