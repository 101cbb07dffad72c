#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// The layouts of the calendar section.
namespace CalendarModes {
Q_NAMESPACE
enum class CalendarMode { Year, Month, Week, Day, Agenda };
Q_ENUM_NS(CalendarMode)

inline constexpr std::array all { CalendarMode::Year, CalendarMode::Month, CalendarMode::Week, CalendarMode::Day,
                                  CalendarMode::Agenda };
// The raw value, which is also the mode's id.
[[nodiscard]] QString toString(CalendarMode mode);
[[nodiscard]] std::optional<CalendarMode> fromString(QStringView text);
} // namespace CalendarModes
using CalendarMode = CalendarModes::CalendarMode;
