/*
 * Finds when a request fires by trying calendar days in turn, from the day that holds the given
 * instant, until the wanted local time lies after it.
 */
#include "platform/notifications/notificationschedule.h"

namespace {
bool isValid(const RepeatingTime &time)
{
    return time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60
        && (!time.weekday || (*time.weekday >= 1 && *time.weekday <= 7));
}
} // namespace

std::optional<QDateTime> NotificationSchedule::nextMatch(const RepeatingTime &time, const QDateTime &after,
                                                         const Calendar &calendar)
{
    if (!isValid(time))
        return std::nullopt;
    const QDate start = calendar.dateOf(after);
    // Eight days reach the same weekday a week on, even when today's match has passed.
    for (int day = 0; day <= 8; ++day) {
        const QDate date = start.addDays(day);
        if (time.weekday && Calendar::weekday(date) != *time.weekday)
            continue;
        const QDateTime instant = calendar.instant(date, QTime(time.hour, time.minute));
        // Strictly later, so that passing in the last firing moves on: Monday 09:00 with a weekly
        // Monday 09:00 fails at day 0 and matches at day 7.
        if (instant > after)
            return instant;
    }
    return std::nullopt;
}

std::optional<QDateTime> NotificationSchedule::firstFireDate(const NotificationRequest &request, const QDateTime &now,
                                                             const Calendar &calendar)
{
    // Repeats come first, so a fire date set beside them is ignored.
    if (request.repeats)
        return nextMatch(*request.repeats, now, calendar);
    // A date already past is returned unchanged.
    return request.fireDate.value_or(now);
}
