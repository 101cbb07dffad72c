import QtQuick
import QtQuick.Controls
import Quorvale

// Asks before a habit and its check-ins are removed for good.
StyledDialog {
    objectName: "deleteHabitDialog"
    width: 380
    visible: Habits.pendingDelete !== null
    title: qsTr("Delete habit?")
    closePolicy: Popup.CloseOnEscape
    onClosed: Habits.cancelDelete()
    footer: StyledDialogButtonBox {
        CapsuleButton {
            text: qsTr("Cancel")
            tint: Theme.textColor
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        CapsuleButton {
            text: qsTr("Delete Habit")
            tint: Theme.destructiveColor
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: Habits.confirmDelete()
        }
        onRejected: Habits.cancelDelete()
    }

    Label {
        width: parent.width
        text: Habits.deleteMessage(Habits.pendingDelete)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.textColor
    }
}
