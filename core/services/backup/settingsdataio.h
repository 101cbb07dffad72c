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
    int updated = 0;
    // The store's words for a failed read or save.
    QString error;
    // The tasks the document created or changed, for their reminders.
    QList<TaskItem *> tasks;
};
// Merges the document into the store by id: matching records take the document's fields, the
// others are created, nothing is deleted. Relations are resolved by id; a parent that would make
// a task its own ancestor is left out, and numbers the views index by are brought into range.
[[nodiscard]] ImportResult importJSON(const QByteArray &data, ModelContext &context);

// A backup in the backups folder, as the Data tab lists it.
struct BackupFile {
    QString path;
    // The file name without ".json".
    QString title;
    QDateTime modifiedAt;
    friend bool operator==(const BackupFile &, const BackupFile &) = default;
};
// The folder of backups in the user's data folder (moved with QUORVALE_HOME); not created here.
[[nodiscard]] QString backupsDirectory();
// "Quorvale-Backup-" and the moment in UTC as "yyyy-MM-dd-HHmmss", ASCII digits, then ".json":
// names sort as the backups were made, whatever the locale, zone or clock changes.
[[nodiscard]] QString backupFileName(const QDateTime &moment);
struct BackupResult {
    QString path; // empty when nothing was written
    QString error;
    [[nodiscard]] bool isOk() const { return !path.isEmpty(); }
};
// Writes the document into the folder (made when missing) in one atomic replacement.
[[nodiscard]] BackupResult backUpNow(ModelContext &context, const QString &folder, const QDateTime &now);
// The files of the folder named *.json that hold a backup document, newest name first.
[[nodiscard]] QList<BackupFile> listBackups(const QString &folder);
} // namespace SettingsDataIO
