#include "platform/calendarstore/icalendarfile.h"

#include "platform/calendar.h"
#include "platform/calendarstore/icalendarcontentline.h"
#include "platform/calendarstore/icalendarwriteback.h"

#include <QColor>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <map>

using namespace Qt::StringLiterals;

namespace {
// A series that runs for ever is read no further than this many occurrences.
constexpr int maxOccurrencesPerSeries = 100000;

QString textOf(icalproperty *property)
{
    if (!property)
        return {};
    const icalvalue *value = icalproperty_get_value(property);
    if (!value)
        return {};
    switch (icalvalue_isa(value)) {
    case ICAL_TEXT_VALUE:
        return QString::fromUtf8(icalvalue_get_text(value));
    case ICAL_X_VALUE:
        return QString::fromUtf8(icalvalue_get_x(value));
    default:
        return QString::fromUtf8(icalproperty_get_value_as_string(property));
    }
}

// The first property with this name (X- and newer properties included), or none.
icalproperty *propertyNamed(icalcomponent *component, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        if (qstricmp(icalproperty_get_property_name(p), name) == 0)
            return p;
    }
    return nullptr;
}

QList<icalcomponent *> childrenOf(icalcomponent *component, icalcomponent_kind kind)
{
    QList<icalcomponent *> children;
    for (icalcomponent *c = icalcomponent_get_first_component(component, kind); c;
         c = icalcomponent_get_next_component(component, kind))
        children.append(c);
    return children;
}

QList<icalcomponent *> calendarsOf(icalcomponent *root)
{
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        return { root };
    return childrenOf(root, ICAL_VCALENDAR_COMPONENT);
}

QList<icalcomponent *> eventsOf(icalcomponent *root)
{
    QList<icalcomponent *> events;
    for (icalcomponent *calendar : calendarsOf(root))
        events += childrenOf(calendar, ICAL_VEVENT_COMPONENT);
    return events;
}

// Gives a time with a TZID parameter the zone it names: the file's VTIMEZONE, else the system's.
icaltimetype zoned(icaltimetype time, icalproperty *property, icalcomponent *event)
{
    if (time.is_date || icaltime_is_utc(time) || time.zone)
        return time;
    icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    if (!tzid)
        return time; // floating
    const char *name = icalparameter_get_tzid(tzid);
    icaltimezone *zone = nullptr;
    if (icalcomponent *calendar = icalcomponent_get_parent(event))
        zone = icalcomponent_get_timezone(calendar, name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    time.zone = zone;
    return time;
}

std::optional<icaltimetype> timeProperty(icalcomponent *event, icalproperty_kind kind)
{
    icalproperty *property = icalcomponent_get_first_property(event, kind);
    if (!property)
        return std::nullopt;
    const icalvalue *value = icalproperty_get_value(property);
    if (!value)
        return std::nullopt;
    const icaltimetype time = icalvalue_get_datetime(value);
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
        return std::nullopt;
    return zoned(time, property, event);
}

QDateTime instantOf(const icaltimetype &time, const Calendar &calendar)
{
    const QDate date(time.year, time.month, time.day);
    if (time.is_date)
        return calendar.startOfDay(date);
    const QTime clock(time.hour, time.minute, time.second);
    if (icaltime_is_utc(time))
        return QDateTime(date, clock, Qt::UTC);
    if (time.zone)
        return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, time.zone), Qt::UTC);
    return calendar.instant(date, clock);
}

bool isRecurring(icalcomponent *event)
{
    return icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
        || icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

bool isCancelled(icalcomponent *event)
{
    return icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY)
        && icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
}

LocalRepeat repeatOf(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_DAILY_RECURRENCE:
        return LocalRepeat::Daily;
    case ICAL_WEEKLY_RECURRENCE:
        return LocalRepeat::Weekly;
    case ICAL_MONTHLY_RECURRENCE:
        return LocalRepeat::Monthly;
    case ICAL_YEARLY_RECURRENCE:
        return LocalRepeat::Yearly;
    default:
        return LocalRepeat::Other;
    }
}

// How long one occurrence of the event lasts: whole days for all-day events, seconds otherwise.
struct Length {
    qint64 days = 0;
    qint64 seconds = 0;
};

// The start, end and stamp of one event component, read once.
struct EventTimes {
    icaltimetype start;
    Length length;
    bool isAllDay = false;
};

EventTimes timesOf(icalcomponent *event, const icaltimetype &start, const Calendar &calendar,
                   const std::optional<Length> &fallback)
{
    EventTimes times { start, {}, bool(start.is_date) };
    if (const auto end = timeProperty(event, ICAL_DTEND_PROPERTY)) {
        if (start.is_date)
            times.length.days =
                QDate(start.year, start.month, start.day).daysTo(QDate(end->year, end->month, end->day));
        else
            times.length.seconds = instantOf(start, calendar).secsTo(instantOf(*end, calendar));
    } else if (icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const int seconds = icaldurationtype_as_int(icalcomponent_get_duration(event));
        times.length = start.is_date ? Length { seconds / 86400, 0 } : Length { 0, seconds };
    } else if (fallback) {
        times.length = *fallback;
    } else {
        times.length = start.is_date ? Length { 1, 0 } : Length { 0, 3600 };
    }
    return times;
}

QDateTime stampOf(icalcomponent *event, const Calendar &calendar, const QDateTime &fallback)
{
    for (const icalproperty_kind kind : { ICAL_LASTMODIFIED_PROPERTY, ICAL_CREATED_PROPERTY, ICAL_DTSTAMP_PROPERTY }) {
        if (const auto time = timeProperty(event, kind))
            return instantOf(*time, calendar);
    }
    return fallback;
}

// The events of one UID: the series (or single event) and its overrides.
struct Series {
    icalcomponent *master = nullptr;
    QList<icalcomponent *> overrides;
};

QList<std::pair<QByteArray, Series>> seriesOf(icalcomponent *root)
{
    QList<std::pair<QByteArray, Series>> all;
    QHash<QByteArray, qsizetype> index;
    for (icalcomponent *event : eventsOf(root)) {
        const QByteArray uid(icalcomponent_get_uid(event));
        auto found = index.constFind(uid);
        if (found == index.cend()) {
            found = index.insert(uid, all.size());
            all.append({ uid, {} });
        }
        Series &series = all[*found].second;
        if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
            series.overrides.append(event);
        else
            series.master = event;
    }
    return all;
}

// Occurrence starts of a series by their instant in seconds, in the series' own notation.
using Starts = std::map<qint64, icaltimetype>;

Starts startsOf(icalcomponent *master, const icaltimetype &start, const QDateTime &until, const Calendar &calendar)
{
    Starts starts;
    const auto add = [&](const icaltimetype &time) {
        starts.emplace(instantOf(time, calendar).toSecsSinceEpoch(), time);
    };
    add(start);
    if (icalproperty *rule = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY)) {
        icalrecur_iterator *iterator = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
        for (int n = 0; iterator && n < maxOccurrencesPerSeries; ++n) {
            icaltimetype next = icalrecur_iterator_next(iterator);
            if (icaltime_is_null_time(next))
                break;
            next.zone = start.zone;
            next.is_date = start.is_date;
            if (instantOf(next, calendar) > until)
                break;
            add(next);
        }
        icalrecur_iterator_free(iterator);
    }
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        const icaltimetype time = icaltime_is_null_time(rdate.time) ? rdate.period.start : rdate.time;
        if (!icaltime_is_null_time(time))
            add(zoned(time, p, master));
    }
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype excluded = zoned(icalproperty_get_exdate(p), p, master);
        if (excluded.is_date && !start.is_date) {
            const QDate day(excluded.year, excluded.month, excluded.day);
            std::erase_if(starts,
                          [&](const auto &entry) { return calendar.dateOf(instantOf(entry.second, calendar)) == day; });
        } else {
            starts.erase(instantOf(excluded, calendar).toSecsSinceEpoch());
        }
    }
    return starts;
}

struct Span {
    QDateTime start;
    QDateTime end;
};

Span spanOf(const QDateTime &start, const EventTimes &times, const Calendar &calendar)
{
    if (!times.isAllDay)
        return { start, start.addSecs(times.length.seconds) };
    const QDate first = calendar.dateOf(start);
    const QDate last = times.length.days > 1 ? first.addDays(times.length.days - 1) : first;
    return { start, calendar.endOfDay(calendar.startOfDay(last)) };
}

std::optional<qint64> recurrenceIdOf(icalcomponent *event, const Calendar &calendar)
{
    const auto rid = timeProperty(event, ICAL_RECURRENCEID_PROPERTY);
    if (!rid)
        return std::nullopt;
    return instantOf(*rid, calendar).toSecsSinceEpoch();
}
// Reads a VTIMEZONE that names a zone of the system's database as that zone. The database knows
// the zone's history where a file's copy often holds only today's rule, and libical works out
// each file's copy afresh, which made reading a folder of one-event files slow.
void useSystemZones(icalcomponent *root)
{
    for (icalcomponent *calendar : calendarsOf(root)) {
        for (icalcomponent *zone : childrenOf(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *tzid = icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
            if (tzid && icaltimezone_get_builtin_timezone(icalproperty_get_tzid(tzid))) {
                icalcomponent_remove_component(calendar, zone);
                icalcomponent_free(zone);
            }
        }
    }
}

// The text parsed as libical reads it, long lines folded first, zones the system knows its own.
IcalComponentPtr parsedTree(const QByteArray &data)
{
    IcalComponentPtr root(icalparser_parse_string(icalendarWithShortLines(data).constData()));
    if (root)
        useSystemZones(root.get());
    return root;
}
} // namespace

ICalendarFile::ICalendarFile(IcalComponentPtr root, QByteArray text)
    : m_root(std::move(root))
    , m_text(std::move(text))
{
}

CalendarResult<ICalendarFile> ICalendarFile::parse(const QByteArray &data, const QString &fileName)
{
    const auto broken = [&fileName](const QString &why) {
        return CalendarResult<ICalendarFile>::failure(u"“%1” could not be read: %2"_s.arg(fileName, why));
    };
    IcalComponentPtr root = parsedTree(data);
    if (!root || calendarsOf(root.get()).isEmpty())
        return broken(u"it holds no iCalendar data."_s);
    for (icalcomponent *event : eventsOf(root.get())) {
        if (!icalcomponent_get_uid(event) || !*icalcomponent_get_uid(event))
            return broken(u"an event has no UID."_s);
        if (!timeProperty(event, ICAL_DTSTART_PROPERTY))
            return broken(u"the event “%1” has no valid start."_s.arg(QString::fromUtf8(icalcomponent_get_uid(event))));
    }
    return ICalendarFile(std::move(root), data);
}

QString ICalendarFile::calendarName() const
{
    for (const char *name : { "X-WR-CALNAME", "NAME" }) {
        for (icalcomponent *calendar : calendarsOf(m_root.get())) {
            if (const QString text = textOf(propertyNamed(calendar, name)).trimmed(); !text.isEmpty())
                return text;
        }
    }
    return {};
}

QString ICalendarFile::calendarColor() const
{
    for (const char *name : { "X-APPLE-CALENDAR-COLOR", "COLOR" }) {
        for (icalcomponent *calendar : calendarsOf(m_root.get())) {
            if (const QString hex = calendarColorHex(textOf(propertyNamed(calendar, name))); !hex.isEmpty())
                return hex;
        }
    }
    return {};
}

QList<LocalOccurrence> ICalendarFile::occurrences(const QDateTime &from, const QDateTime &to, const Calendar &calendar,
                                                  const QString &calendarID, const QDateTime &fallbackModified) const
{
    QList<LocalOccurrence> result;
    for (const auto &[uid, series] : seriesOf(m_root.get())) {
        const QString eventID = eventIDOfUid(uid);
        LocalRepeat repeat = LocalRepeat::None;
        int interval = 1;
        std::optional<Length> seriesLength;
        std::multimap<QDateTime, LocalOccurrence> found;
        const auto keep = [&](icalcomponent *event, const EventTimes &times, const QDateTime &start,
                              const QDateTime &occurrenceStart) {
            const Span span = spanOf(start, times, calendar);
            if (span.start > to || std::max(span.end, span.start) < from)
                return;
            LocalOccurrence occurrence { eventID,
                                         occurrenceStart,
                                         calendarID,
                                         QString::fromUtf8(icalcomponent_get_summary(event)),
                                         span.start,
                                         span.end,
                                         times.isAllDay,
                                         QString::fromUtf8(icalcomponent_get_location(event)),
                                         QString::fromUtf8(icalcomponent_get_description(event)),
                                         repeat,
                                         interval,
                                         stampOf(event, calendar, fallbackModified) };
            found.emplace(span.start, std::move(occurrence));
        };

        QSet<qint64> overridden;
        for (icalcomponent *exception : series.overrides) {
            if (const auto rid = recurrenceIdOf(exception, calendar))
                overridden.insert(*rid);
        }
        if (series.master) {
            if (icalproperty *rule = icalcomponent_get_first_property(series.master, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rrule = icalproperty_get_rrule(rule);
                repeat = repeatOf(rrule.freq);
                interval = std::max<int>(1, rrule.interval);
            }
            const icaltimetype start = *timeProperty(series.master, ICAL_DTSTART_PROPERTY);
            const EventTimes times = timesOf(series.master, start, calendar, std::nullopt);
            seriesLength = times.length;
            for (const auto &[seconds, time] : startsOf(series.master, start, to, calendar)) {
                if (overridden.contains(seconds))
                    continue;
                const QDateTime instant = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
                keep(series.master, times, instant, instant);
            }
        }
        for (icalcomponent *exception : series.overrides) {
            const auto rid = recurrenceIdOf(exception, calendar);
            if (!rid || isCancelled(exception))
                continue;
            const icaltimetype start = *timeProperty(exception, ICAL_DTSTART_PROPERTY);
            const EventTimes times = timesOf(exception, start, calendar, seriesLength);
            keep(exception, times, instantOf(start, calendar), QDateTime::fromSecsSinceEpoch(*rid, Qt::UTC));
        }
        for (auto &entry : found)
            result.append(std::move(entry.second));
    }
    return result;
}

bool ICalendarFile::containsEvent(const QString &eventID) const
{
    const QByteArray uid = uidOfEventID(eventID);
    const QList<icalcomponent *> events = eventsOf(m_root.get());
    return std::any_of(events.cbegin(), events.cend(),
                       [&uid](icalcomponent *event) { return uid == icalcomponent_get_uid(event); });
}

CalendarStatus ICalendarFile::editOccurrence(const LocalOccurrenceEdit &edit, const QDateTime &now,
                                             const Calendar &calendar)
{
    const QByteArray uid = uidOfEventID(edit.eventID);
    const qint64 occurrence = edit.occurrenceStart.toSecsSinceEpoch();
    Series series;
    for (const auto &[key, candidate] : seriesOf(m_root.get())) {
        if (key == uid)
            series = candidate;
    }
    OccurrenceEditTarget target;
    icalcomponent *event = nullptr;
    std::optional<Length> seriesLength;
    if (series.master)
        seriesLength =
            timesOf(series.master, *timeProperty(series.master, ICAL_DTSTART_PROPERTY), calendar, std::nullopt).length;
    for (icalcomponent *exception : series.overrides) {
        if (recurrenceIdOf(exception, calendar) == occurrence)
            event = exception;
    }
    if (!event && series.master && !isRecurring(series.master)) {
        event = series.master;
    } else if (!event && series.master) {
        const icaltimetype start = *timeProperty(series.master, ICAL_DTSTART_PROPERTY);
        const Starts starts = startsOf(series.master, start, edit.occurrenceStart, calendar);
        const auto original = starts.find(occurrence);
        if (original == starts.end())
            return CalendarStatus::failure(u"That occurrence of “%1” is no longer in the calendar."_s.arg(edit.title));
        event = series.master;
        target.newOverrideOf = original->second;
        const Span span = spanOf(edit.occurrenceStart, timesOf(series.master, start, calendar, std::nullopt), calendar);
        target.currentStart = span.start;
        target.currentEnd = span.end;
    }
    if (!event)
        return CalendarStatus::failure(u"The event “%1” is no longer in the calendar."_s.arg(edit.title));

    for (icalcomponent *candidate : eventsOf(m_root.get())) {
        if (uid == icalcomponent_get_uid(candidate)) {
            if (candidate == event)
                target.index = target.eventsOfUid.size();
            target.eventsOfUid.append(candidate);
        }
    }
    target.start = *timeProperty(event, ICAL_DTSTART_PROPERTY);
    if (!target.newOverrideOf) {
        const EventTimes times =
            timesOf(event, target.start, calendar, event == series.master ? std::nullopt : seriesLength);
        const Span span = spanOf(instantOf(target.start, calendar), times, calendar);
        target.currentStart = span.start;
        target.currentEnd = span.end;
    }
    CalendarResult<QByteArray> edited = ICalendarWriteBack::editedText(m_text, target, edit, now, calendar);
    if (!edited.isOk())
        return CalendarStatus::failure(edited.error());
    IcalComponentPtr root = parsedTree(edited.value());
    if (!root)
        return CalendarStatus::failure(u"The edit of “%1” could not be read back."_s.arg(edit.title));
    m_text = edited.takeValue();
    m_root = std::move(root);
    return std::monostate {};
}

QByteArray ICalendarFile::serialize() const
{
    return m_text;
}

QString calendarColorHex(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression hex(u"^#?([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?$"_s);
    if (const QRegularExpressionMatch match = hex.match(trimmed); match.hasMatch())
        return match.captured(1).toUpper();
    const QColor named = QColor::fromString(trimmed);
    if (!named.isValid())
        return {};
    return named.name(QColor::HexRgb).mid(1).toUpper();
}

QString eventIDOfUid(const QByteArray &uid)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(uid), "@+=/"));
}

QByteArray uidOfEventID(const QString &eventID)
{
    return QByteArray::fromPercentEncoding(eventID.toLatin1());
}
