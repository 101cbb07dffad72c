#pragma once

#include "platform/calendar.h"

#include <QDateTime>
#include <QString>

// The due label that every view shows, and the locale's date and time forms it is made of, which
// the application and the widget program share. Week and month starts and the end of a day are
// the calendar's own (Calendar::startOfWeek, startOfMonth, endOfDay).
namespace DateHelpers {
// The locale's long date without the weekday and with the month abbreviated: "Mar 5, 2026".
[[nodiscard]] QString mediumDate(QDate date, const QLocale &locale);
// The locale's short time without seconds, which some locales (C among them) include: hours and
// minutes on the locale's 12- or 24-hour clock. Every time of day a view shows is written here.
[[nodiscard]] QString shortTime(QTime time, const QLocale &locale);
// The instant's time of day in the calendar's zone and locale.
[[nodiscard]] QString shortTime(const QDateTime &instant, const Calendar &calendar = Calendar::current());
// The medium date and the short time of an instant in the calendar's zone: "Mar 5, 2026, 2:07 PM".
[[nodiscard]] QString mediumDateTime(const QDateTime &instant, const Calendar &calendar = Calendar::current());

// "Today", "Tomorrow", "Yesterday", "Thu, Mar 5" or "Mar 5, 2027", with ", 9:30 AM" when asked.
[[nodiscard]] QString taskDueLabel(const QDateTime &date, bool withTime,
                                   const Calendar &calendar = Calendar::current());
} // namespace DateHelpers
