#include "platform/datedetection/wallclocktime.h"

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
    return isRepresentable(calendar, day) ? calendar.instant(day, time) : QDateTime();
}

} // namespace WallClockTime
