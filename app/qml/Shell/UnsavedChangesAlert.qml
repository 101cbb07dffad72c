import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// Asks before a quit would lose changes that couldn't be saved: try again (and quit once that
// works), quit without them, or stay.
StyledDialog {
    AccessibleSheet.name: qsTr("Quit without saving your changes?")
    objectName: "unsavedChangesAlert"
    width: 460
    padding: Theme.spacing6xl
    closePolicy: Popup.CloseOnEscape
    visible: SaveFailure.quitConfirmationPresented
    onRejected: SaveFailure.cancelQuit()

    footer: StyledDialogButtonBox {
        leftPadding: Theme.spacing6xl
        rightPadding: Theme.spacing6xl
        bottomPadding: Theme.spacing5xl

        CapsuleButton {
            objectName: "unsavedQuitAnyway"
            text: qsTr("Quit Anyway")
            tint: Theme.destructiveColor
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: SaveFailure.quitAnyway()
        }
        CapsuleButton {
            text: qsTr("Cancel")
            tint: Theme.textColor
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        CapsuleButton {
            objectName: "unsavedTryAgain"
            text: qsTr("Try Again")
            prominent: true
            onClicked: SaveFailure.retry()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacingLg

        Label {
            Layout.fillWidth: true
            text: qsTr("Quit without saving your changes?")
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.title3Size
            font.weight: Font.DemiBold
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: SaveFailure.message
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: SaveFailure.quitConsequence
        }
    }
}
