#include "platform/datedetection/steadyoffset.h"

#include <QTimeZone>
#include <limits>

namespace {
constexpr qint64 msecsPerDay = 86'400'000;
constexpr qint64 julianDayOfEpoch = 2'440'588;
// Farther from a clock change than any zone has ever moved its clocks in one step, so a
// wall-clock time this deep inside the stretch is neither skipped nor repeated.
constexpr qint64 clockChangeMarginMs = 3 * msecsPerDay;
// Days this close to our era convert without overflow and always have a start of day.
constexpr int surelyHeldYears = 1'000'000;

qint64 floorDivision(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

SteadyOffset findStretch(const QTimeZone &zone, qint64 msecs)
{
    constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
    SteadyOffset stretch { -unbounded, unbounded, qint64(zone.offsetFromUtc(instant)) * 1000 };
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData previous = zone.previousTransition(instant.addMSecs(1));
        const QTimeZone::OffsetData next = zone.nextTransition(instant);
        if (previous.atUtc.isValid())
            stretch.fromMs = previous.atUtc.toMSecsSinceEpoch();
        if (next.atUtc.isValid())
            stretch.toMs = next.atUtc.toMSecsSinceEpoch();
        // A stretch that doesn't hold the instant (odd zone data) is only good for the instant.
        if (stretch.fromMs > msecs || stretch.toMs <= msecs) {
            stretch.fromMs = msecs;
            stretch.toMs = msecs + 1;
        }
    }
    return stretch;
}
} // namespace

SteadyOffset SteadyOffset::around(const Calendar &calendar, const QDateTime &instant)
{
    struct Kept {
        QTimeZone zone;
        SteadyOffset stretch;
    };
    thread_local std::optional<Kept> kept;
    const QTimeZone zone = calendar.timeZone();
    const qint64 msecs = instant.toMSecsSinceEpoch();
    if (!kept || kept->zone != zone || msecs < kept->stretch.fromMs || msecs >= kept->stretch.toMs)
        kept.emplace(Kept { zone, findStretch(zone, msecs) });
    return kept->stretch;
}

std::optional<QDate> SteadyOffset::dateOf(const QDateTime &instant) const
{
    const qint64 msecs = instant.toMSecsSinceEpoch();
    if (!instant.isValid() || msecs < fromMs || msecs >= toMs)
        return std::nullopt;
    return QDate::fromJulianDay(floorDivision(msecs + offsetMs, msecsPerDay) + julianDayOfEpoch);
}

std::optional<QDateTime> SteadyOffset::firstInstant(QDate day, QTime time) const
{
    if (!day.isValid() || !time.isValid() || day.year() < -surelyHeldYears || day.year() > surelyHeldYears)
        return std::nullopt;
    const qint64 msecs = (day.toJulianDay() - julianDayOfEpoch) * msecsPerDay + time.msecsSinceStartOfDay() - offsetMs;
    if (msecs - clockChangeMarginMs < fromMs || msecs + clockChangeMarginMs >= toMs)
        return std::nullopt;
    // In UTC, as the calendar gives its instants.
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}
