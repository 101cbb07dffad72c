#include "platform/calendarstore/localcalendarstore.h"

#include "platform/atomicfile.h"
#include "platform/calendar.h"
#include "platform/calendarstore/icalendarfile.h"
#include "platform/log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {
const QString defaultColor = u"5AC8FA"_s;
// One file may weigh this much: a vdir item holds one event, a calendar in one file years of
// them; more than this is no calendar a person keeps, and would hold the read up for long.
constexpr qint64 maxCalendarFileBytes = 8 * 1024 * 1024;

QByteArray digestOf(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

QFileInfoList icsFilesIn(const QString &folder)
{
    return QDir(folder).entryInfoList({ u"*.ics"_s }, QDir::Files | QDir::Readable, QDir::Name);
}

bool isCollection(const QString &folder)
{
    return QFileInfo::exists(folder + u"/displayname"_s) || !icsFilesIn(folder).isEmpty();
}

QString firstLineOf(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(in.readLine()).trimmed();
}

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
    const QString color = calendarColorHex(firstLineOf(folder + u"/color"_s));
    return { folder, name.isEmpty() ? QFileInfo(folder).fileName() : name, color.isEmpty() ? defaultColor : color };
}

LocalCalendar fileCalendar(const QString &file)
{
    LocalCalendar calendar { file, QFileInfo(file).completeBaseName(), defaultColor };
    const CalendarResult<ICalendarFile> parsed = parsedFile(file);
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
    return info.exists() && info.isReadable() && (info.isFile() || info.isExecutable());
}

QStringList LocalCalendarStore::calendarIDs(const QStringList &sources)
{
    QStringList ids;
    for (const QString &source : sources) {
        if (!isReadable(source))
            continue;
        const QFileInfo info(source);
        const QString path = info.canonicalFilePath();
        if (info.isFile() || isCollection(path)) {
            ids.append(path);
            continue;
        }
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

LocalCalendarRead LocalCalendarStore::occurrences(const QStringList &calendarIDs, const QDateTime &from,
                                                  const QDateTime &to, const Calendar &calendar)
{
    LocalCalendarRead read;
    for (const QString &calendarID : calendarIDs) {
        ExpansionBudget budget;
        for (const QString &file : filesOf(calendarID)) {
            const auto leaveOut = [&](const QString &error) {
                qCWarning(lcCalendar, "%s", qUtf8Printable(error));
                read.unreadFiles.append({ calendarID, file, error });
            };
            const CalendarResult<QByteArray> data = readAll(file);
            if (!data.isOk()) {
                leaveOut(data.error());
                continue;
            }
            const CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(data.value(), file);
            if (!parsed.isOk()) {
                leaveOut(parsed.error());
                continue;
            }
            QList<LocalOccurrence> found = parsed.value().occurrences(from, to, calendar, calendarID,
                                                                      QFileInfo(file).lastModified().toUTC(), budget);
            remember(file, data.value(), calendarID, found);
            read.occurrences.append(std::move(found));
        }
        if (budget.wasCut()) {
            qCWarning(lcCalendar, "%s has more occurrences than one read expands; the rest are left out",
                      qUtf8Printable(calendarID));
            read.cutCalendarIDs.append(calendarID);
        }
    }
    return read;
}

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
        if (m_digests.value(file) != digestOf(data.value()))
            return CalendarStatus::failure(
                u"“%1” changed since it was last read; sync the calendar and make the edit again."_s.arg(file));
    }
    CalendarResult<ICalendarFile> parsed = ICalendarFile::parse(data.value(), file);
    if (!parsed.isOk())
        return CalendarStatus::failure(parsed.error());
    ICalendarFile contents = parsed.takeValue();
    if (const CalendarStatus edited = contents.editOccurrence(edit, now, calendar); !edited.isOk())
        return edited;

    const QByteArray written = contents.serialize();
    if (const FileWriteStatus replaced = AtomicFile::write(file, written, AtomicFile::Access::Shared); !replaced.isOk())
        return CalendarStatus::failure(replaced.error());
    const QMutexLocker lock(&m_mutex);
    m_digests.insert(file, digestOf(written));
    return std::monostate {};
}

void LocalCalendarStore::remember(const QString &file, const QByteArray &data, const QString &calendarID,
                                  const QList<LocalOccurrence> &occurrences)
{
    const QMutexLocker lock(&m_mutex);
    m_digests.insert(file, digestOf(data));
    QHash<QString, QString> &events = m_eventFiles[calendarID];
    for (const LocalOccurrence &occurrence : occurrences)
        events.insert(occurrence.eventID, file);
}

QString LocalCalendarStore::fileOf(const QString &calendarID, const QString &eventID) const
{
    {
        const QMutexLocker lock(&m_mutex);
        if (const QString known = m_eventFiles.value(calendarID).value(eventID); !known.isEmpty())
            return known;
    }
    for (const QString &file : filesOf(calendarID)) {
        const CalendarResult<ICalendarFile> parsed = parsedFile(file);
        if (parsed.isOk() && parsed.value().containsEvent(eventID))
            return file;
    }
    return {};
}
