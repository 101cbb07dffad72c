/*
 * Finds the calendars under the given source paths, expands their files into the occurrences of a
 * time window, and writes single edits back. A read goes through every file up to three times: to
 * count events, to expand them under a shared budget, and again for files whose series were cut.
 * Each expansion remembers the file's digest and which events it gave, and write() relies on both:
 * it needs an earlier read and refuses a file whose bytes have changed since. The mutex guards
 * these two maps and is not held during file access or parsing.
 */
#include "platform/calendarstore/localcalendarstore.h"

#include "platform/atomicfile.h"
#include "platform/calendar.h"
#include "platform/calendarstore/icalendarfile.h"
#include "platform/log.h"

#include <QByteArrayMatcher>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {
// Used when a calendar gives no colour or one that yields no hex digits.
const QString defaultColor = u"5AC8FA"_s;
// One file may weigh this much: a vdir item holds one event, a calendar in one file years of
// them; more than this is no calendar a person keeps, and would hold the read up for long.
constexpr qint64 maxCalendarFileBytes = 8 * 1024 * 1024;

// Lets write() tell whether a file changed without keeping its contents in memory.
QByteArray digestOf(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// Sorted by name, so reads and lookups go through a folder in the same order each time. The filter
// passes over hidden files and files without read permission, which therefore do not turn up as
// unread either.
QFileInfoList icsFilesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({ u"*.ics"_s }, QDir::Files | QDir::Readable, QDir::Name);
}

// The displayname file alone is enough, so a calendar that holds no events yet is still listed.
bool isCollection(const QString &folder)
{
    return QFileInfo::exists(folder + u"/displayname"_s) || !icsFilesIn(folder).isEmpty();
}

// A missing file gives an empty string, the same as an empty first line, and callers then use
// their fallback.
QString firstLineOf(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readLine()).trimmed();
}

// About how many series a file holds, counted without parsing it: its events, overrides included.
qsizetype eventCountOf(const QByteArray &data)
{
    // Matches these exact bytes only, so the count is an estimate that sizes the budget. A series
    // with two overrides counts as 3.
    static const QByteArrayMatcher begin("BEGIN:VEVENT");
    qsizetype count = 0;
    for (qsizetype at = begin.indexIn(data); at >= 0; at = begin.indexIn(data, at + 1))
        ++count;
    return count;
}

// Reads a whole file within the size bound; a file of exactly 8 MB still passes. The size is
// checked before reading, so a larger file is refused without being loaded.
CalendarResult<QByteArray> readAll(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return CalendarResult<QByteArray>::failure(u"“%1” could not be opened: %2"_s.arg(file, in.errorString()));
    if (in.size() > maxCalendarFileBytes)
        return CalendarResult<QByteArray>::failure(
            u"“%1” could not be read: at %2 MB it is larger than the %3 MB a calendar file may be."_s.arg(
                file, QString::number(double(in.size()) / (1024 * 1024), 'f', 1),
                QString::number(maxCalendarFileBytes / (1024 * 1024))));
    // Read to the bound only, should the file grow meanwhile.
    QByteArray data = in.read(maxCalendarFileBytes + 1);
    // The one byte asked for beyond the bound shows that the file grew after the check above;
    // without it, cut data would pass for a complete file.
    if (data.size() > maxCalendarFileBytes)
        return CalendarResult<QByteArray>::failure(u"“%1” could not be read: it grew while it was read."_s.arg(file));
    return data;
}

// The file parsed, or why it could not be.
CalendarResult<ICalendarFile> parsedFile(const QString &file)
{
    const CalendarResult<QByteArray> data = readAll(file);
    if (!data.isOk())
        return CalendarResult<ICalendarFile>::failure(data.error());
    return ICalendarFile::parse(data.value(), file);
}

LocalCalendar collectionCalendar(const QString &folder)
{
    const QString name = firstLineOf(folder + u"/displayname"_s);
    // Only the first line of each of these two files is read, so listing a collection parses none
    // of its events.
    const QString color = calendarColorHex(firstLineOf(folder + u"/color"_s));
    return { folder, name.isEmpty() ? QFileInfo(folder).fileName() : name, color.isEmpty() ? defaultColor : color };
}

LocalCalendar fileCalendar(const QString &file)
{
    // The fallback name drops only the last suffix: "work.2024.ics" becomes "work.2024".
    LocalCalendar calendar { file, QFileInfo(file).completeBaseName(), defaultColor };
    const CalendarResult<ICalendarFile> parsed = parsedFile(file);
    // A file that can't be read or parsed is still listed, under its file name and the default
    // colour.
    if (!parsed.isOk())
        return calendar;
    if (const QString name = parsed.value().calendarName(); !name.isEmpty())
        calendar.name = name;
    if (const QString color = parsed.value().calendarColor(); !color.isEmpty())
        calendar.colorHex = color;
    return calendar;
}

// The files that make up a calendar: the .ics file itself, or a collection's .ics files.
QStringList filesOf(const QString &calendarID)
{
    // Anything that is not a file is taken as a folder, so a calendar that has since been deleted
    // gives an empty list and no error.
    const QFileInfo info(calendarID);
    if (info.isFile())
        return { info.absoluteFilePath() };
    QStringList files;
    for (const QFileInfo &file : icsFilesIn(calendarID))
        files.append(file.absoluteFilePath());
    return files;
}
} // namespace

bool LocalCalendarStore::isReadable(const QString &source)
{
    const QFileInfo info(source);
    // A folder needs the execute permission too, since without it the files inside can't be
    // reached; a file needs only to be readable.
    return info.exists() && info.isReadable() && (info.isFile() || info.isExecutable());
}

QStringList LocalCalendarStore::calendarIDs(const QStringList &sources)
{
    QStringList ids;
    for (const QString &source : sources) {
        if (!isReadable(source))
            continue;
        const QFileInfo info(source);
        // Symbolic links are resolved, so the ID is the real path whichever way the source was
        // named.
        const QString path = info.canonicalFilePath();
        // A folder that is itself a collection is one calendar, and its subfolders are not looked
        // at.
        if (info.isFile() || isCollection(path)) {
            ids.append(path);
            continue;
        }
        // Otherwise the folder is taken as a parent of collections, one level deep; subfolders
        // that are no collection are passed over.
        const QFileInfoList folders = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &folder : folders) {
            if (isCollection(folder.canonicalFilePath()))
                ids.append(folder.canonicalFilePath());
        }
    }
    return ids;
}

QList<LocalCalendar> LocalCalendarStore::calendars(const QStringList &sources) const
{
    QList<LocalCalendar> calendars;
    for (const QString &id : calendarIDs(sources))
        calendars.append(QFileInfo(id).isFile() ? fileCalendar(id) : collectionCalendar(id));
    return calendars;
}

// The focus is handed to both budgets. Files that can't be read or parsed, or that were cut, are
// reported next to the occurrences instead of failing the whole read.
LocalCalendarRead LocalCalendarStore::occurrences(const QStringList &calendarIDs, const QDateTime &from,
                                                  const QDateTime &to, const Calendar &calendar, const QDateTime &focus)
{
    LocalCalendarRead read;
    QList<FileRead> files;
    qsizetype eventCount = 0;
    for (const QString &calendarID : calendarIDs) {
        for (const QString &file : filesOf(calendarID)) {
            // This first reading only counts events, because the budget needs the total before any
            // file is expanded. The contents are dropped again, so the files are not all in memory
            // at once.
            const CalendarResult<QByteArray> data = readAll(file);
            if (data.isOk()) {
                eventCount += eventCountOf(data.value());
                files.append({ calendarID, file, {}, {} });
                continue;
            }
            qCWarning(lcCalendar, "%s", qUtf8Printable(data.error()));
            read.unreadFiles.append({ calendarID, file, data.error() });
        }
    }

    // Every series gets an equal share of the read; what the others leave over goes to the series
    // that were cut, in a second pass over their files.
    ExpansionBudget budget(eventCount, focus);
    // The files draw on one budget in turn, and each leaves its cut series in file.cut.
    for (FileRead &file : files)
        expand(file, from, to, calendar, budget, read.unreadFiles);
    // The second budget is what the first left over plus the amounts recorded with the cut series,
    // since those are expanded again from scratch. With 50 occurrences left and two cut series
    // recorded at 100 each, the two share 250.
    qsizetype cutOccurrences = budget.occurrencesLeft();
    qint64 cutSteps = budget.stepsLeft();
    qsizetype cutCount = 0;
    for (const FileRead &file : std::as_const(files)) {
        for (const ExpansionBudget::CutSeries &series : file.cut) {
            cutOccurrences += series.occurrences;
            cutSteps += series.steps;
            ++cutCount;
        }
    }
    if (cutCount > 0) {
        ExpansionBudget leftOver(cutOccurrences, cutSteps, cutCount, focus);
        for (FileRead &file : files) {
            if (!file.cut.isEmpty())
                expand(file, from, to, calendar, leftOver, read.unreadFiles);
        }
    }

    // What file.cut holds now was still cut after the second pass, or that pass could not read the
    // file. A file cut in both ways is listed twice, once for each reason.
    for (FileRead &file : files) {
        if (!file.cut.isEmpty()) {
            qCWarning(lcCalendar, "%s has more occurrences than its share of a read; the rest are left out",
                      qUtf8Printable(file.file));
            read.cutFiles.append({ file.calendarID, file.file });
        }
        if (file.textsCut)
            read.cutFiles.append({ file.calendarID, file.file, CutCalendarFile::What::Texts });
        read.occurrences.append(std::move(file.occurrences));
    }
    return read;
}

void LocalCalendarStore::expand(FileRead &file, const QDateTime &from, const QDateTime &to, const Calendar &calendar,
                                ExpansionBudget &budget, QList<UnreadCalendarFile> &unreadFiles)
{
    // Series left from the first pass mark this call as the second one for the file.
    const bool again = !file.cut.isEmpty();
    const auto leaveOut = [&](const QString &error) {
        qCWarning(lcCalendar, "%s", qUtf8Printable(error));
        // If the second pass fails, the file keeps its occurrences and cut series from the first,
        // so it is reported as cut and not as unread.
        if (!again)
            unreadFiles.append({ file.calendarID, file.file, error });
    };
    const CalendarResult<QByteArray> data = readAll(file.file);
    if (!data.isOk()) {
        leaveOut(data.error());
        return;
    }
    const CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(data.value(), file.file);
    if (!parsed.isOk()) {
        leaveOut(parsed.error());
        return;
    }
    if (!again)
        file.textsCut = parsed.value().hasTextsPastBounds();
    QSet<QString> cutEvents;
    if (again) {
        QSet<QByteArray> uids;
        for (const ExpansionBudget::CutSeries &series : std::as_const(file.cut)) {
            uids.insert(series.uid);
            cutEvents.insert(eventIDOfUid(series.uid));
        }
        // The other series of the file keep their results from the first pass and take nothing
        // from this budget.
        budget.restrictTo(uids);
    }
    QList<LocalOccurrence> found = parsed.value().occurrences(from, to, calendar, file.calendarID,
                                                              QFileInfo(file.file).lastModified().toUTC(), budget);
    if (again) {
        // The file as read now, with the cut series read again from it.
        QList<LocalOccurrence> kept;
        // All occurrences of a cut series are dropped, because found holds that series anew and
        // they would otherwise appear twice.
        for (LocalOccurrence &occurrence : file.occurrences) {
            if (!cutEvents.contains(occurrence.eventID))
                kept.append(std::move(occurrence));
        }
        kept.append(std::move(found));
        found = std::move(kept);
    }
    // Taken after each file, since the budget goes on to the next one.
    file.cut = budget.takeCutSeries();
    // The digest is of the very bytes parsed above, not of a fresh read. This has to come before
    // found is moved away.
    remember(file.file, data.value(), file.calendarID, found);
    file.occurrences = std::move(found);
}

// Checks the file against the last read, applies the edit in memory and then replaces the file.
// Any failure before the replacement returns early and leaves the file and its digest as they
// were.
CalendarStatus LocalCalendarStore::write(const LocalOccurrenceEdit &edit, const QDateTime &now,
                                         const Calendar &calendar)
{
    const QString file = fileOf(edit.calendarID, edit.eventID);
    if (file.isEmpty())
        return CalendarStatus::failure(u"The event “%1” is no longer in the calendar."_s.arg(edit.title));
    const CalendarResult<QByteArray> data = readAll(file);
    if (!data.isOk())
        return CalendarStatus::failure(data.error());
    {
        const QMutexLocker lock(&m_mutex);
        // A file that no read has remembered gives an empty digest, which equals no real one, so
        // it is refused too.
        if (m_digests.value(file) != digestOf(data.value()))
            return CalendarStatus::failure(
                u"“%1” changed since it was last read; sync the calendar and make the edit again."_s.arg(file));
    }
    CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(data.value(), file);
    if (!parsed.isOk())
        return CalendarStatus::failure(parsed.error());
    ICalendarFile contents = parsed.takeValue();
    if (CalendarStatus edited = contents.editOccurrence(edit, now, calendar); !edited.isOk())
        return edited;

    const QByteArray written = contents.serialize();
    if (const FileWriteStatus replaced = AtomicFile::write(file, written, AtomicFile::Access::Shared); !replaced.isOk())
        return CalendarStatus::failure(replaced.error());
    const QMutexLocker lock(&m_mutex);
    // The digest has to follow the new contents, or a second edit before the next read would be
    // refused as a change from outside. It is set only once the replacement has succeeded.
    m_digests.insert(file, digestOf(written));
    return std::monostate {};
}

void LocalCalendarStore::remember(const QString &file, const QByteArray &data, const QString &calendarID,
                                  const QList<LocalOccurrence> &occurrences)
{
    const QMutexLocker lock(&m_mutex);
    m_digests.insert(file, digestOf(data));
    // An event found in two files of a calendar is assigned to the one remembered last.
    QHash<QString, QString> &events = m_eventFiles[calendarID];
    for (const LocalOccurrence &occurrence : occurrences)
        events.insert(occurrence.eventID, file);
}

// Returns an empty string when no file holds the event. The map knows only events that had an
// occurrence in a window read so far; for others the calendar's files are parsed one by one.
QString LocalCalendarStore::fileOf(const QString &calendarID, const QString &eventID) const
{
    {
        // The lock ends with this block, so the slow search below does not hold up other callers.
        const QMutexLocker lock(&m_mutex);
        if (QString known = m_eventFiles.value(calendarID).value(eventID); !known.isEmpty())
            return known;
    }
    for (const QString &file : filesOf(calendarID)) {
        const CalendarResult<ICalendarFile> parsed = parsedFile(file);
        // Files that fail to parse are passed over, and the first match in name order wins.
        if (parsed.isOk() && parsed.value().containsEvent(eventID))
            return file;
    }
    return {};
}
