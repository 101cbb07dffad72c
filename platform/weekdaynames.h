#pragma once

#include "platform/calendar.h"

#include <QLocale>
#include <QString>

// The names of weekdays (1 = Sunday) for every view that shows them, from the calendar's locale.
// Where the locale has no name (the C locale gives narrow names as the digits 1 to 7), the
// English name, translatable.
namespace WeekdayNames {
// Empty for a number outside 1 to 7.
[[nodiscard]] QString name(const Calendar &calendar, int weekdayNumber, QLocale::FormatType format);
} // namespace WeekdayNames
