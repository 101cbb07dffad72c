#pragma once

#include "calendar.h"

#include <QDateTime>
#include <QString>

// Date helpers that every view leans on. They use the calendar passed in, which is the user's
// current system calendar everywhere outside tests.
namespace DateHelpers {
// "Today", "Tomorrow", "Yesterday", "Thu, Mar 5" or "Mar 5, 2027", with ", 9:30 AM" when asked.
[[nodiscard]] QString taskDueLabel(const QDateTime &date, bool withTime, const Calendar &calendar = Calendar::current());
[[nodiscard]] QDateTime startOfWeek(const QDateTime &date, const Calendar &calendar = Calendar::current());
[[nodiscard]] QDateTime startOfMonth(const QDateTime &date, const Calendar &calendar = Calendar::current());
// One second before the start of the next day.
[[nodiscard]] QDateTime endOfDay(const QDateTime &date, const Calendar &calendar = Calendar::current());
}
