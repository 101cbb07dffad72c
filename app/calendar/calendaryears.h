#pragma once

#include <QDateTime>
#include <QList>

// The years the year view scrolls through: offsets from -10 to 10 around the current year, each
// standing for the first instant of its year in Calendar::current().
namespace CalendarYears {
inline constexpr int maximumOffset = 10;

// The first instant of the year that many years from the one that holds now.
[[nodiscard]] QDateTime yearDate(int offset, const QDateTime &now);
// The year of the date counted from now's year, clamped to the offsets shown.
[[nodiscard]] int offsetOf(const QDateTime &date, const QDateTime &now);
// The first instants of the twelve months of the date's year.
[[nodiscard]] QList<QDateTime> monthsOf(const QDateTime &yearAnchor);
} // namespace CalendarYears
