/*
 * Ties each settings tab to its raw value, title and symbol through one compile-time table.
 * Lookups by tab index the table directly, while fromString searches it by raw value and resolve
 * adds the fallback to General.
 */
#include "app/settings/settingstab.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace SettingsTabs {
namespace {
// The title is the untranslated source text; title() translates it on each call, so it follows the
// translator installed at that time.
struct SettingsTabInfo {
    SettingsTab tab;
    QStringView id;
    const char *title;
    QStringView symbol;
};

// Rows must stand in the order of the enum, because settingsTabInfoOf uses the enum value as
// index: Calendar is 3, so it has to be the fourth row. The array takes its size from `all`, so a
// new tab needs an entry in the enum, in `all` and here. The "SettingsTab" context has to match
// the one title() passes to translate.
constexpr std::array<SettingsTabInfo, all.size()> settingsTabInfos { {
    { SettingsTab::General, u"general", QT_TRANSLATE_NOOP("SettingsTab", "General"), u"gearshape" },
    { SettingsTab::Appearance, u"appearance", QT_TRANSLATE_NOOP("SettingsTab", "Appearance"), u"paintbrush" },
    { SettingsTab::Notifications, u"notifications", QT_TRANSLATE_NOOP("SettingsTab", "Notifications"), u"bell.badge" },
    { SettingsTab::Calendar, u"calendar", QT_TRANSLATE_NOOP("SettingsTab", "Calendar"), u"calendar" },
    { SettingsTab::Focus, u"focus", QT_TRANSLATE_NOOP("SettingsTab", "Focus"), u"timer" },
    { SettingsTab::Integrations, u"integrations", QT_TRANSLATE_NOOP("SettingsTab", "Integrations"),
      u"puzzlepiece.extension" },
    { SettingsTab::Sync, u"sync", QT_TRANSLATE_NOOP("SettingsTab", "Sync"), u"arrow.triangle.2.circlepath" },
    { SettingsTab::Privacy, u"privacy", QT_TRANSLATE_NOOP("SettingsTab", "Privacy & Sharing"), u"lock.shield" },
    { SettingsTab::Data, u"data", QT_TRANSLATE_NOOP("SettingsTab", "Data"), u"externaldrive" },
    { SettingsTab::About, u"about", QT_TRANSLATE_NOOP("SettingsTab", "About"), u"info.circle" },
} };

const SettingsTabInfo &settingsTabInfoOf(SettingsTab tab)
{
    return settingsTabInfos[std::size_t(tab)];
}
} // namespace

QString toString(SettingsTab tab)
{
    return settingsTabInfoOf(tab).id.toString();
}

std::optional<SettingsTab> fromString(QStringView text)
{
    for (const SettingsTabInfo &info : settingsTabInfos) {
        if (info.id == text)
            return info.tab;
    }
    return std::nullopt;
}

SettingsTab resolve(QStringView text)
{
    return fromString(text).value_or(SettingsTab::General);
}

QString title(SettingsTab tab)
{
    return QCoreApplication::translate("SettingsTab", settingsTabInfoOf(tab).title);
}

QString symbol(SettingsTab tab)
{
    return settingsTabInfoOf(tab).symbol.toString();
}
} // namespace SettingsTabs
