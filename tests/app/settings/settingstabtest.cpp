/*
 * Checks how a settings tab is named, chosen and kept. The first test maps text to a tab and back
 * with no services at all; the others drive a SettingsSheet built on the service fixture. The
 * sheet and AppState share one tab text: choosing on the sheet writes it there, and the sheet
 * works out its current tab, title and marked entry from it.
 */
#include "app/settings/settingstab.h"

#include "app/integrations/integrationscontroller.h"
#include "app/menuchoice.h"
#include "app/settings/settingssheet.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/focus/focusengine.h"
#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/appstate.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/servicesfixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(SettingsTabTest, RawValuesMatchExactlyAndAnythingElseShowsGeneral)
{
    struct Case {
        QString text;
        std::optional<SettingsTab> tab;
    };
    // Case and spaces count: "General" and " data" match nothing, so fromString() gives nullopt
    // while resolve() falls back to General.
    const Case cases[] = {
        { u"general"_s, SettingsTab::General },
        { u"privacy"_s, SettingsTab::Privacy },
        { u"about"_s, SettingsTab::About },
        { u"integrations"_s, SettingsTab::Integrations },
        { u"General"_s, std::nullopt },
        { u" data"_s, std::nullopt },
        { QString(), std::nullopt },
        { u"settings"_s, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SettingsTabs::fromString(c.text), c.tab);
        EXPECT_EQ(SettingsTabs::resolve(c.text), c.tab.value_or(SettingsTab::General));
    }
    // A tab whose text did not read back as itself would be lost once stored, so the round trip
    // covers the whole list.
    for (SettingsTab tab : SettingsTabs::all)
        EXPECT_EQ(SettingsTabs::fromString(SettingsTabs::toString(tab)), tab);
}

namespace {
class SettingsSheetTest : public ServicesFixture {
protected:
    // Returns a list, not one name, so that two marked entries or none at all would fail the
    // comparison too.
    [[nodiscard]] QStringList currentEntries() const
    {
        QStringList current;
        for (const QVariant &entry : m_sheet.tabs()) {
            const auto choice = entry.value<MenuChoice>();
            if (choice.isCurrent)
                current.append(choice.value.toString());
        }
        return current;
    }

    // Members are built in the order declared: each service must stand above those that take it,
    // and the sheet comes last because it takes them all.
    AppState m_appState { m_settings };
    AppleCalendarProvider m_provider;
    CalendarSyncService m_sync { m_provider };
    IntegrationsController m_integrations { context(), m_sync, m_provider, m_settings, m_defaults };
    QTemporaryDir m_backups;
    ThemeManager m_theme { m_defaults };
    ReminderEngine m_reminders { m_settings, m_notifications, m_timers };
    FocusEngine m_focusEngine { m_settings, m_timers };
    SettingsSheet m_sheet {
        { context(), m_appState, m_settings, m_theme, m_defaults, m_reminders, m_notifications, m_focusEngine, m_engine,
          m_sync, m_localAccount, m_widgets, m_integrations, m_backups.path(), m_backups.path(),
          QDir(m_backups.path()).filePath(u"exports-under-way.json"_s),
          QDir(m_backups.path()).filePath(u"reset.pending"_s), [](const QString &) { return QString(); } }
    };
};
} // namespace

TEST_F(SettingsSheetTest, AnUnknownTabShowsGeneralUntilTheUserPicksOne)
{
    m_appState.setSettingsTab(u"nonsense"_s);

    EXPECT_EQ(m_sheet.currentTab(), u"general"_s);
    EXPECT_EQ(m_sheet.currentTitle(), u"General"_s);
    EXPECT_EQ(currentEntries(), QStringList { u"general"_s });
    // The fallback affects what is shown; the unknown text stays stored until choose() replaces
    // it.
    EXPECT_EQ(m_appState.settingsTab(), u"nonsense"_s);

    m_sheet.choose(u"data"_s);
    EXPECT_EQ(m_appState.settingsTab(), u"data"_s);
    EXPECT_EQ(currentEntries(), QStringList { u"data"_s });
}

TEST_F(SettingsSheetTest, TheRailsArrowsStopAtItsEnds)
{
    m_sheet.moveCurrent(-1);
    EXPECT_EQ(m_sheet.currentTab(), u"general"_s);
    // Five steps down from General, where the move of -1 has stopped, land on Integrations.
    m_sheet.moveCurrent(5);
    EXPECT_EQ(m_sheet.currentTab(), u"integrations"_s);
    EXPECT_FALSE(m_sheet.scrolls());
    m_sheet.moveCurrent(100);
    EXPECT_EQ(m_sheet.currentTab(), u"about"_s);
    EXPECT_TRUE(m_sheet.scrolls());
}

TEST_F(SettingsSheetTest, ClosingKeepsTheTabForTheNextOpening)
{
    m_appState.setSettingsPresented(true);
    m_sheet.choose(u"focus"_s);
    // Attached after choose(), so the count covers what close() announces and nothing earlier.
    QSignalSpy tabChanges(&m_sheet, &SettingsSheet::currentTabChanged);

    m_sheet.close();

    EXPECT_FALSE(m_appState.settingsPresented());
    EXPECT_EQ(m_sheet.currentTab(), u"focus"_s);
    EXPECT_EQ(tabChanges.count(), 0);
}
