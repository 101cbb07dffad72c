/*
 * Takes the user's records out of the store as a JSON backup or a CSV table, and writes and lists
 * backup files. For a backup, each kind is fetched, copied into transfer records and stripped of
 * what only sync carries; backupDocument gathers them, exportJSONData encodes them and backUpNow
 * puts the bytes into a new file. A kind that can't be read stops the backup, so no partial one is
 * written. The CSV path reads tasks straight from the store and passes each value through
 * csvField.
 */
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/recordfields.h"
#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/privatefolder.h"
#include "platform/store/modelcontext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The members only sync carries (names of related records, availability marks) left empty, so a
// record reads back from the backup as it went in.
template<typename DTO> DTO withoutSyncOnly(DTO dto)
{
    // Works on its own copy of the record and sets each such member to its type's default value.
    RecordFields::members(dto, []<typename Member, typename Field>(QStringView, Member &member, const Field &field) {
        if (!RecordFields::inBackup(field))
            member = Member();
    });
    return dto;
}

template<typename Record, typename DTO> bool exportBackupKind(ModelContext &context, QList<DTO> &into)
{
    auto fetched = context.fetch<Record>();
    // An error must not pass for an empty kind, or the backup would lack those records without
    // saying so.
    if (!fetched.isOk())
        return false;
    into.reserve(fetched.value().size());
    for (const Record *record : fetched.value())
        into.append(withoutSyncOnly(RecordCopy::from(*record)));
    return true;
}

// Opening and closing quotes and a doubled quote inside, as spreadsheets read them.
QString csvQuoted(QString text)
{
    // The quotes inside are doubled before the outer pair is added: say "hi" becomes "say ""hi""".
    return u'"' + text.replace(u'"', u"\"\""_s) + u'"';
}

QString csvPriorityWord(int priority)
{
    switch (priority) {
    case 1:
        return u"Low"_s;
    case 2:
        return u"Medium"_s;
    case 3:
        return u"High"_s;
    // Covers 0 and also values outside the known range.
    default:
        return u"None"_s;
    }
}

QString csvDate(const std::optional<QDateTime> &date)
{
    return date ? SettingsBackupDocument::dateText(*date) : QString();
}

QString csvYesNo(bool value)
{
    return value ? u"yes"_s : u"no"_s;
}
} // namespace

std::optional<SettingsBackupDocument> SettingsDataIO::backupDocument(ModelContext &context, const QDateTime &now)
{
    SettingsBackupDocument document;
    document.exportedAt = now;
    // The chain stops at the first kind that fails, and the document filled so far is dropped.
    const bool complete = exportBackupKind<ListGroup>(context, document.groups)
        && exportBackupKind<TaskList>(context, document.lists) && exportBackupKind<Tag>(context, document.tags)
        && exportBackupKind<TaskItem>(context, document.tasks) && exportBackupKind<Habit>(context, document.habits)
        && exportBackupKind<SavedFilter>(context, document.filters)
        && exportBackupKind<TaskTemplate>(context, document.templates);
    return complete ? std::optional(document) : std::nullopt;
}

std::optional<QByteArray> SettingsDataIO::exportJSONData(ModelContext &context, const QDateTime &now)
{
    const auto document = backupDocument(context, now);
    // None has two causes: a kind that couldn't be fetched, or a number that JSON can't hold.
    return document ? document->encode() : std::nullopt;
}

QString SettingsDataIO::csvField(const QString &text)
{
    // A bare carriage return breaks a line for many readers too, so it is csvQuoted like a line feed.
    const bool needsQuotes = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    QString field = text;
    // Done after needsQuotes was decided on the original text, so a value with a line feed is
    // still quoted although it now fits on one line.
    field.replace(u'\n', u' ');
    // A spreadsheet reads a cell that starts like this as a formula; the quote keeps it text.
    static constexpr QStringView formulaStarts = u"=+-@\t\r";
    // The apostrophe goes in before the quoting and so ends up inside the quotes: =1,2 becomes
    // "'=1,2". It applies to plain text too: -5 becomes '-5.
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        field.prepend(u'\'');
    return needsQuotes ? csvQuoted(field) : field;
}

QString SettingsDataIO::exportCSVString(ModelContext &context)
{
    // The column order here must match the order of `fields` below.
    QStringList lines { u"Title,Notes,List,Tags,Priority,Due Date,Has Time,Completed,Created"_s };
    for (const TaskItem *task : context.fetch<TaskItem>().valueOr({})) {
        if (task->isInTrash())
            continue;
        QStringList tagNames;
        for (const Tag *tag : task->tags())
            tagNames.append(tag->name());
        // These are raw values; escaping happens once, below, so a comma in a tag or list name
        // can't shift the columns.
        const QStringList fields { task->title(),
                                   task->notes(),
                                   task->list() ? task->list()->name() : QString(),
                                   tagNames.join(u' '),
                                   csvPriorityWord(task->priority()),
                                   csvDate(task->dueDate()),
                                   csvYesNo(task->hasDueTime()),
                                   csvYesNo(task->isCompleted()),
                                   csvDate(task->createdAt()) };
        QStringList escaped;
        for (const QString &field : fields)
            escaped.append(csvField(field));
        lines.append(escaped.join(u','));
    }
    // Lines are separated by a line feed, with none after the last.
    return lines.join(u'\n');
}

QString SettingsDataIO::backupsDirectory()
{
    return QDir(AppGroupContainer::userDataFolder()).filePath(u"Quorvale/Backups"_s);
}

// A non-empty environment variable wins and is returned without a check that the folder exists.
// Otherwise the documents folder is used if it is there, else the home folder.
QString SettingsDataIO::exportsDirectory()
{
    QString home = qEnvironmentVariable("QUORVALE_HOME");
    if (!home.isEmpty())
        return home;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString SettingsDataIO::backupFileName(const QDateTime &moment, int number)
{
    const QDateTime utc = moment.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    // Built from numbers, not a locale's formatter, so the digits are always ASCII.
    const auto digits = [](int value, int width) { return QString::number(value).rightJustified(width, u'0'); };
    // Fixed widths in UTC make the names sort by time: 9:05:07 on 11 March 2026 gives
    // 2026-03-11-090507.
    const QString stamp =
        u"%1-%2-%3-%4%5%6"_s.arg(digits(day.year(), 4), digits(day.month(), 2), digits(day.day(), 2),
                                 digits(time.hour(), 2), digits(time.minute(), 2), digits(time.second(), 2));
    // The first file of a second has no number; the next ones end in -2, -3 and so on.
    const QString numbered = number > 1 ? u"%1-%2"_s.arg(stamp).arg(number) : stamp;
    return u"Quorvale-Backup-%1.json"_s.arg(numbered);
}

SettingsDataIO::BackupResult SettingsDataIO::backUpNow(ModelContext &context, const QString &folder,
                                                       const QDateTime &now)
{
    // The data is read and encoded before the folder is touched, so a failed read leaves nothing
    // on the disk.
    const auto data = exportJSONData(context, now);
    if (!data)
        return { {}, QCoreApplication::translate("SettingsDataIO", "Couldn't read your data.") };
    if (!PrivateFolder::ensure(folder))
        return { {}, QCoreApplication::translate("SettingsDataIO", "Couldn't make the backups folder.") };
    constexpr int numbersTried = 100;
    for (int number = 1;; ++number) {
        const QString path = QDir(folder).filePath(backupFileName(now, number));
        const FileWriteStatus written = AtomicFile::create(path, *data);
        if (written.isOk())
            return { path, {} };
        // Only a name already taken leads to another try, as when two backups fall in the same
        // second. Any other error would meet the next name too and ends the loop at once, as does
        // the hundredth taken name.
        if (!written.fileExisted() || number == numbersTried)
            return { {}, written.error() };
    }
}

QList<SettingsDataIO::BackupFile> SettingsDataIO::listBackups(const QString &folder)
{
    QList<BackupFile> backups;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList({ u"*.json"_s }, QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // Qt's name filter ignores case by default, so this drops files such as X.JSON that it
        // lets through.
        if (entry.suffix() == u"json"_s)
            backups.append({ entry.filePath(), entry.completeBaseName(), entry.lastModified().toUTC(), entry.size() });
    }
    // Descending by title, which puts the newest first for names made by backupFileName, whatever
    // the files' modification times say.
    std::stable_sort(backups.begin(), backups.end(),
                     [](const BackupFile &a, const BackupFile &b) { return a.title > b.title; });
    return backups;
}

std::optional<qsizetype> SettingsDataIO::readBackupRecordCount(const QString &path)
{
    QFile file(path);
    // The size is checked before reading, so a file over the limit is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumImportBytes)
        return std::nullopt;
    // Goes through readImport, so a count is given only for a file which that function accepts.
    const auto document = readImport(file.readAll());
    return document ? std::optional(document->recordCount()) : std::nullopt;
}
