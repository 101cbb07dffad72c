/*
 * Converts between dates and year offsets by the current calendar's own dates. The caller passes
 * in now, so calls given the same now count from the same year.
 */
#include "app/calendar/calendaryears.h"

#include "platform/calendar.h"

#include <algorithm>

namespace CalendarYears {

namespace {
QDateTime startOfCalendarYear(const Calendar &calendar, const QDateTime &instant)
{
    const QDate date = calendar.dateOf(instant);
    const QDateTime start = calendar.startOfDay(QDate(date.year(), 1, 1));
    // An instant whose year has no valid start stands for itself.
    return start.isValid() ? start : instant;
}
} // namespace

QDateTime yearDate(int offset, const QDateTime &now)
{
    const Calendar calendar = Calendar::current();
    const QDateTime start = startOfCalendarYear(calendar, now);
    const QDateTime year = calendar.addYears(start, offset);
    return year.isValid() ? year : start;
}

int offsetOf(const QDateTime &date, const QDateTime &now)
{
    if (!date.isValid() || !now.isValid())
        return 0;
    const Calendar calendar = Calendar::current();
    // Calendar years count, not elapsed time: 31 December 2025 seen from 1 January 2026 is -1. A
    // date in 2050 gives 24, clamped to 10.
    const int years = calendar.dateOf(date).year() - calendar.dateOf(now).year();
    return std::clamp(years, -maximumOffset, maximumOffset);
}

QList<QDateTime> monthsOf(const QDateTime &yearAnchor)
{
    const Calendar calendar = Calendar::current();
    const QDateTime start = startOfCalendarYear(calendar, yearAnchor);
    QList<QDateTime> months;
    for (int month = 0; month < 12; ++month) {
        // Counted from January each time; a month without a valid start is left out, which
        // shortens the list.
        const QDateTime first = calendar.addMonths(start, month);
        if (first.isValid())
            months.append(first);
    }
    return months;
}

} // namespace CalendarYears
