#pragma once

#include "core/services/backup/deleteeverything.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class WidgetSnapshotBuilder;

// The Data tab: exports to a file the user picks, the merge import, the backups folder with its
// restore (after a question naming the backup's date) and "Delete Everything". Every outcome
// ends in one alert whose title and message it sets.
class SettingsDataController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    /// One MenuChoice per backup, newest first: label (its name), detail (its date), value (its path).
    Q_PROPERTY(QVariantList backups READ backups NOTIFY backupsChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(bool alertPresented READ alertPresented WRITE setAlertPresented NOTIFY alertChanged)
    /// The question before a restore, naming the backup's date; empty when none is asked.
    Q_PROPERTY(QString restoreQuestion READ restoreQuestion NOTIFY restoreQuestionChanged)
    /// The files the save dialogs propose: today's date in the name, in the exports folder.
    Q_PROPERTY(QUrl proposedJSONFile READ proposedJSONFile NOTIFY backupsChanged)
    Q_PROPERTY(QUrl proposedCSVFile READ proposedCSVFile NOTIFY backupsChanged)
    Q_PROPERTY(QString backupsFolder READ backupsFolder CONSTANT)
    /// Where the export dialogs propose to save and the import's dialog opens.
    Q_PROPERTY(QUrl exportsFolder READ exportsFolder CONSTANT)
    /// The file dialog under way, if any: its button says so and no other dialog opens meanwhile.
    Q_PROPERTY(FileChoice fileChoice READ fileChoice NOTIFY fileChoiceChanged)

public:
    enum class FileChoice { None, JSONExport, CSVExport, Import };
    Q_ENUM(FileChoice)

    struct Folders {
        QString backups;
        QString exports;
    };

    SettingsDataController(ModelContext &context, WidgetSnapshotBuilder &widgets,
                           const DeleteEverything::Services &erase, Folders folders, QObject *parent = nullptr);

    [[nodiscard]] QVariantList backups() const { return m_backups; }
    [[nodiscard]] QString alertTitle() const { return m_alertTitle; }
    [[nodiscard]] QString alertMessage() const { return m_alertMessage; }
    [[nodiscard]] bool alertPresented() const { return m_alertPresented; }
    void setAlertPresented(bool presented);
    [[nodiscard]] QString restoreQuestion() const;
    [[nodiscard]] QUrl proposedJSONFile() const;
    [[nodiscard]] QUrl proposedCSVFile() const;
    [[nodiscard]] QString backupsFolder() const { return m_folders.backups; }
    [[nodiscard]] FileChoice fileChoice() const { return m_fileChoice; }
    [[nodiscard]] QUrl exportsFolder() const { return QUrl::fromLocalFile(m_folders.exports); }

    // Reads the backups folder again; the tab does it each time it is shown.
    Q_INVOKABLE void refreshBackups();
    // Builds the document to save; false, with the alert shown, when there is nothing to save,
    // and false while another file dialog is under way.
    Q_INVOKABLE bool beginJSONExport();
    Q_INVOKABLE bool beginCSVExport();
    // Whether the import's dialog may open: false while another file dialog is under way.
    Q_INVOKABLE bool beginImport();
    // Writes what the export built into the file the user chose; an answer that names no file
    // is reported as a failure.
    Q_INVOKABLE void finishExport(const QUrl &file);
    Q_INVOKABLE void importFile(const QUrl &file);
    // The user closed the file dialog without choosing.
    Q_INVOKABLE void cancelFileChoice();
    Q_INVOKABLE void backUp();
    // Asks before restoring the backup at this path; confirmRestore() merges it.
    Q_INVOKABLE void askRestore(const QString &path);
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void cancelRestore();
    // Whether the text typed in the erase dialog confirms it: "DELETE" exactly.
    [[nodiscard]] Q_INVOKABLE static bool confirmsDeletion(const QString &typed);
    Q_INVOKABLE void deleteEverything();

    // The date a backup row shows: the file's modification time in the user's locale.
    [[nodiscard]] static QString backupDateText(const QDateTime &modifiedAt);

Q_SIGNALS:
    void backupsChanged();
    void alertChanged();
    void restoreQuestionChanged();
    void fileChoiceChanged();

private:
    void applyImport(const QString &path);
    void report(const QString &title, const QString &message);
    bool beginFileChoice(FileChoice choice);
    void endFileChoice();

    ModelContext &m_context;
    WidgetSnapshotBuilder &m_widgets;
    DeleteEverything::Services m_erase;
    Folders m_folders;
    FileChoice m_fileChoice = FileChoice::None;
    QVariantList m_backups;
    QString m_alertTitle;
    QString m_alertMessage;
    bool m_alertPresented = false;
    QString m_restorePath;
    QByteArray m_pendingExport;
};
