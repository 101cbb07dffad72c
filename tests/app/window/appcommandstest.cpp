/*
 * Checks the commands behind the window's menus and keys. The commands keep no result of their own
 * for a test to read: each call changes the AppState they were built with, and the tests look
 * there. The rules for context menu keys, spoken titles and the delete entry's text are static
 * functions, tested from their arguments alone.
 */
#include "app/window/appcommands.h"

#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/fakeclock.h"
#include "tests/support/zonedcalendar.h"

#include <QKeySequence>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class AppCommandsTest : public ::testing::Test {
protected:
    const ZonedCalendar calendar { "Europe/Berlin" };
    // Takes its time from the calendar, which therefore has to be declared first.
    const FakeClock clock { calendar.at(2026, 3, 11, 10, 0) };
    MemoryUserDefaults defaults;
    SettingsStore settings { defaults };
    AppState appState { settings };
    AppCommands commands { appState };
};

TEST_F(AppCommandsTest, NewTaskOpensTasksWithQuickAddFromAnySection)
{
    // Starts away from Tasks, so the check below proves that the command switched the section.
    appState.setSection(AppSection::Calendar);

    commands.newTask();

    EXPECT_EQ(appState.section(), AppSection::Tasks);
    EXPECT_TRUE(appState.quickAddRequested());
}

TEST_F(AppCommandsTest, CommandsOpenAndCloseWhatTheyName)
{
    // Chosen before the settings open, to show that opening them keeps the tab instead of going
    // back to a default one.
    appState.setSettingsTab(QStringLiteral("integrations"));

    // Comes first, so the section check further down also shows that search, settings and activity
    // leave the section alone.
    commands.showSection(AppSection::Habits);
    commands.search();
    commands.openSettings();
    commands.toggleActivity();

    EXPECT_TRUE(appState.searchPresented());
    EXPECT_TRUE(appState.settingsPresented());
    EXPECT_EQ(appState.settingsTab(), QStringLiteral("integrations"));
    EXPECT_TRUE(appState.activityPresented());
    EXPECT_EQ(appState.section(), AppSection::Habits);

    commands.closeSearch();
    commands.closeSettings();
    // The same call as above closes the activity feed, since it flips the state; search and
    // settings have a closing command each.
    commands.toggleActivity();

    EXPECT_FALSE(appState.searchPresented());
    EXPECT_FALSE(appState.settingsPresented());
    EXPECT_FALSE(appState.activityPresented());
}

TEST(AppCommandsKeysTest, TheMenuKeyAndShiftF10OpenAContextMenu)
{
    const struct {
        Qt::Key key;
        // Must match exactly: Shift+F10 opens the menu, but Ctrl+Shift+F10 doesn't, though it
        // contains Shift.
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {
        { Qt::Key_Menu, Qt::NoModifier, true },   { Qt::Key_F10, Qt::ShiftModifier, true },
        { Qt::Key_F10, Qt::NoModifier, false },   { Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, false },
        { Qt::Key_F9, Qt::ShiftModifier, false }, { Qt::Key_Return, Qt::NoModifier, false }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        EXPECT_EQ(AppCommands::opensContextMenu(c.key, int(c.modifiers)), c.opens);
    }
}

TEST(AppCommandsSpokenTest, MenuTitlesAreSpokenWithoutTheirKeyMarks)
{
    // A single & marks the key of the next letter and is dropped, && stands for one & that is
    // spoken, and an & at the very end marks nothing and stays.
    const struct {
        QString title;
        QString spoken;
    } cases[] = { { u"&File"_s, u"File"_s },
                  { u"Save &As…"_s, u"Save As…"_s },
                  { u"Tasks && Lists"_s, u"Tasks & Lists"_s },
                  { u"Ends with &"_s, u"Ends with &"_s },
                  { u"Plain"_s, u"Plain"_s } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(AppCommands::spokenMenuTitle(c.title), c.spoken);
    }
}

// A partner's task only leaves the user's devices; the menu entry says so.
TEST_F(AppCommandsTest, TheDeleteEntrySaysWhatDeletingATaskDoes)
{
    TaskItem own(u"Pay rent"_s);
    TaskItem theirs(u"Fix sink"_s);
    theirs.setReceivedFromPartner(true);
    EXPECT_EQ(AppCommands::deleteTaskText(&own), u"Delete"_s);
    EXPECT_EQ(AppCommands::deleteTaskText(&theirs), u"Remove from My Devices"_s);
    // With no task the entry falls back to the text for the user's own task.
    EXPECT_EQ(AppCommands::deleteTaskText(nullptr), u"Delete"_s);
}
} // namespace
