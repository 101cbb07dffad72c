#pragma once

#include "calendar.h"

#include <QDateTime>
#include <QString>

// The due label that every view shows. Week and month starts and the end of a day are the
// calendar's own (Calendar::startOfWeek, startOfMonth, endOfDay).
namespace DateHelpers {
// "Today", "Tomorrow", "Yesterday", "Thu, Mar 5" or "Mar 5, 2027", with ", 9:30 AM" when asked.
[[nodiscard]] QString taskDueLabel(const QDateTime &date, bool withTime, const Calendar &calendar = Calendar::current());
}
