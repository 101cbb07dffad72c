#include "platform/calendar.h"

#include "platform/clock.h"
#include "platform/serviceslot.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>

namespace {
Calendar::Source &installedSource()
{
    static Calendar::Source source;
    return source;
}

// QDateTime holds instants within about 292 million years of 1970; a step that lands further
// has no instant, and QDate would count it in int arithmetic that overflows.
bool isYearOfAnInstant(qint64 year)
{
    constexpr qint64 lastYear = 292'000'000;
    return year >= -lastYear && year <= lastYear;
}
} // namespace

Calendar::Calendar(const QTimeZone &timeZone, int firstWeekday, const QLocale &locale)
    : m_timeZone(timeZone.isValid() ? timeZone : QTimeZone::utc())
    , m_firstWeekday(firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1)
    , m_locale(locale)
{
}

Calendar Calendar::current()
{
    const Source &source = installedSource();
    if (!source)
        ServiceWiring::missing("Calendar");
    return source();
}

Calendar::Source Calendar::setSource(Source source)
{
    return std::exchange(installedSource(), std::move(source));
}

Calendar Calendar::system()
{
    // Asking the system for its zone costs microseconds, and views ask per row; the answer is
    // kept for a second, so a change of zone shows within a second.
    static std::mutex mutex;
    static std::optional<Calendar> cached;
    static std::chrono::steady_clock::time_point checkedAt;
    const std::lock_guard lock(mutex);
    const auto now = std::chrono::steady_clock::now();
    const QLocale locale;
    if (!cached || cached->m_locale != locale || now - checkedAt > std::chrono::seconds(1)) {
        const QTimeZone zone = QTimeZone::systemTimeZone();
        if (!cached || cached->m_locale != locale || cached->m_timeZone != zone)
            cached.emplace(zone, weekdayNumber(locale.firstDayOfWeek()), locale);
        checkedAt = now;
    }
    return *cached;
}

QDateTime Calendar::toLocal(const QDateTime &instant) const
{
    return instant.toTimeZone(m_timeZone);
}

QDate Calendar::dateOf(const QDateTime &instant) const
{
    return toLocal(instant).date();
}

QTime Calendar::timeOf(const QDateTime &instant) const
{
    return toLocal(instant).time();
}

QDateTime Calendar::instant(QDate date, QTime time) const
{
    if (!date.isValid())
        return {};
    const QTime wallTime = time.isValid() ? time : QTime(0, 0);
    QDateTime local(date, wallTime, m_timeZone);
    if (!local.isValid()) {
        // Inside a spring-forward gap: walk forward to the first existing minute.
        for (int minutes = 1; minutes <= 180 && !local.isValid(); ++minutes)
            local = QDateTime(date, wallTime.addSecs(minutes * 60), m_timeZone);
        return local.toUTC();
    }
    // A wall-clock time that a fall-back change repeats means its first occurrence. A change
    // moves the clock back by at most a few hours (half an hour in some zones), so the offset
    // three hours earlier tells how far back the same time stood before it.
    QDateTime found = local.toUTC();
    constexpr qint64 longerThanAnyFallBack = 3 * 3600;
    const int fallBack =
        m_timeZone.offsetFromUtc(found.addSecs(-longerThanAnyFallBack)) - m_timeZone.offsetFromUtc(found);
    if (fallBack > 0) {
        QDateTime earlier = found.addSecs(-fallBack);
        const QDateTime earlierLocal = toLocal(earlier);
        if (earlierLocal.date() == date && earlierLocal.time() == wallTime)
            return earlier;
    }
    return found;
}

QDateTime Calendar::startOfDay(QDate date) const
{
    return date.startOfDay(m_timeZone).toUTC();
}

QDateTime Calendar::startOfDay(const QDateTime &instant) const
{
    return instant.isValid() ? startOfDay(dateOf(instant)) : QDateTime();
}

QDateTime Calendar::endOfDay(const QDateTime &instant) const
{
    if (!instant.isValid())
        return instant;
    return startOfDay(dateOf(instant).addDays(1)).addSecs(-1);
}

bool Calendar::isInToday(const QDateTime &instant) const
{
    return instant.isValid() && dateOf(instant) == dateOf(Clock::now());
}

QDateTime Calendar::withLocalDate(const QDateTime &instant, QDate date) const
{
    if (!date.isValid())
        return {};
    return this->instant(date, timeOf(instant));
}

QDateTime Calendar::addDays(const QDateTime &instant, qint64 days) const
{
    if (!instant.isValid())
        return {};
    return withLocalDate(instant, dateOf(instant).addDays(days));
}

QDateTime Calendar::addWeeks(const QDateTime &instant, qint64 weeks) const
{
    if (weeks > std::numeric_limits<qint64>::max() / 7 || weeks < std::numeric_limits<qint64>::min() / 7)
        return {};
    return addDays(instant, weeks * 7);
}

QDateTime Calendar::addMonths(const QDateTime &instant, qint64 months) const
{
    if (!instant.isValid())
        return {};
    const QDate date = dateOf(instant);
    const qint64 years = months / 12;
    if (!isYearOfAnInstant(date.year() + years))
        return {};
    // QDate walks through the months a year at a time: whole years go in one step from the first
    // of the month, and the day is clamped to the target month once, as one addition would.
    const QDate month = QDate(date.year(), date.month(), 1).addYears(int(years)).addMonths(int(months % 12));
    if (!month.isValid())
        return {};
    return withLocalDate(instant, QDate(month.year(), month.month(), std::min(date.day(), month.daysInMonth())));
}

QDateTime Calendar::addYears(const QDateTime &instant, qint64 years) const
{
    if (!instant.isValid())
        return {};
    const QDate date = dateOf(instant);
    if (!isYearOfAnInstant(date.year() + years))
        return {};
    return withLocalDate(instant, date.addYears(int(years)));
}

bool Calendar::isInRange(QDate date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

int Calendar::weekday(const QDateTime &instant) const
{
    return weekday(dateOf(instant));
}

int Calendar::weekday(QDate date)
{
    return weekdayNumber(Qt::DayOfWeek(date.dayOfWeek()));
}

int Calendar::weekdayNumber(Qt::DayOfWeek day)
{
    return day == Qt::Sunday ? 1 : int(day) + 1;
}

Qt::DayOfWeek Calendar::qtDayOfWeek(int weekdayNumber)
{
    return weekdayNumber == 1 ? Qt::Sunday : Qt::DayOfWeek(weekdayNumber - 1);
}

QDate Calendar::startOfWeek(QDate date) const
{
    const int back = (weekday(date) - m_firstWeekday + 7) % 7;
    return date.addDays(-back);
}

QDateTime Calendar::startOfWeek(const QDateTime &instant) const
{
    return instant.isValid() ? startOfDay(startOfWeek(dateOf(instant))) : QDateTime();
}

QDateTime Calendar::startOfMonth(const QDateTime &instant) const
{
    if (!instant.isValid())
        return {};
    const QDate date = dateOf(instant);
    return startOfDay(QDate(date.year(), date.month(), 1));
}
