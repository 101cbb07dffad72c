import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Tells the user that a store that could not be opened was set aside; shown in every main window
// until they press OK.
StyledDialog {
    id: alert

    AccessibleSheet.name: qsTr("Your data was preserved")

    objectName: "storeRecoveryAlert"
    width: 460
    padding: Theme.spacing6xl
    closePolicy: Popup.NoAutoClose
    visible: ApplicationShell.storeRecoveryPresented
    onAccepted: ApplicationShell.acknowledgeStoreRecovery()

    footer: StyledDialogButtonBox {
        standardButtons: DialogButtonBox.Ok
        leftPadding: Theme.spacing6xl
        rightPadding: Theme.spacing6xl
        bottomPadding: Theme.spacing5xl
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingLg

        // OK is the only answer, so Return gives it wherever the focus is.
        Shortcut {
            sequences: ["Return", "Enter"]
            enabled: alert.opened
            onActivated: alert.accept()
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("Your data was preserved")
            font.pixelSize: Theme.title3Size
            font.weight: Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Quorvale couldn't open its data store on launch, so it started a fresh one. Nothing was deleted: the previous store is saved next to it with a \"damaged\" label, and if you use Quorvale Cloud your items sync straight back. Contact support if you need help restoring the file.")
        }
    }
}
