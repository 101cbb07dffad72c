#include "platform/datedetection/wallclocktime.h"

#include <QTimeZone>

namespace WallClockTime {

bool isRepresentable(const Calendar &calendar, QDate day)
{
    if (!day.isValid())
        return false;
    // A calendar's zone is always valid, and in a valid zone every day well inside QDateTime's
    // range has a start; only days near its far edges need the costly zone lookup.
    constexpr int surelyHeldYears = 1'000'000;
    if (day.year() >= -surelyHeldYears && day.year() <= surelyHeldYears)
        return true;
    return calendar.startOfDay(day).isValid();
}

QDateTime firstInstant(const Calendar &calendar, QDate day, QTime time)
{
    if (!isRepresentable(calendar, day))
        return {};
    const QDateTime instant = calendar.instant(day, time);
    if (!instant.isValid())
        return instant;

    // Qt resolves a repeated wall-clock time to its later occurrence; step back over the
    // repeated stretch when the same wall-clock time also stood before the last transition.
    const QTimeZone zone = calendar.timeZone();
    const QTimeZone::OffsetData transition = zone.previousTransition(instant.addSecs(1));
    if (!transition.atUtc.isValid())
        return instant;
    const int repeatedSeconds = zone.offsetFromUtc(transition.atUtc.addSecs(-1)) - transition.offsetFromUtc;
    if (repeatedSeconds <= 0)
        return instant;
    const QDateTime earlier = instant.addSecs(-repeatedSeconds);
    if (earlier >= transition.atUtc)
        return instant;
    const QDateTime earlierLocal = calendar.toLocal(earlier);
    const QDateTime local = calendar.toLocal(instant);
    if (earlierLocal.date() == local.date() && earlierLocal.time() == local.time())
        return earlier;
    return instant;
}

} // namespace WallClockTime
