#pragma once

#include "platform/calendar.h"

#include <QDateTime>
#include <QString>

// The due label that every view shows, and the locale's date and time forms it is made of. Week
// and month starts and the end of a day are the calendar's own (Calendar::startOfWeek,
// startOfMonth, endOfDay).
namespace DateHelpers {
// The locale's long date without the weekday and with the month abbreviated: "Mar 5, 2026".
[[nodiscard]] QString mediumDate(QDate date, const QLocale &locale);
// The locale's short time without seconds, which some locales (C among them) include.
[[nodiscard]] QString shortTime(QTime time, const QLocale &locale);

// "Today", "Tomorrow", "Yesterday", "Thu, Mar 5" or "Mar 5, 2027", with ", 9:30 AM" when asked.
[[nodiscard]] QString taskDueLabel(const QDateTime &date, bool withTime,
                                   const Calendar &calendar = Calendar::current());
} // namespace DateHelpers
