#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// The tabs of the settings sheet, in the order of its rail. The raw value is what
// AppState.settingsTab holds, so any view can open the sheet on a tab.
namespace SettingsTabs {
enum class SettingsTab {
    General,
    Appearance,
    Notifications,
    Calendar,
    Focus,
    Integrations,
    Sync,
    Privacy,
    Data,
    About
};

inline constexpr std::array all { SettingsTab::General,  SettingsTab::Appearance, SettingsTab::Notifications,
                                  SettingsTab::Calendar, SettingsTab::Focus,      SettingsTab::Integrations,
                                  SettingsTab::Sync,     SettingsTab::Privacy,    SettingsTab::Data,
                                  SettingsTab::About };

[[nodiscard]] QString toString(SettingsTab tab);
// Exact and case-sensitive; none for any other text.
[[nodiscard]] std::optional<SettingsTab> fromString(QStringView text);
// The tab a stored raw value shows: General for a value that names no tab.
[[nodiscard]] SettingsTab resolve(QStringView text);
[[nodiscard]] QString title(SettingsTab tab);
// The symbol name the rail draws.
[[nodiscard]] QString symbol(SettingsTab tab);
} // namespace SettingsTabs
using SettingsTab = SettingsTabs::SettingsTab;
