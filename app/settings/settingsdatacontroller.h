#pragma once

#include "core/services/backup/deleteeverything.h"
#include "core/services/backup/settingsdataio.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ModelContext;
class WidgetSnapshotBuilder;

// The Data tab: exports to a file the user picks, the merge import, the backups folder with its
// restore (after a question naming the backup's date) and "Delete Everything". Every outcome
// ends in one alert whose title and message it sets. Files are read and parsed on the thread
// pool, so a large import or backup never stops the window: the backups are listed from their
// names and sizes, and each one's contents are read once (again only when the file changes).
class SettingsDataController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings sheet makes its tab controllers")
    /// One MenuChoice per backup, newest first: label (its name), detail (its date), value (its path).
    Q_PROPERTY(QVariantList backups READ backups NOTIFY backupsChanged)
    /// What reading each listed backup found, a BackupDetailLine by its path; a backup not read
    /// yet has no entry.
    Q_PROPERTY(QVariantMap backupDetails READ backupDetails NOTIFY backupDetailsChanged)
    /// An import or restore is under way; no other starts until it ends.
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)
    /// What the import or restore under way is doing; empty when none is.
    Q_PROPERTY(QString importStep READ importStep NOTIFY importingChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(bool alertPresented READ alertPresented WRITE setAlertPresented NOTIFY alertChanged)
    /// The question before a restore, naming the backup's date; empty when none is asked.
    Q_PROPERTY(QString restoreQuestion READ restoreQuestion NOTIFY restoreQuestionChanged)
    /// The question before an export replaces the file the user chose; empty when none is asked.
    Q_PROPERTY(QString replaceQuestion READ replaceQuestion NOTIFY replaceQuestionChanged)
    /// The files the save dialogs propose: today's date in the name, in the save folder.
    Q_PROPERTY(QUrl proposedJSONFile READ proposedJSONFile NOTIFY backupsChanged)
    Q_PROPERTY(QUrl proposedCSVFile READ proposedCSVFile NOTIFY backupsChanged)
    Q_PROPERTY(QString backupsFolder READ backupsFolder CONSTANT)
    /// Where the import's dialog opens.
    Q_PROPERTY(QUrl exportsFolder READ exportsFolder CONSTANT)
    /// Where the export dialogs open: the folder of the last export written, at first the exports
    /// folder.
    Q_PROPERTY(QUrl saveFolder READ saveFolder NOTIFY saveFolderChanged)
    /// The file dialog under way, if any: its button says so and no other dialog opens meanwhile.
    Q_PROPERTY(FileChoice fileChoice READ fileChoice NOTIFY fileChoiceChanged)
    /// Each button says "Opening…" while its own file dialog is on the way.
    Q_PROPERTY(QString jsonExportButtonText READ jsonExportButtonText NOTIFY fileChoiceChanged)
    Q_PROPERTY(QString csvExportButtonText READ csvExportButtonText NOTIFY fileChoiceChanged)
    Q_PROPERTY(QString importButtonText READ importButtonText NOTIFY fileChoiceChanged)

public:
    enum class FileChoice { None, JSONExport, CSVExport, Import };
    Q_ENUM(FileChoice)

    struct Folders {
        QString backups;
        QString exports;
        // The file in our own folder that lists an export's temporary while it is written.
        QString exportJournal;
    };

    SettingsDataController(ModelContext &context, WidgetSnapshotBuilder &widgets,
                           const DeleteEverything::Services &erase, Folders folders, QObject *parent = nullptr);

    [[nodiscard]] QVariantList backups() const { return m_backups; }
    [[nodiscard]] QVariantMap backupDetails() const;
    [[nodiscard]] bool importing() const { return !m_importStep.isEmpty(); }
    [[nodiscard]] QString importStep() const { return m_importStep; }
    [[nodiscard]] QString alertTitle() const { return m_alertTitle; }
    [[nodiscard]] QString alertMessage() const { return m_alertMessage; }
    [[nodiscard]] bool alertPresented() const { return m_alertPresented; }
    void setAlertPresented(bool presented);
    [[nodiscard]] QString restoreQuestion() const;
    [[nodiscard]] QString replaceQuestion() const;
    [[nodiscard]] QUrl proposedJSONFile() const;
    [[nodiscard]] QUrl proposedCSVFile() const;
    [[nodiscard]] QString backupsFolder() const { return m_folders.backups; }
    [[nodiscard]] FileChoice fileChoice() const { return m_fileChoice; }
    [[nodiscard]] QString jsonExportButtonText() const;
    [[nodiscard]] QString csvExportButtonText() const;
    [[nodiscard]] QString importButtonText() const;
    [[nodiscard]] QUrl exportsFolder() const { return QUrl::fromLocalFile(m_folders.exports); }
    [[nodiscard]] QUrl saveFolder() const { return QUrl::fromLocalFile(m_saveFolder); }

    // Lists the backups folder again, at once from names and sizes; the tab does it each time it
    // is shown. The backups not read yet are then read one by one on the thread pool.
    Q_INVOKABLE void refreshBackups();
    // Builds the document to save; false, with the alert shown, when there is nothing to save,
    // and false while another file dialog is under way.
    Q_INVOKABLE bool beginJSONExport();
    Q_INVOKABLE bool beginCSVExport();
    // Whether the import's dialog may open: false while another file dialog, or an import, is
    // under way.
    Q_INVOKABLE bool beginImport();
    // Writes what the export built into the file the user chose; an answer that names no file
    // is reported as a failure. A file that is there already is replaced only once the user
    // agreed: replaceQuestion asks, the dialog stays under way meanwhile.
    Q_INVOKABLE void finishExport(const QUrl &file);
    Q_INVOKABLE void confirmReplace();
    // Not replaced: the file to propose when the save dialog opens again.
    Q_INVOKABLE QUrl cancelReplace();
    Q_INVOKABLE void importFile(const QUrl &file);
    // The user closed the file dialog without choosing.
    Q_INVOKABLE void cancelFileChoice();
    Q_INVOKABLE void backUp();
    // Asks before restoring the backup at this path; confirmRestore() merges it. Nothing is asked
    // while an import is under way.
    Q_INVOKABLE void askRestore(const QString &path);
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void cancelRestore();
    // Whether the text typed in the erase dialog confirms it: "DELETE" exactly.
    [[nodiscard]] Q_INVOKABLE static bool confirmsDeletion(const QString &typed);
    Q_INVOKABLE void deleteEverything();

    // The date a backup row shows: the file's modification time in the user's locale.
    [[nodiscard]] static QString backupDateText(const QDateTime &modifiedAt);
    // The local file a file dialog answered with; empty for anything else.
    [[nodiscard]] static QString localPathOf(const QUrl &answer);

Q_SIGNALS:
    void backupsChanged();
    void alertChanged();
    void restoreQuestionChanged();
    void replaceQuestionChanged();
    void fileChoiceChanged();
    void saveFolderChanged();
    void backupDetailsChanged();
    void importingChanged();
    // An import or restore has ended, whatever its outcome (the alert tells it).
    void importFinished();
    // Every listed backup has been read.
    void backupDetailsRead();

private:
    // What reading a backup found; kept while the file keeps its size and time.
    struct BackupDetail {
        QDateTime modifiedAt;
        qint64 size = 0;
        std::optional<qsizetype> records;
    };

    // An import file as the thread pool read it: whether it could be read at all, and its
    // document when it is one.
    struct ImportFile {
        bool opened = false;
        std::optional<SettingsBackupDocument> document;
    };
    [[nodiscard]] static ImportFile readImportFile(const QString &path);

    // Starts the import of the file unless one is under way, saying what it does meanwhile.
    // A file chosen to import, or a backup to restore: the same merge, told in its own words.
    enum class Merge { Import, Restore };
    void applyImport(const QString &path, const QString &step, Merge merge);
    void finishImport(ImportFile read, Merge merge);
    void setImportStep(const QString &step);
    // Reads the listed backups that have no detail yet, one at a time on the thread pool.
    void readBackupDetails();
    [[nodiscard]] const BackupDetail *knownDetail(const SettingsDataIO::BackupFile &backup) const;
    void report(const QString &title, const QString &message);
    // Writes the export's bytes to the path, over a file there only when told to.
    void saveExport(const QString &path, bool replace);
    bool beginFileChoice(FileChoice choice);
    // "Opening…" while the dialog of the choice is on the way, the button's own text otherwise.
    [[nodiscard]] QString fileButtonText(FileChoice choice, const QString &idle) const;
    void endFileChoice();

    ModelContext &m_context;
    WidgetSnapshotBuilder &m_widgets;
    DeleteEverything::Services m_erase;
    Folders m_folders;
    QString m_saveFolder;
    FileChoice m_fileChoice = FileChoice::None;
    QVariantList m_backups;
    QString m_alertTitle;
    QString m_alertMessage;
    bool m_alertPresented = false;
    QString m_restorePath;
    QByteArray m_pendingExport;
    // The file chosen for the export that is there already, while the user is asked.
    QString m_replacePath;
    QString m_importStep;
    QList<SettingsDataIO::BackupFile> m_backupFiles;
    QHash<QString, BackupDetail> m_backupDetails;
    // Moves on with each listing, so a read for an older one ends quietly.
    quint64 m_listing = 0;
};
