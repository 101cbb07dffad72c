#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// The sections of the main window, in the order of the icon rail and the section commands.
namespace AppSections {
Q_NAMESPACE
enum class AppSection { Tasks, Calendar, Matrix, Pomodoro, Habits };
Q_ENUM_NS(AppSection)

inline constexpr std::array all { AppSection::Tasks, AppSection::Calendar, AppSection::Matrix, AppSection::Pomodoro,
                                  AppSection::Habits };
// The raw value, which is also the section's id.
[[nodiscard]] QString toString(AppSection section);
[[nodiscard]] std::optional<AppSection> fromString(QStringView text);
// Shown as the rail's tooltip and as the menu command's name.
[[nodiscard]] QString title(AppSection section);
// The symbol name the rail draws.
[[nodiscard]] QString symbol(AppSection section);
} // namespace AppSections
using AppSection = AppSections::AppSection;
