/*
 * Feeds links to the router and checks the section and the quick-add flag it leaves in the state.
 */
#include "core/services/shell/deeplinkrouter.h"

#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"
#include "tests/support/fakeclock.h"
#include "tests/support/zonedcalendar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
TEST(DeepLinkRouterTest, TheHostPicksTheSectionAndAnythingElseOpensTasks)
{
    const struct {
        QString link;
        AppSection section;
        bool quickAdd;
    } cases[] = {
        { u"quorvale://add"_s, AppSection::Tasks, true },
        { u"quorvale://focus"_s, AppSection::Pomodoro, false },
        { u"quorvale://habits"_s, AppSection::Habits, false },
        { u"quorvale://calendar"_s, AppSection::Calendar, false },
        { u"quorvale://calendar/2026-03-11?mode=week#top"_s, AppSection::Calendar, false },
        { u"quorvale://today"_s, AppSection::Tasks, false },
        { u"quorvale://Focus"_s, AppSection::Tasks, false },
        { u"quorvale:focus"_s, AppSection::Tasks, false },
        { u"focus"_s, AppSection::Pomodoro, false },
        { u"https://habits"_s, AppSection::Habits, false },
        { u""_s, AppSection::Tasks, false },
    };
    const ZonedCalendar calendar("Europe/Berlin");
    const FakeClock clock(calendar.at(2026, 3, 11, 10, 0));
    MemoryUserDefaults defaults;
    SettingsStore settings(defaults);
    // Switched off on purpose: a link to habits is still expected to open that section.
    settings.setHabitsEnabled(false);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        AppState state(settings);
        // No row expects Matrix, so a router that left the section untouched would fail on each of
        // them.
        state.setSection(AppSection::Matrix);

        DeepLinkRouter::route(c.link, state);

        EXPECT_EQ(state.section(), c.section);
        EXPECT_EQ(state.quickAddRequested(), c.quickAdd);
    }
}
} // namespace
