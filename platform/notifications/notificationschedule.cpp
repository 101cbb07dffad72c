#include "platform/notifications/notificationschedule.h"

namespace {
bool isValid(const RepeatingTime &time)
{
    return time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60
        && (!time.weekday || (*time.weekday >= 1 && *time.weekday <= 7));
}

// The first instant of a local date and time: after a fall-back the earlier of the two.
QDateTime firstInstant(const Calendar &calendar, QDate date, QTime time)
{
    const QDateTime instant = calendar.instant(date, time);
    const QTimeZone zone = calendar.timeZone();
    const int shift = zone.offsetFromUtc(instant.addSecs(-12 * 3600)) - zone.offsetFromUtc(instant);
    if (shift > 0) {
        const QDateTime earlier = instant.addSecs(-shift);
        const QDateTime local = calendar.toLocal(earlier);
        if (local.date() == date && local.time() == time)
            return earlier;
    }
    return instant;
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
        const QDateTime instant = firstInstant(calendar, date, QTime(time.hour, time.minute));
        if (instant > after)
            return instant;
    }
    return std::nullopt;
}

std::optional<QDateTime> NotificationSchedule::firstFireDate(const NotificationRequest &request, const QDateTime &now,
                                                             const Calendar &calendar)
{
    if (request.repeats)
        return nextMatch(*request.repeats, now, calendar);
    return request.fireDate.value_or(now);
}
