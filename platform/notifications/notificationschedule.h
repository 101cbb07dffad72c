#pragma once

#include "platform/calendar.h"
#include "platform/notifications/notificationrequest.h"

#include <QDateTime>
#include <optional>

// When pending requests fire, in local time. A repeating time that a clock change skips fires at
// the first instant after the gap; one that a clock change repeats fires once, the first time.
namespace NotificationSchedule {
// The first instant strictly after `after` whose local time (and weekday, when given) matches;
// none for a time that can't exist (hour, minute or weekday out of range).
[[nodiscard]] std::optional<QDateTime> nextMatch(const RepeatingTime &time, const QDateTime &after,
                                                 const Calendar &calendar);
// When a request added at `now` fires first: its date, the next match of its repeating time, or
// `now` for a request without either.
[[nodiscard]] std::optional<QDateTime> firstFireDate(const NotificationRequest &request, const QDateTime &now,
                                                     const Calendar &calendar);
} // namespace NotificationSchedule
