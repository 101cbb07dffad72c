#include "core/services/backup/deleteeverything.h"

#include "core/models/changelogentry.h"
#include "core/models/habit.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/calendar/applecalendarprovider.h"
#include "core/services/calendar/calendarsyncservice.h"
#include "core/services/focus/focusengine.h"
#include "core/support/theme/thememanager.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class DeleteEverythingTest : public ServicesFixture {
protected:
    DeleteEverythingTest() { m_focus.setContainer(&m_store.container()); }

    void run()
    {
        DeleteEverything::run({ context(), m_engine, m_focus, m_calendarSync, m_notifications, m_defaults, m_settings,
                                m_theme, m_localAccount, m_widgets });
        settle();
    }

    ThemeManager m_theme { m_defaults };
    FocusEngine m_focus { m_settings, m_timers };
    AppleCalendarProvider m_systemCalendar;
    CalendarSyncService m_calendarSync { m_systemCalendar };
};
} // namespace

// What runs is stopped, every record goes without a sync change, every waiting notification
// goes, and the preferences in memory are those of a first launch.
TEST_F(DeleteEverythingTest, ResetsStoreNotificationsTimerAndPreferencesToAFirstLaunch)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    task(u"Pay rent"_s)
        .in(work)
        .due(day(1, 9), true)
        .reminders({ 0 })
        .tagged(context().insert(new Tag(u"bills"_s)))
        .build();
    HabitBuilder(u"Read"_s).insertInto(context());
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();
    NotificationRequest request;
    request.identifier = u"stale-reminder"_s;
    request.fireDate = day(1, 9);
    m_notifications.add(request);
    m_settings.setFocusMinutes(50);
    m_theme.setAccentID(u"forest"_s);
    m_focus.start();
    ASSERT_EQ(m_focus.phase(), FocusEngine::Phase::Running);

    run();

    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Idle);
    EXPECT_TRUE(m_notifications.pending().isEmpty());
    const QList<TaskList *> lists = context().fetch<TaskList>().valueOr({});
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists.first()->isInbox());
    EXPECT_TRUE(context().fetch<Habit>().valueOr({}).isEmpty());
    EXPECT_TRUE(context().fetch<Tag>().valueOr({}).isEmpty());
    for (const TaskItem *task : context().fetch<TaskItem>().valueOr({}))
        EXPECT_EQ(task->list(), lists.first()) << task->title().toStdString();
    EXPECT_TRUE(std::ranges::none_of(
        outbox(), [](const SyncChangeRecorder::Change &change) { return change.operation == u"delete"_s; }));
    EXPECT_FALSE(context().hasChanges());

    EXPECT_EQ(m_settings.focusMinutes(), 25);
    EXPECT_EQ(m_theme.accentID(), u"quorvaleBlue"_s);
    EXPECT_FALSE(m_settings.hasOnboarded());
    EXPECT_FALSE(m_settings.syncEnabled());
    EXPECT_EQ(m_defaults.value(u"onboarding.done"_s), QVariant(false));
    EXPECT_FALSE(m_defaults.contains(u"focus.minutes"_s));
    EXPECT_FALSE(m_engine.session().has_value());
}
