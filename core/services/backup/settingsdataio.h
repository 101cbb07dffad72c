#pragma once

#include "core/services/backup/settingsbackupdocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class ModelContext;
class TaskItem;

// Moving the user's data in and out: the backup document of the store, the flat CSV of its
// tasks, the merge of a document back in, and the folder of timestamped backups.
namespace SettingsDataIO {
// Larger files are not read: a backup of any real store is far smaller.
inline constexpr qint64 maximumImportBytes = 64 * 1024 * 1024;

// The document of every folder, list, tag, task, habit, filter and template; none when a kind
// can't be read, so a backup never leaves a kind out unnoticed.
[[nodiscard]] std::optional<SettingsBackupDocument> backupDocument(ModelContext &context, const QDateTime &now);
// The document as JSON; none when it can't be read or written.
[[nodiscard]] std::optional<QByteArray> exportJSONData(ModelContext &context, const QDateTime &now);
// A header line and one line per task outside the trash, joined by line feeds.
[[nodiscard]] QString exportCSVString(ModelContext &context);
// One CSV field as written: quoted when it holds a comma, a quote or a line break, and led by a
// single quote when it starts as a spreadsheet formula would (=, +, -, @, tab, carriage return).
[[nodiscard]] QString csvField(const QString &text);

struct ImportResult {
    enum class Status {
        Merged, // every record of the document is in the store, and saved
        Unreadable, // not a backup document (or too large): nothing changed
        StoreUnreadable, // the store's records could not be read: nothing changed
        SaveFailed, // merged but not saved yet: the changes wait for the next save
    };
    Status status = Status::Unreadable;
    int inserted = 0;
    // Stored records the document changed, and those it matched as they were.
    int updated = 0;
    int unchanged = 0;
    // Entries of records the store lacks that lack what their kind needs, as one that only names
    // an id: nothing was made of them.
    int leftOut = 0;
    // The store's words for a failed read or save.
    QString error;
    // The tasks the document created or changed, for their reminders.
    QList<TaskItem *> tasks;
    // Names and notes longer than their bounds, taken cut to them.
    int textsCut = 0;
};
// The document of an import file, or none when it is too large or not a backup document. Touches
// no store, so it may run on any thread.
[[nodiscard]] std::optional<SettingsBackupDocument> readImport(const QByteArray &data);
// Merges the document into the store by id: matching records take the members the document has
// of them (one it lacks keeps the stored value, a null clears it), the others are created when the
// document has all their kind needs, nothing is deleted. Relations are resolved by id; a parent
// link that would close a loop is left out (that task stays at the top level), numbers the views
// index by are brought into range, and names and notes are cut to their bounds.
[[nodiscard]] ImportResult importDocument(SettingsBackupDocument document, ModelContext &context);
// readImport() and importDocument() in one.
[[nodiscard]] ImportResult importJSON(const QByteArray &data, ModelContext &context);

// A backup in the backups folder, as the Data tab lists it.
struct BackupFile {
    QString path;
    // The file name without ".json".
    QString title;
    QDateTime modifiedAt;
    qint64 size = 0;
    friend bool operator==(const BackupFile &, const BackupFile &) = default;
};
// The folder of backups in the user's data folder (moved with QUORVALE_HOME); not created here.
[[nodiscard]] QString backupsDirectory();
// Where the export dialogs open: the user's documents folder, else the home folder (QUORVALE_HOME
// itself when set).
[[nodiscard]] QString exportsDirectory();
// "Quorvale-Backup-" and the moment in UTC as "yyyy-MM-dd-HHmmss", ASCII digits, then ".json":
// names sort as the backups were made, whatever the locale, zone or clock changes. A number above
// 1 follows the moment ("…-003005-2.json") for a further backup of the same second.
[[nodiscard]] QString backupFileName(const QDateTime &moment, int number = 1);
struct BackupResult {
    QString path; // empty when nothing was written
    QString error;
    [[nodiscard]] bool isOk() const { return !path.isEmpty(); }
};
// Writes the document into the folder (made when missing) as a new file, whole or not at all. A
// backup never replaces another: one of the same second (or from before the clock went back) keeps
// its name, and this one takes the next number.
[[nodiscard]] BackupResult backUpNow(ModelContext &context, const QString &folder, const QDateTime &now);
// The files of the folder named *.json, newest name first, from their names and sizes alone:
// none is opened, so a damaged or oversized one is listed too.
[[nodiscard]] QList<BackupFile> listBackups(const QString &folder);
// How many records the backup holds; none when it is too large or no backup document. Reads the
// whole file, so it may run on any thread and should run off the window's.
[[nodiscard]] std::optional<qsizetype> readBackupRecordCount(const QString &path);
} // namespace SettingsDataIO
