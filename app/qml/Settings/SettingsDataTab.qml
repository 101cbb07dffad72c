import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quorvale

// Exports, the merge import, the backups with their restore, and erasing everything. Files are
// chosen in the desktop's own dialogs, one at a time; every outcome ends in one alert.
ColumnLayout {
    id: tab

    readonly property SettingsDataController dataIO: SettingsSheet.data

    // Each opening proposes the name afresh in the folder of the last export: an answer typed into
    // Qt's own dialog stays in it and would lead the next one astray.
    function openSaveDialog(chooser, proposed) {
        chooser.currentFolder = tab.dataIO.saveFolder;
        chooser.selectedFile = proposed;
        chooser.open();
    }

    spacing: Theme.spacing4xl
    Component.onCompleted: dataIO.refreshBackups()

    SettingsSection {
        title: qsTr("Export")
        footer: qsTr("Save a copy of your tasks, lists, tags, habits, filters and templates. JSON can be re-imported; CSV is a flat task list for spreadsheets. Comments, activity, focus history and Grove progress aren't included — they follow your account when Quorvale Cloud sync is on.")

        SettingsActionRow {
            objectName: "exportJSON"
            title: qsTr("Export as JSON")
            subtitle: qsTr("Tasks, lists, tags, habits, filters & templates.")
            systemImage: "arrow.down.doc"
            // A desktop's own chooser can take a while to come up the first time.
            buttonText: tab.dataIO.jsonExportButtonText
            enabled: tab.dataIO.fileChoice === SettingsDataController.None
            onActivated: {
                if (tab.dataIO.beginJSONExport())
                    tab.openSaveDialog(jsonExportChooser, tab.dataIO.proposedJSONFile);
            }
        }
        SettingsRowDivider {}
        SettingsActionRow {
            objectName: "exportCSV"
            title: qsTr("Export tasks as CSV")
            subtitle: qsTr("A flat list of every task.")
            systemImage: "tablecells"
            buttonText: tab.dataIO.csvExportButtonText
            enabled: tab.dataIO.fileChoice === SettingsDataController.None
            onActivated: {
                if (tab.dataIO.beginCSVExport())
                    tab.openSaveDialog(csvExportChooser, tab.dataIO.proposedCSVFile);
            }
        }
    }
    SettingsSection {
        title: qsTr("Import")
        footer: qsTr("Merge a Quorvale JSON export. Existing items are updated and new ones are added.")

        SettingsActionRow {
            objectName: "importJSON"
            title: qsTr("Import from JSON")
            subtitle: tab.dataIO.importStep
            systemImage: "arrow.up.doc"
            buttonText: tab.dataIO.importButtonText
            enabled: tab.dataIO.fileChoice === SettingsDataController.None && !tab.dataIO.importing
            onActivated: {
                if (tab.dataIO.beginImport())
                    importChooser.open();
            }
        }
    }
    SettingsSection {
        title: qsTr("Backups")
        footer: qsTr("Snapshots cover the same items as a JSON export and are stored in %1. Restoring merges a snapshot into your current data.").arg(tab.dataIO.backupsFolder)

        SettingsActionRow {
            objectName: "backUpNow"
            title: qsTr("Back up now")
            subtitle: qsTr("Write a timestamped JSON snapshot of your tasks and habits.")
            systemImage: "externaldrive.badge.timemachine"
            buttonText: qsTr("Back Up")
            onActivated: tab.dataIO.backUp()
        }
        Repeater {
            model: tab.dataIO.backups

            ColumnLayout {
                id: backupRow

                required property var modelData
                // Filled in once the backup has been read on the thread pool.
                readonly property var detail: tab.dataIO.backupDetails[modelData.value]

                Layout.fillWidth: true
                spacing: 0

                SettingsRowDivider {}
                SettingsActionRow {
                    objectName: "backupRow"
                    title: backupRow.modelData.label
                    subtitle: backupRow.detail ? backupRow.detail.text : backupRow.modelData.detail
                    systemImage: "clock.arrow.circlepath"
                    buttonText: qsTr("Restore")
                    buttonHelp: qsTr("Merge this backup into your data")
                    enabled: !tab.dataIO.importing && (!backupRow.detail || backupRow.detail.readable)
                    onActivated: tab.dataIO.askRestore(backupRow.modelData.value)
                }
            }
        }
    }
    SettingsSection {
        title: qsTr("Danger Zone")

        SettingsActionRow {
            objectName: "deleteAll"
            title: qsTr("Delete all data")
            subtitle: qsTr("Erase everything and start fresh. This cannot be undone.")
            systemImage: "trash"
            buttonText: qsTr("Delete…")
            destructive: true
            enabled: !tab.dataIO.importing
            onActivated: deleteSheet.open()
        }
    }

    SettingsDeleteConfirmSheet {
        id: deleteSheet

        onConfirmed: tab.dataIO.deleteEverything()
    }
    Connections {
        target: tab.dataIO

        function onRestoreQuestionChanged() {
            if (tab.dataIO.restoreQuestion.length > 0)
                restoreDialog.open();
        }
        function onReplaceQuestionChanged() {
            if (tab.dataIO.replaceQuestion.length > 0)
                replaceDialog.open();
        }
        function onAlertChanged() {
            if (tab.dataIO.alertPresented)
                alert.open();
        }
    }
    StyledDialog {
        id: restoreDialog

        objectName: "restoreQuestion"
        width: 420
        title: qsTr("Restore Backup")
        standardButtons: Dialog.Cancel | Dialog.Ok
        onAccepted: tab.dataIO.confirmRestore()
        onRejected: tab.dataIO.cancelRestore()

        Label {
            width: parent.width
            text: tab.dataIO.restoreQuestion
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textColor
        }
    }
    // Asked whatever dialog chose the file, so the desktop's own dialogs are told not to ask.
    StyledDialog {
        id: replaceDialog

        objectName: "replaceQuestion"
        width: 420
        title: qsTr("Replace Existing File?")
        closePolicy: Popup.CloseOnEscape
        // Not replaced: the save dialog comes back on the file, to choose another name. (The
        // button box also rejects after Replace has answered the question.)
        onRejected: {
            if (tab.dataIO.replaceQuestion.length === 0)
                return;
            const chooser = tab.dataIO.fileChoice === SettingsDataController.CSVExport ? csvExportChooser
                                                                                       : jsonExportChooser;
            tab.openSaveDialog(chooser, tab.dataIO.cancelReplace());
        }
        footer: StyledDialogButtonBox {
            CapsuleButton {
                text: qsTr("Cancel")
                tint: Theme.textColor
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            CapsuleButton {
                objectName: "replaceButton"
                text: qsTr("Replace")
                tint: Theme.destructiveColor
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: {
                    replaceDialog.close();
                    tab.dataIO.confirmReplace();
                }
            }
        }

        Label {
            objectName: "replaceQuestionMessage"
            width: parent.width
            text: tab.dataIO.replaceQuestion
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textColor
        }
    }
    StyledDialog {
        id: alert

        objectName: "dataAlert"
        width: 380
        title: tab.dataIO.alertTitle
        standardButtons: Dialog.Ok
        // Said with the title as the keys come to OK: a reader met the message as a label
        // without words.
        AccessibleSheet.description: tab.dataIO.alertMessage
        onClosed: tab.dataIO.alertPresented = false

        Label {
            objectName: "dataAlertMessage"
            Accessible.ignored: true
            width: parent.width
            text: tab.dataIO.alertMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textColor
        }
    }
    FileDialog {
        id: jsonExportChooser

        objectName: "jsonExportChooser"
        parentWindow: tab.Window.window
        title: qsTr("Export as JSON")
        fileMode: FileDialog.SaveFile
        options: FileDialog.DontConfirmOverwrite
        acceptLabel: qsTr("Save")
        nameFilters: [qsTr("JSON files (*.json)")]
        defaultSuffix: "json"
        onAccepted: tab.dataIO.finishExport(selectedFile)
        onRejected: tab.dataIO.cancelFileChoice()
        SaveAsTyped.enabled: true
        DrawnFileDialog.enabled: true
    }
    FileDialog {
        id: csvExportChooser

        objectName: "csvExportChooser"
        parentWindow: tab.Window.window
        title: qsTr("Export tasks as CSV")
        fileMode: FileDialog.SaveFile
        options: FileDialog.DontConfirmOverwrite
        acceptLabel: qsTr("Save")
        nameFilters: [qsTr("CSV files (*.csv)")]
        defaultSuffix: "csv"
        onAccepted: tab.dataIO.finishExport(selectedFile)
        onRejected: tab.dataIO.cancelFileChoice()
        SaveAsTyped.enabled: true
        DrawnFileDialog.enabled: true
    }
    FileDialog {
        id: importChooser

        objectName: "importChooser"
        parentWindow: tab.Window.window
        title: qsTr("Import from JSON")
        fileMode: FileDialog.OpenFile
        currentFolder: tab.dataIO.exportsFolder
        nameFilters: [qsTr("JSON files (*.json)")]
        onAccepted: tab.dataIO.importFile(selectedFile)
        onRejected: tab.dataIO.cancelFileChoice()
        DrawnFileDialog.enabled: true
    }
}
