#include "platform/calendarstore/occurrenceexpansion.h"

#include "platform/calendar.h"
#include "platform/calendarstore/icalendarfile.h"
#include "platform/textbounds.h"

#include <QDate>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <memory>

namespace {
// Zones

// The known zone a vendor's TZID stands for: "/mozilla.org/20070129_1/America/New_York" names
// the zone after its leading path. Zone names have at most three parts, so only the last three
// are tried, the longest first.
icaltimezone *zoneAfterVendorPath(const QByteArray &name)
{
    if (!name.startsWith('/'))
        return nullptr;
    QList<qsizetype> slashes;
    for (qsizetype slash = name.size(); slash > 0 && slashes.size() < 3;) {
        slash = name.lastIndexOf('/', slash - 1);
        slashes.prepend(slash);
    }
    for (const qsizetype slash : slashes) {
        if (icaltimezone *zone = icaltimezone_get_builtin_timezone(name.sliced(slash + 1).constData()))
            return zone;
    }
    return nullptr;
}

// The zone a TZID names: the file's VTIMEZONE, else a known zone, else the zone a vendor's path
// or a Windows name stands for.
icaltimezone *zoneNamed(const char *name, icalcomponent *calendar)
{
    if (!name || !*name)
        return nullptr;
    icaltimezone *zone = calendar ? icalcomponent_get_timezone(calendar, name) : nullptr;
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(name);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(name);
    const QByteArray trimmed = QByteArray(name).trimmed();
    if (!zone)
        zone = zoneAfterVendorPath(trimmed);
    if (!zone) {
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(trimmed);
        if (!iana.isEmpty())
            zone = icaltimezone_get_builtin_timezone(iana.constData());
    }
    return zone;
}

// Gives a time the zone it is written in: the zone its TZID names, else for a floating time the
// zone the calendar names in X-WR-TIMEZONE.
icaltimetype zoned(icaltimetype time, icalproperty *property, icalcomponent *event)
{
    if (time.is_date || icaltime_is_utc(time) || time.zone)
        return time;
    icalcomponent *calendar = icalcomponent_get_parent(event);
    if (icalparameter *tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
        time.zone = zoneNamed(icalparameter_get_tzid(tzid), calendar);
    else if (icalproperty *calendarZone = calendar ? propertyNamed(calendar, "X-WR-TIMEZONE") : nullptr)
        time.zone = zoneNamed(icalproperty_get_value_as_string(calendarZone), calendar);
    return time;
}

// The day a time names in the Gregorian calendar; a day or month past its end is carried into
// the next, as this libical reads one.
QDate dayOf(const icaltimetype &time)
{
    const QDate date(time.year, time.month, time.day);
    if (date.isValid())
        return date;
    return QDate(std::max(time.year, 1), 1, 1).addMonths(time.month - 1).addDays(time.day - 1);
}

// Seconds since 1970 of a wall-clock time read as if it were UTC, in the Gregorian calendar of
// every year: this libical gives none before 1902, and reads older days by another calendar.
qint64 naiveSeconds(const icaltimetype &wall)
{
    constexpr qint64 day = 86400;
    const qint64 days = dayOf(wall).toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    return days * day + qint64(wall.hour) * 3600 + qint64(wall.minute) * 60 + wall.second;
}

// The instant of a wall-clock time, given the zone's offset from UTC at any instant: a time the
// zone skips is moved forward by the length of the gap, a time it repeats is the first of the two.
template<typename OffsetAt> qint64 secondsOfWallTime(const icaltimetype &wall, OffsetAt offsetAt)
{
    const qint64 naive = naiveSeconds(wall);
    constexpr qint64 day = 86400;
    const qint64 before = offsetAt(naive - day);
    const qint64 after = offsetAt(naive + day);
    const bool earlierFits = offsetAt(naive - before) == before;
    const bool laterFits = offsetAt(naive - after) == after;
    if (earlierFits && laterFits)
        return std::min(naive - before, naive - after);
    if (laterFits)
        return naive - after;
    return naive - before;
}

qint64 secondsOfWallTime(const icaltimetype &wall, icaltimezone *zone)
{
    return secondsOfWallTime(wall, [zone](qint64 seconds) {
        icaltimetype utc = icaltime_from_timet_with_zone(time_t(seconds), 0, icaltimezone_get_utc_timezone());
        int isDaylight = 0;
        return qint64(icaltimezone_get_utc_offset_of_utc_time(zone, &utc, &isDaylight));
    });
}

qint64 secondsOfWallTime(const icaltimetype &wall, const QTimeZone &zone)
{
    return secondsOfWallTime(wall, [&zone](qint64 seconds) {
        return qint64(zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)));
    });
}

// Lengths

// How long one occurrence lasts: calendar days, which keep the wall-clock time across a change
// of the clocks, then exact seconds.
struct Length {
    qint64 days = 0;
    qint64 seconds = 0;
};

Length lengthOf(const icaldurationtype &duration)
{
    if (duration.is_neg)
        return {};
    return { qint64(duration.weeks) * 7 + duration.days,
             qint64(duration.hours) * 3600 + qint64(duration.minutes) * 60 + duration.seconds };
}

// The start and length of one event component, read once.
struct EventTimes {
    icaltimetype start;
    Length length;
    bool isAllDay = false;
};

EventTimes timesOf(icalcomponent *event, const icaltimetype &start, const Calendar &calendar,
                   const std::optional<Length> &fallback)
{
    EventTimes times { start, {}, bool(start.is_date) };
    // An end before the start, or a negative duration, counts as no length.
    if (const auto end = timeProperty(event, ICAL_DTEND_PROPERTY)) {
        if (start.is_date)
            times.length.days = std::max<qint64>(
                0, QDate(start.year, start.month, start.day).daysTo(QDate(end->year, end->month, end->day)));
        else
            times.length.seconds = std::max<qint64>(0, instantOf(start, calendar).secsTo(instantOf(*end, calendar)));
    } else if (icalproperty *duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        times.length = lengthOf(icalproperty_get_duration(duration));
        if (start.is_date)
            times.length = { times.length.days + times.length.seconds / 86400, 0 };
    } else if (fallback) {
        times.length = *fallback;
    } else {
        times.length = start.is_date ? Length { 1, 0 } : Length { 0, 3600 };
    }
    return times;
}

// Seconds an occurrence may start before the window and still reach into it; a day may be an
// hour longer across a change of the clocks.
qint64 lookBackOf(const EventTimes &times)
{
    constexpr qint64 day = 86400;
    constexpr qint64 clockChange = 3600;
    const qint64 days = times.isAllDay ? std::max<qint64>(1, times.length.days) : times.length.days;
    return days ? days * day + clockChange + times.length.seconds : times.length.seconds;
}

struct Span {
    QDateTime start;
    QDateTime end;
};

Span spanOf(const icaltimetype &startTime, const QDateTime &start, const EventTimes &times, const Calendar &calendar)
{
    if (times.isAllDay) {
        const QDate first = calendar.dateOf(start);
        const QDate last = times.length.days > 1 ? first.addDays(times.length.days - 1) : first;
        return { start, calendar.endOfDay(calendar.startOfDay(last)) };
    }
    QDateTime end = start;
    if (times.length.days) {
        icaltimetype endTime = startTime;
        icaltime_adjust(&endTime, int(times.length.days), 0, 0, 0);
        end = instantOf(endTime, calendar);
    }
    return { start, end.addSecs(times.length.seconds) };
}

// Events

bool isCancelled(icalcomponent *event)
{
    return icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY)
        && icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
}

bool appliesToLaterOccurrences(icalcomponent *event)
{
    icalproperty *rid = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
    icalparameter *range = rid ? icalproperty_get_first_parameter(rid, ICAL_RANGE_PARAMETER) : nullptr;
    return range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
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

QDateTime stampOf(icalcomponent *event, const Calendar &calendar, const QDateTime &fallback)
{
    for (const icalproperty_kind kind : { ICAL_LASTMODIFIED_PROPERTY, ICAL_CREATED_PROPERTY, ICAL_DTSTAMP_PROPERTY }) {
        if (const auto time = timeProperty(event, kind))
            return instantOf(*time, calendar);
    }
    return fallback;
}

// Rules

bool hasNoByParts(const icalrecurrencetype &rule)
{
    for (const short *part : { rule.by_second, rule.by_minute, rule.by_hour, rule.by_day, rule.by_month_day,
                               rule.by_year_day, rule.by_week_no, rule.by_month, rule.by_set_pos }) {
        if (part[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return false;
    }
    return true;
}

qint64 secondsPerStep(const icalrecurrencetype &rule)
{
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        return rule.interval;
    case ICAL_MINUTELY_RECURRENCE:
        return qint64(rule.interval) * 60;
    case ICAL_HOURLY_RECURRENCE:
        return qint64(rule.interval) * 3600;
    default:
        return 0;
    }
}

// How far before the window a rule in hours, minutes or seconds starts, so that a change of the
// clocks cannot bring its new start into the window; a series in UTC has none.
qint64 clockChangeMargin(bool clocksMayChange)
{
    return clocksMayChange ? 2 * 3600 : 0;
}

// The same wall-clock time that many days later, in the Gregorian calendar.
icaltimetype plusDays(icaltimetype time, qint64 days)
{
    const QDate date = dayOf(time).addDays(days);
    time.year = date.year();
    time.month = date.month();
    time.day = date.day();
    return time;
}

// The wall-clock time `steps` periods of the rule after `start`, for a rule without BY parts.
icaltimetype advanced(icaltimetype start, const icalrecurrencetype &rule, qint64 steps)
{
    const qint64 periods = steps * rule.interval;
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return plusDays(start, periods);
    case ICAL_WEEKLY_RECURRENCE:
        return plusDays(start, periods * 7);
    case ICAL_MONTHLY_RECURRENCE: {
        const qint64 month = start.month - 1 + periods;
        start.year += int(month / 12);
        start.month = int(month % 12) + 1;
        return start;
    }
    case ICAL_YEARLY_RECURRENCE:
        start.year += int(periods);
        return start;
    default: {
        constexpr qint64 day = 86400;
        const qint64 seconds =
            secondsPerStep(rule) * steps + qint64(start.hour) * 3600 + start.minute * 60 + start.second;
        start = plusDays(start, seconds / day);
        start.hour = int(seconds % day / 3600);
        start.minute = int(seconds % 3600 / 60);
        start.second = int(seconds % 60);
        return start;
    }
    }
}

// Whether some periods of a rule without BY parts fall on a date that does not exist (the 31st of
// a shorter month, 29 February of a common year); such a period has no occurrence and is not counted.
bool mayMissDates(const icalrecurrencetype &rule, const icaltimetype &start)
{
    return (rule.freq == ICAL_MONTHLY_RECURRENCE && start.day > 28)
        || (rule.freq == ICAL_YEARLY_RECURRENCE && start.month == 2 && start.day == 29);
}

bool dateExists(const icaltimetype &time)
{
    return QDate::isValid(time.year, time.month, time.day);
}

// The whole periods of a rule from `start` whose occurrences lie well before the wall-clock time
// `from`, a change of the clocks included.
qint64 periodsBefore(const icalrecurrencetype &rule, const icaltimetype &start, const icaltimetype &from, qint64 margin)
{
    // A period in days or longer is taken one short, a day or more before `from`.
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE: {
        const qint64 days = dayOf(start).daysTo(dayOf(from));
        return days / (rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 : 1) / rule.interval - 1;
    }
    case ICAL_MONTHLY_RECURRENCE:
        return (qint64(from.year - start.year) * 12 + from.month - start.month) / rule.interval - 1;
    case ICAL_YEARLY_RECURRENCE:
        return (from.year - start.year) / rule.interval - 1;
    default: {
        const qint64 step = secondsPerStep(rule);
        return step > 0 ? (naiveSeconds(from) - naiveSeconds(start) - margin) / step : 0;
    }
    }
}

// Moves the start of a rule without BY parts on by its whole periods before the window, which
// plain arithmetic finds, so that a series costs the same whatever year it began in; a counted
// rule keeps the occurrences it has left. False when the rule has ended before the window.
bool skipPeriodsBefore(icalrecurrencetype &rule, icaltimetype &start, const icaltimetype &from, qint64 margin)
{
    if (rule.interval <= 0 || !hasNoByParts(rule) || !dateExists(start))
        return true;
    qint64 periods = periodsBefore(rule, start, from, margin);
    if (periods <= 0)
        return true;
    // The periods of one that misses dates are counted one by one: arithmetic alone, at most one
    // per month of the years skipped.
    const bool missesDates = mayMissDates(rule, start);
    qint64 skipped = periods;
    if (missesDates) {
        skipped = 0;
        for (qint64 period = 0; period < periods; ++period)
            skipped += dateExists(advanced(start, rule, period)) ? 1 : 0;
    }
    if (rule.count > 0 && skipped >= rule.count)
        return false;
    // The new start must be an occurrence of its own.
    while (missesDates && !dateExists(advanced(start, rule, periods)))
        ++periods;
    start = advanced(start, rule, periods);
    if (rule.count > 0)
        rule.count -= int(skipped);
    return true;
}

// A COUNT turned into the UNTIL of its last occurrence, where plain arithmetic finds it: a rule
// without BY parts on a date every period has, ending within reach. An iterator can then start
// near the window.
void countAsUntil(icalrecurrencetype &rule, const icaltimetype &start)
{
    if (rule.count <= 0 || rule.interval <= 0 || !hasNoByParts(rule))
        return;
    const qint64 periods = qint64(rule.count - 1) * rule.interval;
    qint64 days = 0;
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        days = periods;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        days = periods * 7;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        if (start.day > 28)
            return;
        days = periods * 31;
        break;
    case ICAL_YEARLY_RECURRENCE:
        if (start.month == 2 && start.day == 29)
            return;
        days = periods * 366;
        break;
    default:
        days = periods / rule.interval * secondsPerStep(rule) / 86400;
        break;
    }
    constexpr qint64 daysWithinReach = 1000 * 366;
    if (days > daysWithinReach)
        return;
    rule.until = advanced(start, rule, rule.count - 1);
    rule.count = 0;
}

struct RecurIteratorDeleter {
    void operator()(icalrecur_iterator *iterator) const { icalrecur_iterator_free(iterator); }
};
using RecurIterator = std::unique_ptr<icalrecur_iterator, RecurIteratorDeleter>;

bool filtersDays(const icalrecurrencetype &rule)
{
    for (const short *part : { rule.by_day, rule.by_month_day, rule.by_year_day, rule.by_week_no, rule.by_month }) {
        if (part[0] != ICAL_RECURRENCE_ARRAY_MAX)
            return true;
    }
    return false;
}

// The first day from `from` on that a rule's day filters let through; none when no day ever does.
// This libical searches a rule in hours, minutes or seconds one period at a time, for ever when
// no day matches, so the days are looked for on their own first, as a yearly rule.
std::optional<icaltimetype> firstDayOf(const icalrecurrencetype &rule, icaltimetype start, icaltimetype from)
{
    icalrecurrencetype days = rule;
    days.freq = ICAL_YEARLY_RECURRENCE;
    days.interval = 1;
    days.count = 0;
    for (short *part : { days.by_second, days.by_minute, days.by_hour, days.by_set_pos })
        part[0] = ICAL_RECURRENCE_ARRAY_MAX;
    if (days.by_day[0] == ICAL_RECURRENCE_ARRAY_MAX && days.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX
        && days.by_year_day[0] == ICAL_RECURRENCE_ARRAY_MAX && days.by_week_no[0] == ICAL_RECURRENCE_ARRAY_MAX) {
        for (short day = 1; day <= 31; ++day)
            days.by_month_day[day - 1] = day;
        days.by_month_day[31] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    start.hour = start.minute = start.second = 0;
    from.hour = from.minute = from.second = 0;
    const RecurIterator iterator(icalrecur_iterator_new(days, start));
    if (!iterator)
        return std::nullopt;
    if (icaltime_compare(from, start) > 0)
        (void)icalrecur_iterator_set_start(iterator.get(), from);
    const icaltimetype first = icalrecur_iterator_next(iterator.get());
    return icaltime_is_null_time(first) ? std::nullopt : std::optional(first);
}

// An iterator over a rule's wall-clock times that yields every occurrence in [from, to], started
// near `from` where that is sound; none when the rule has nothing there. A rule in days or longer
// starts at `from` unless it counts its occurrences. A rule in hours, minutes or seconds starts
// at one of its periods well before `from`, or before its first matching day, as if the series
// began there: this libical does not keep such rules to their interval when told where to start,
// and never yields a start its rule refuses.
RecurIterator iteratorFrom(const icalrecurrencetype &rule, const icaltimetype &start, const icaltimetype &from,
                           const icaltimetype &to, bool clocksMayChange)
{
    const qint64 step = secondsPerStep(rule);
    if (step <= 0) {
        RecurIterator iterator(icalrecur_iterator_new(rule, start));
        if (iterator && rule.count <= 0 && icaltime_compare(from, start) > 0)
            (void)icalrecur_iterator_set_start(iterator.get(), from);
        return iterator;
    }
    // A counted rule must count from its start, but nothing comes before its first matching day.
    icaltimetype near = rule.count > 0 ? start : from;
    if (filtersDays(rule)) {
        const std::optional<icaltimetype> day = firstDayOf(rule, start, near);
        if (!day || icaltime_compare(*day, to) > 0)
            return {};
        if (icaltime_compare(*day, near) > 0)
            near = *day;
    }
    const qint64 periods = (naiveSeconds(near) - naiveSeconds(start) - clockChangeMargin(clocksMayChange)) / step;
    return RecurIterator(icalrecur_iterator_new(rule, periods > 0 ? advanced(start, rule, periods) : start));
}

// Series

struct SeriesOccurrence {
    icaltimetype time; // in the series' own notation
    std::optional<QDateTime> end; // an extra date given as a period keeps its own end
};
using OccurrenceStarts = std::map<qint64, SeriesOccurrence>;

// Collects the starts of one series between two instants, within the series' share of the read.
class StartCollector {
public:
    StartCollector(const icaltimetype &start, const Calendar &calendar, SeriesAllowance &allowance)
        : m_start(start)
        , m_calendar(calendar)
        , m_allowance(allowance)
    {
    }

    // The instants the next starts are collected between, both included.
    void setWindow(const QDateTime &from, const QDateTime &to)
    {
        m_from = from;
        m_to = to;
    }
    void addRule(icalrecurrencetype rule);
    void addDate(const icaltimetype &time, const std::optional<QDateTime> &end);
    void exclude(const icaltimetype &excluded);
    // Whether the series' share is full, so that later starts were left out.
    [[nodiscard]] bool isFull() const { return m_isFull; }
    void clear()
    {
        m_starts.clear();
        m_isFull = false;
    }

    [[nodiscard]] OccurrenceStarts take() { return std::move(m_starts); }

private:
    // The instant written the series' way, floating for the iterator.
    [[nodiscard]] icaltimetype wallTime(const QDateTime &instant) const;
    // False once the series has no room for another occurrence.
    [[nodiscard]] bool hasRoom();

    icaltimetype m_start;
    QDateTime m_from;
    QDateTime m_to;
    const Calendar &m_calendar;
    SeriesAllowance &m_allowance;
    OccurrenceStarts m_starts;
    bool m_isFull = false;
};

icaltimetype StartCollector::wallTime(const QDateTime &instant) const
{
    icaltimetype wall = timeLike(instant, m_start, m_calendar);
    wall.zone = nullptr;
    return wall;
}

bool StartCollector::hasRoom()
{
    if (qsizetype(m_starts.size()) < m_allowance.occurrencesLeft())
        return true;
    m_isFull = true;
    m_allowance.noteCut();
    return false;
}

void StartCollector::addRule(icalrecurrencetype rule)
{
    // The rule runs on wall-clock times, so a change of the clocks moves only the occurrences
    // it touches; each is then read in the series' zone.
    icaltimetype start = m_start;
    start.zone = nullptr;
    if (!icaltime_is_null_time(rule.until) && !m_start.is_date) {
        const bool untilIsWritten = !icaltime_is_utc(rule.until) && !rule.until.zone;
        if (!untilIsWritten && !rule.until.is_date)
            rule.until = wallTime(instantOf(rule.until, m_calendar));
        rule.until.zone = nullptr;
    }
    const auto wall = [this](const QDateTime &instant) {
        return m_start.is_date ? timeLike(instant, m_start, m_calendar) : wallTime(instant);
    };
    const icaltimetype from = wall(m_from);
    const bool clocksMayChange = !icaltime_is_utc(m_start);
    if (!skipPeriodsBefore(rule, start, from, clockChangeMargin(clocksMayChange)))
        return;
    countAsUntil(rule, start);
    const RecurIterator iterator = iteratorFrom(rule, start, from, wall(m_to), clocksMayChange);
    if (!iterator)
        return;
    // A rule with BY parts that counts its occurrences is walked from its start; what comes a day
    // or more before the window is passed over without reading it in its zone.
    const qint64 wellBefore = naiveSeconds(from) - 86400;
    while (m_allowance.takeStep()) {
        icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next))
            break;
        if (naiveSeconds(next) < wellBefore)
            continue;
        next.zone = m_start.zone;
        next.is_date = m_start.is_date;
        const QDateTime instant = instantOf(next, m_calendar);
        if (instant > m_to)
            break;
        if (instant < m_from)
            continue;
        if (!hasRoom())
            break;
        m_starts.try_emplace(instant.toSecsSinceEpoch(), SeriesOccurrence { next, std::nullopt });
    }
}

void StartCollector::addDate(const icaltimetype &time, const std::optional<QDateTime> &end)
{
    const QDateTime instant = instantOf(time, m_calendar);
    if (instant > m_to || std::max(instant, end.value_or(instant)) < m_from || !m_allowance.takeStep() || !hasRoom())
        return;
    // A date written in another zone is kept the series' way, so its recurrence id is the series'.
    const bool sameNotation = time.is_date == m_start.is_date && time.zone == m_start.zone;
    m_starts.try_emplace(instant.toSecsSinceEpoch(),
                         SeriesOccurrence { sameNotation ? time : timeLike(instant, m_start, m_calendar), end });
}

void StartCollector::exclude(const icaltimetype &excluded)
{
    if (excluded.is_date && !m_start.is_date) {
        // A date excludes the occurrences on that day in the series' own zone.
        std::erase_if(m_starts, [&excluded](const auto &entry) {
            const icaltimetype &time = entry.second.time;
            return time.year == excluded.year && time.month == excluded.month && time.day == excluded.day;
        });
    } else {
        m_starts.erase(instantOf(excluded, m_calendar).toSecsSinceEpoch());
    }
}

// The parts of [from, to] by their distance from the focus, nearest first: a day after it, a day
// before it, then twice as far each way, and so on.
QList<std::pair<QDateTime, QDateTime>> partsNearest(const QDateTime &from, const QDateTime &to, const QDateTime &focus)
{
    const QDateTime centre = std::clamp(focus.isValid() ? focus : from, from, to);
    QList<std::pair<QDateTime, QDateTime>> parts;
    QDateTime after = centre;
    QDateTime before = centre;
    for (qint64 reach = 86400; after < to || before > from; reach *= 2) {
        if (after < to) {
            const QDateTime next = std::min(to, centre.addSecs(reach));
            parts.append({ after, next });
            after = next;
        }
        if (before > from) {
            const QDateTime next = std::max(from, centre.addSecs(-reach));
            parts.append({ next, before });
            before = next;
        }
    }
    return parts;
}

void addStartsOf(icalcomponent *master, const icaltimetype &start, StartCollector &starts, const Calendar &calendar)
{
    starts.addDate(start, std::nullopt);
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); p && !starts.isFull();
         p = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY))
        starts.addRule(icalproperty_get_rrule(p));
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY); p && !starts.isFull();
         p = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype rdate = icalproperty_get_rdate(p);
        if (!icaltime_is_null_time(rdate.time)) {
            starts.addDate(zoned(rdate.time, p, master), std::nullopt);
            continue;
        }
        const icaltimetype periodStart = zoned(rdate.period.start, p, master);
        if (icaltime_is_null_time(periodStart))
            continue;
        QDateTime end;
        if (!icaltime_is_null_time(rdate.period.end)) {
            end = instantOf(zoned(rdate.period.end, p, master), calendar);
        } else {
            const Length length = lengthOf(rdate.period.duration);
            icaltimetype endTime = periodStart;
            icaltime_adjust(&endTime, int(length.days), 0, 0, 0);
            end = instantOf(endTime, calendar).addSecs(length.seconds);
        }
        starts.addDate(periodStart, std::max(end, instantOf(periodStart, calendar)));
    }
}

// Where the starts of a series are looked for in its window: the whole window at once, or part by
// part outward from the focus when the series is known to hold more than its share.
struct StartSearch {
    QDateTime focus;
    bool nearestFirst = false;
};

// The starts of a series in [from, to]. A series with more than its share keeps those nearest the
// focus: the window is then taken again, part by part outward from the focus.
OccurrenceStarts collectStarts(icalcomponent *master, const QDateTime &from, const QDateTime &to,
                               const StartSearch &search, const Calendar &calendar, SeriesAllowance &allowance)
{
    const icaltimetype start = *timeProperty(master, ICAL_DTSTART_PROPERTY);
    StartCollector starts(start, calendar, allowance);
    starts.setWindow(from, to);
    if (!search.nearestFirst)
        addStartsOf(master, start, starts, calendar);
    if (search.nearestFirst || starts.isFull()) {
        starts.clear();
        for (const auto &[partFrom, partTo] : partsNearest(from, to, search.focus)) {
            starts.setWindow(partFrom, partTo);
            addStartsOf(master, start, starts, calendar);
            if (starts.isFull())
                break;
        }
    }
    for (icalproperty *p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY))
        starts.exclude(zoned(icalproperty_get_exdate(p), p, master));
    return starts.take();
}

bool isAllDay(icalcomponent *master)
{
    const auto start = master ? timeProperty(master, ICAL_DTSTART_PROPERTY) : std::nullopt;
    return start && start->is_date;
}

// An event component's texts and times, read once and shared by all of its occurrences.
struct EventFields {
    icalcomponent *event;
    EventTimes times;
    QString title;
    QString location;
    QString notes;
    QDateTime modified;
};

EventFields fieldsOf(icalcomponent *event, const icaltimetype &start, const Calendar &calendar,
                     const std::optional<Length> &fallbackLength, const QDateTime &fallbackModified)
{
    return { event,
             timesOf(event, start, calendar, fallbackLength),
             TextBounds::name(QString::fromUtf8(icalcomponent_get_summary(event))),
             TextBounds::name(QString::fromUtf8(icalcomponent_get_location(event))),
             TextBounds::note(QString::fromUtf8(icalcomponent_get_description(event))),
             stampOf(event, calendar, fallbackModified) };
}

// An override that applies to its occurrence and every later one: how far it moves them, in the
// series' wall-clock time, and what they become.
struct LaterOverride {
    qint64 occurrence;
    qint64 shift;
    EventFields fields;
};

// The overrides of a series that apply to later occurrences too, by the occurrence they start at.
std::vector<LaterOverride> laterOverridesOf(const Series &series, const icaltimetype &start, const Length &seriesLength,
                                            const Calendar &calendar, const QDateTime &fallbackModified)
{
    std::vector<LaterOverride> later;
    for (icalcomponent *exception : series.overrides) {
        const auto rid = recurrenceIdOf(exception, series.master, calendar);
        if (!rid || !appliesToLaterOccurrences(exception))
            continue;
        const icaltimetype moved = *timeProperty(exception, ICAL_DTSTART_PROPERTY);
        const QDateTime ridInstant = QDateTime::fromSecsSinceEpoch(*rid, Qt::UTC);
        const qint64 shift = naiveSeconds(timeLike(instantOf(moved, calendar), start, calendar))
            - naiveSeconds(timeLike(ridInstant, start, calendar));
        later.push_back({ *rid, shift, fieldsOf(exception, moved, calendar, seriesLength, fallbackModified) });
    }
    std::sort(later.begin(), later.end(), [](const auto &a, const auto &b) { return a.occurrence < b.occurrence; });
    return later;
}
} // namespace

icalproperty *propertyNamed(icalcomponent *component, const char *name)
{
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        if (qstricmp(icalproperty_get_property_name(p), name) == 0)
            return p;
    }
    return nullptr;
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
    if (time.is_date)
        return calendar.startOfDay(QDate(time.year, time.month, time.day));
    if (icaltime_is_utc(time))
        return QDateTime::fromSecsSinceEpoch(naiveSeconds(time), Qt::UTC);
    const qint64 seconds = time.zone ? secondsOfWallTime(time, const_cast<icaltimezone *>(time.zone))
                                     : secondsOfWallTime(time, calendar.timeZone());
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

icaltimetype timeLike(const QDateTime &instant, const icaltimetype &like, const Calendar &calendar)
{
    if (like.is_date) {
        const QDate day = calendar.dateOf(instant);
        icaltimetype date = icaltime_null_date();
        date.year = day.year();
        date.month = day.month();
        date.day = day.day();
        return date;
    }
    if (icaltime_is_utc(like))
        return icaltime_from_timet_with_zone(instant.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    if (like.zone) {
        // This libical converts the wall-clock time but leaves the result marked as UTC.
        icaltimetype zoned = icaltime_from_timet_with_zone(instant.toSecsSinceEpoch(), 0, like.zone);
        zoned.zone = like.zone;
        return zoned;
    }
    const QDateTime local = calendar.toLocal(instant);
    icaltimetype floating = icaltime_null_time();
    floating.year = local.date().year();
    floating.month = local.date().month();
    floating.day = local.date().day();
    floating.hour = local.time().hour();
    floating.minute = local.time().minute();
    floating.second = local.time().second();
    return floating;
}

QList<std::pair<QByteArray, Series>> seriesOf(const QList<icalcomponent *> &events)
{
    QList<std::pair<QByteArray, Series>> all;
    QHash<QByteArray, qsizetype> index;
    for (icalcomponent *event : events) {
        const QByteArray uid(icalcomponent_get_uid(event));
        qsizetype at = index.value(uid, -1);
        if (at < 0) {
            at = all.size();
            index.insert(uid, at);
            all.append({ uid, {} });
        }
        Series &series = all[at].second;
        if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY))
            series.overrides.append(event);
        else
            series.master = event;
    }
    return all;
}

std::optional<icaltimetype> seriesStartAt(icalcomponent *master, const QDateTime &occurrence, const Calendar &calendar)
{
    SeriesAllowance allowance(ExpansionBudget::maxOccurrencesPerSeries, ExpansionBudget::maxSteps);
    // A start the clocks skip lies later than its wall-clock time says: the rule is walked from
    // before the gap, and the start is found by the instant it was moved to.
    const bool clocksMayChange = !icaltime_is_utc(*timeProperty(master, ICAL_DTSTART_PROPERTY));
    const OccurrenceStarts starts = collectStarts(master, occurrence.addSecs(-clockChangeMargin(clocksMayChange)),
                                                  occurrence, {}, calendar, allowance);
    const auto found = starts.find(occurrence.toSecsSinceEpoch());
    if (found == starts.end())
        return std::nullopt;
    return found->second.time;
}

std::optional<qint64> recurrenceIdOf(icalcomponent *event, icalcomponent *master, const Calendar &calendar)
{
    const auto rid = timeProperty(event, ICAL_RECURRENCEID_PROPERTY);
    if (!rid)
        return std::nullopt;
    if (rid->is_date || !isAllDay(master))
        return instantOf(*rid, calendar).toSecsSinceEpoch();
    // An all-day series' occurrence written as a date-time means its day. A time in UTC is the
    // midnight of the zone it was written in, which lies within half a day of UTC's midnight.
    QDate day(rid->year, rid->month, rid->day);
    if (icaltime_is_utc(*rid))
        day = QDateTime(day, QTime(rid->hour, rid->minute, rid->second), Qt::UTC).addSecs(12 * 3600).date();
    return calendar.startOfDay(day).toSecsSinceEpoch();
}

OccurrenceSpan occurrenceSpan(icalcomponent *event, icalcomponent *master, const icaltimetype &start,
                              const Calendar &calendar)
{
    std::optional<Length> fallback;
    if (master && master != event)
        fallback = timesOf(master, *timeProperty(master, ICAL_DTSTART_PROPERTY), calendar, std::nullopt).length;
    const EventTimes times = timesOf(event, *timeProperty(event, ICAL_DTSTART_PROPERTY), calendar, fallback);
    const Span span = spanOf(start, instantOf(start, calendar), times, calendar);
    return { span.start, span.end };
}

QList<LocalOccurrence> expandOccurrences(const QList<icalcomponent *> &events, const QDateTime &from,
                                         const QDateTime &to, const Calendar &calendar, const QString &calendarID,
                                         const QDateTime &fallbackModified, ExpansionBudget &budget)
{
    QList<LocalOccurrence> result;
    for (const auto &[uid, series] : seriesOf(events)) {
        if (!budget.covers(uid))
            continue;
        SeriesAllowance allowance = budget.allowance();
        const QString eventID = eventIDOfUid(uid);
        LocalRepeat repeat = LocalRepeat::None;
        int interval = 1;
        std::optional<Length> seriesLength;
        std::multimap<QDateTime, LocalOccurrence> found;
        const auto keep = [&](const EventFields &fields, const Span &span, const QDateTime &occurrenceStart) {
            if (span.start > to || span.end < from || !allowance.takeOccurrence())
                return;
            found.emplace(span.start,
                          LocalOccurrence { eventID, occurrenceStart, calendarID, fields.title, span.start, span.end,
                                            fields.times.isAllDay, fields.location, fields.notes, repeat, interval,
                                            fields.modified });
        };

        QSet<qint64> overridden;
        for (icalcomponent *exception : series.overrides) {
            if (const auto rid = recurrenceIdOf(exception, series.master, calendar))
                overridden.insert(*rid);
        }
        if (series.master) {
            if (icalproperty *rule = icalcomponent_get_first_property(series.master, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rrule = icalproperty_get_rrule(rule);
                repeat = repeatOf(rrule.freq);
                interval = std::max<int>(1, rrule.interval);
            }
            const icaltimetype start = *timeProperty(series.master, ICAL_DTSTART_PROPERTY);
            const EventFields master = fieldsOf(series.master, start, calendar, std::nullopt, fallbackModified);
            seriesLength = master.times.length;

            const std::vector<LaterOverride> laterOverrides =
                laterOverridesOf(series, start, master.times.length, calendar, fallbackModified);
            qint64 lookBack = lookBackOf(master.times);
            qint64 lookAhead = 0;
            for (const LaterOverride &later : laterOverrides) {
                lookBack = std::max(lookBack, lookBackOf(later.fields.times) + std::max<qint64>(0, later.shift));
                lookAhead = std::max(lookAhead, -later.shift);
            }
            for (const auto &[seconds, occurrence] :
                 collectStarts(series.master, from.addSecs(-lookBack), to.addSecs(lookAhead),
                               { budget.focus(), budget.isSecondPass() }, calendar, allowance)) {
                if (overridden.contains(seconds))
                    continue;
                const QDateTime instant = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
                const qint64 at = seconds; // clang of this Debian captures no structured binding
                const auto applying = std::find_if(laterOverrides.rbegin(), laterOverrides.rend(),
                                                   [at](const auto &o) { return o.occurrence < at; });
                if (applying != laterOverrides.rend()) {
                    if (isCancelled(applying->fields.event))
                        continue;
                    icaltimetype moved = occurrence.time;
                    icaltime_adjust(&moved, int(applying->shift / 86400), 0, 0,
                                    moved.is_date ? 0 : int(applying->shift % 86400));
                    keep(applying->fields, spanOf(moved, instantOf(moved, calendar), applying->fields.times, calendar),
                         instant);
                    continue;
                }
                Span span = spanOf(occurrence.time, instant, master.times, calendar);
                if (occurrence.end)
                    span.end = *occurrence.end;
                keep(master, span, instant);
            }
        }
        for (icalcomponent *exception : series.overrides) {
            const auto rid = recurrenceIdOf(exception, series.master, calendar);
            if (!rid || isCancelled(exception))
                continue;
            const icaltimetype start = *timeProperty(exception, ICAL_DTSTART_PROPERTY);
            const EventFields fields = fieldsOf(exception, start, calendar, seriesLength, fallbackModified);
            keep(fields, spanOf(start, instantOf(start, calendar), fields.times, calendar),
                 QDateTime::fromSecsSinceEpoch(*rid, Qt::UTC));
        }
        budget.spend(uid, allowance);
        for (auto &entry : found)
            result.append(std::move(entry.second));
    }
    return result;
}
