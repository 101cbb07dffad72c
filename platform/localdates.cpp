/*
 * Turns instants into calendar days by adding the zone's offset to the UTC milliseconds and
 * dividing by the length of a day. dateOf() goes through julianDayOf(), which takes the offset
 * from periodAt(). That method searches the sorted m_periods first and asks the time zone just for
 * instants no remembered period covers, so the cache grows even through const calls.
 */
#include "platform/localdates.h"

#include <algorithm>
#include <limits>

namespace {
constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 julianDayOfEpoch = 2'440'588;

qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    // Division in C++ rounds toward zero, which would put instants before 1970 on the wrong day:
    // -1 / 86400000 is 0 with a remainder, so the result becomes -1, the day before the epoch.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}
} // namespace

LocalDates::LocalDates(const Calendar &calendar)
    : m_zone(calendar.timeZone())
{
}

QDate LocalDates::dateOf(const QDateTime &instant) const
{
    if (!instant.isValid())
        return {};
    return QDate::fromJulianDay(julianDayOf(instant));
}

qint64 LocalDates::julianDayOf(const QDateTime &instant) const
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    return floorDiv(msecs + periodAt(msecs).offsetMs, msecsPerDay) + julianDayOfEpoch;
}

const LocalDates::Period &LocalDates::periodAt(qint64 msecs) const
{
    auto after = std::upper_bound(m_periods.begin(), m_periods.end(), msecs,
                                  [](qint64 value, const Period &period) { return value < period.fromMs; });
    // The last period starting at or before the instant is the one candidate; it may still end too
    // early, because gaps between remembered periods are normal.
    if (after != m_periods.begin() && msecs < std::prev(after)->toMs)
        return *std::prev(after);

    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
    Period period { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                    qint64(m_zone.offsetFromUtc(instant)) * 1000 };
    if (m_zone.hasTransitions()) {
        // previousTransition() looks strictly before its argument, so the extra millisecond lets a
        // transition exactly at the instant begin its period.
        const QTimeZone::OffsetData previous = m_zone.previousTransition(instant.addMSecs(1));
        const QTimeZone::OffsetData next = m_zone.nextTransition(instant);
        if (previous.atUtc.isValid())
            period.fromMs = previous.atUtc.toMSecsSinceEpoch();
        if (next.atUtc.isValid())
            period.toMs = next.atUtc.toMSecsSinceEpoch();
        // A period that doesn't hold the instant (odd zone data) is only good for this instant.
        if (period.fromMs > msecs || period.toMs <= msecs) {
            period.fromMs = msecs;
            period.toMs = msecs + 1;
        }
    }
    // Periods found before may overlap this one at its edges when the zone data is odd; keep
    // only this one's stretch free of them.
    after = std::upper_bound(m_periods.begin(), m_periods.end(), msecs,
                             [](qint64 value, const Period &p) { return value < p.fromMs; });
    if (after != m_periods.end())
        period.toMs = std::min(period.toMs, after->fromMs);
    if (after != m_periods.begin())
        period.fromMs = std::max(period.fromMs, std::prev(after)->toMs);
    // Inserting at the search position keeps the list sorted. The reference holds until the next
    // insertion, so callers should read the offset at once.
    return *m_periods.insert(after, period);
}
