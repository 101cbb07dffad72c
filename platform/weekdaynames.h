#pragma once

#include "platform/calendar.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The names of weekdays (1 = Sunday) for every view that shows them, from the calendar's locale.
// Where the locale has no name (the C locale gives narrow names as the digits 1 to 7), the
// English name, translatable.
namespace WeekdayNames {
// Empty for a number outside 1 to 7.
[[nodiscard]] QString name(const Calendar &calendar, int weekdayNumber, QLocale::FormatType format);
// The seven names of a week from its first day: the one the setting names (1 = Sunday ... 7), or
// the calendar's own for 0 or a number outside 1 to 7.
[[nodiscard]] QStringList ordered(const Calendar &calendar, qint64 firstWeekdaySetting, QLocale::FormatType format);
} // namespace WeekdayNames
