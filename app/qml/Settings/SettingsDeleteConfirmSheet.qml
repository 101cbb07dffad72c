import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvale

// The question before everything is erased: it says what goes and what stays, and goes ahead
// only once "DELETE" is typed exactly.
StyledDialog {
    id: sheet

    AccessibleSheet.name: qsTr("Delete all data")
    // Said as the sheet takes the keys, before the field: what goes and what stays.
    AccessibleSheet.description: warning.text + " " + kept.text

    signal confirmed

    objectName: "deleteConfirmSheet"
    width: 420
    padding: Theme.spacing5xl
    closePolicy: Popup.CloseOnEscape
    onAboutToShow: confirmation.text = ""
    onOpened: confirmation.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing3xl

        RowLayout {
            spacing: Theme.spacingLg

            SymbolIcon {
                name: "exclamationmark.triangle.fill"
                size: Theme.symbol2xl
                color: Theme.destructiveColor
            }
            TitleText {
                Layout.fillWidth: true
                text: qsTr("Delete all data")
                font.pixelSize: Theme.title2Size
            }
        }
        SecondaryText {
            id: warning

            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: qsTr("This permanently erases every task, list, habit, focus session, and setting, then resets Quorvale to a fresh Inbox. This cannot be undone.")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySize
        }
        SecondaryText {
            id: kept

            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: qsTr("Your backups in the backups folder and the files of the demo cloud are kept.")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.subheadlineSize
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingSm

            SecondaryText {
                text: qsTr("Type DELETE to confirm")
            }
            StyledTextField {
                id: confirmation

                objectName: "deleteConfirmField"
                Layout.fillWidth: true
                placeholderText: "DELETE"
                Accessible.name: qsTr("Type DELETE to confirm")
                Keys.onReturnPressed: deleteButton.clicked()
                Keys.onEnterPressed: deleteButton.clicked()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingMd

            Item {
                Layout.fillWidth: true
            }
            CapsuleButton {
                objectName: "deleteCancelButton"
                text: qsTr("Cancel")
                tint: Theme.textColor
                onClicked: sheet.close()
            }
            CapsuleButton {
                id: deleteButton

                objectName: "deleteEverythingButton"
                text: qsTr("Delete Everything")
                prominent: true
                tint: Theme.destructiveColor
                enabled: SettingsSheet.data.confirmsDeletion(confirmation.text)
                onClicked: {
                    if (!enabled)
                        return;
                    sheet.confirmed();
                    sheet.close();
                }
            }
        }
    }
}
