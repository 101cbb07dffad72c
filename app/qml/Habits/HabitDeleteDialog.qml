import QtQuick
import QtQuick.Controls
import Quorvale

// Asks before a habit and its check-ins are removed for good.
Dialog {
    objectName: "deleteHabitDialog"
    anchors.centerIn: Overlay.overlay
    width: 380
    modal: true
    visible: Habits.pendingDelete !== null
    title: qsTr("Delete habit?")
    closePolicy: Popup.CloseOnEscape
    onClosed: Habits.cancelDelete()
    footer: DialogButtonBox {
        Button {
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: qsTr("Delete Habit")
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
