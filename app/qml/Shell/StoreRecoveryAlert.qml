import QtQuick
import QtQuick.Controls
import Quorvale

// Tells the user that a store that could not be opened was set aside; shown in every main window
// until they press OK.
Dialog {
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(460, parent ? parent.width - 48 : 460)
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: ApplicationShell.storeRecoveryPresented
    title: qsTr("Your data was preserved")
    standardButtons: Dialog.Ok
    onAccepted: ApplicationShell.acknowledgeStoreRecovery()

    Label {
        width: parent.width
        wrapMode: Text.WordWrap
        text: qsTr("Quorvale couldn't open its data store on launch, so it started a fresh one. Nothing was deleted: the previous store is saved next to it with a \"damaged\" label, and if you use Quorvale Cloud your items sync straight back. Contact support if you need help restoring the file.")
    }
}
