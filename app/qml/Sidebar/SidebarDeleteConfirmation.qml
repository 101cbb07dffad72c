import QtQuick
import QtQuick.Controls
import Quorvale

// Asks before a list, folder, tag or filter of the sidebar is deleted; the controller holds
// what is to be deleted and the words to ask with.
StyledDialog {
    objectName: "deleteConfirmation"

    visible: Sidebar.hasPendingDelete
    title: Sidebar.pendingDeleteTitle
    width: 360
    onRejected: Sidebar.cancelDelete()
    onClosed: if (Sidebar.hasPendingDelete) Sidebar.cancelDelete()

    Label {
        width: parent.width
        text: Sidebar.pendingDeleteMessage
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
            text: Sidebar.pendingDeleteTitle
            tint: Theme.destructiveColor
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: Sidebar.confirmDelete()
        }
    }
}
