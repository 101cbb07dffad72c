/*
 * Exercises saving, archiving and deleting habits through HabitService, together with the
 * HabitDraft that holds the edited values. A draft is made for a new habit or from an existing
 * one, changed, and passed to save, which writes the habit, logs activity and reschedules its
 * reminders. Results are read back from the model context, the activity log, the sync outbox and
 * the pending notifications. Reminder changes need settle() before they are read.
 */
#include "core/services/habits/habitservice.h"

#include "core/models/activityevent.h"
#include "core/models/habit.h"
#include "core/services/habits/habitdraft.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

class HabitServiceTest : public ServicesFixture {
protected:
    // Flattens each event to one line, such as "edited: Read Archived" or "edited shared: Walk",
    // so that a whole log can be compared at once. The word shared before the colon is the event's
    // own flag, not its action.
    [[nodiscard]] QStringList activity() const
    {
        QStringList lines;
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            lines.append(event->action() + (event->isShared() ? u" shared: "_s : u": "_s) + event->entityTitle()
                         + (event->detail().isEmpty() ? QString() : u" "_s + event->detail()));
        return lines;
    }
    [[nodiscard]] QList<Habit *> habits() const { return context().fetch<Habit>().valueOr({}); }
};

TEST_F(HabitServiceTest, ANewHabitFromANameAloneGetsTheEditorsDefaults)
{
    HabitDraft draft = HabitDraft::forNewHabit(true);
    draft.name = u"  Drink water \n"_s;

    // A null habit asks for a new one, placed at sort order 4; false says there is no partner.
    Habit *habit = HabitService::save(draft, nullptr, 4, false, context(), m_habitReminders);

    ASSERT_TRUE(habit);
    EXPECT_EQ(habit->name(), u"Drink water"_s);
    EXPECT_EQ(habit->icon(), u"leaf"_s);
    EXPECT_EQ(habit->colorHex(), u"4772FA"_s);
    EXPECT_TRUE(habit->scheduledWeekdays().isEmpty());
    EXPECT_EQ(habit->dailyTarget(), 1);
    EXPECT_EQ(habit->weeklyGoalDays(), std::nullopt);
    EXPECT_EQ(habit->sortOrder(), 4);
    EXPECT_FALSE(habit->isShared()); // no partner to share with
    EXPECT_EQ(activity(), QStringList { u"created: Drink water"_s });
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(HabitServiceTest, ABlankNameWritesNothing)
{
    // Nothing, spaces, and a line break with a tab all count as blank. Save refuses them by itself
    // and returns null, so it does not depend on the caller asking canSave first.
    for (const QString &name : { u""_s, u"   "_s, u"\n\t"_s }) {
        HabitDraft draft = HabitDraft::forNewHabit(false);
        draft.name = name;
        EXPECT_FALSE(draft.canSave());
        EXPECT_EQ(HabitService::save(draft, nullptr, 1, true, context(), m_habitReminders), nullptr);
    }
    EXPECT_TRUE(habits().isEmpty());
    EXPECT_TRUE(activity().isEmpty());
}

TEST_F(HabitServiceTest, SavingWritesNormalisedValuesAndReschedulesReminders)
{
    // A stored target of 0 is raised to 1 as soon as the draft is made.
    Habit *habit = HabitBuilder(u"Read"_s).target(0).insertInto(context());
    HabitDraft draft = HabitDraft::of(*habit);
    EXPECT_EQ(draft.dailyTarget, 1);
    draft.weekdays = { 6, 2, 4 };
    draft.reminderMinutes = { 600, 540, 600 };
    draft.weeklyGoal = 0;

    // The 99 has no effect on an existing habit, whose sort order stays 0.
    HabitService::save(draft, habit, 99, false, context(), m_habitReminders);
    settle();

    // Weekdays come out sorted, and reminders are sorted with the second 600 dropped. A weekly
    // goal of 0 is stored as no goal.
    EXPECT_EQ(habit->scheduledWeekdays(), (QList<int> { 2, 4, 6 }));
    EXPECT_EQ(habit->reminderMinutes(), (QList<int> { 540, 600 }));
    EXPECT_EQ(habit->weeklyGoalDays(), std::nullopt);
    EXPECT_EQ(habit->sortOrder(), 0);
    // 3 weekdays times 2 distinct times give 6 requests.
    EXPECT_EQ(m_notifications.pending().size(), 6);
    EXPECT_EQ(activity(), QStringList { u"edited: Read"_s });
}

TEST_F(HabitServiceTest, SharingFollowsThePartnerAndIsLogged)
{
    struct Case {
        const char *name;
        bool wasShared;
        bool wantsShared;
        bool hasPartner;
        QStringList activity;
    };
    // A real change of sharing adds a second event after the edit. Losing the partner reads
    // "unshared shared" because the action is unshared while the event itself is still flagged as
    // shared. A habit whose sharing stays the same logs the edit alone.
    const Case cases[] = {
        { "shared with a partner", false, true, true, { u"edited shared: Walk"_s, u"shared shared: Walk"_s } },
        { "no partner left", true, true, false, { u"edited shared: Walk"_s, u"unshared shared: Walk"_s } },
        { "unchanged private habit", false, false, true, { u"edited: Walk"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Also clears the events of the previous case, which activity() would otherwise include.
        context().removeAll();
        Habit *habit = HabitBuilder(u"Walk"_s).shared(c.wasShared).insertInto(context());
        HabitDraft draft = HabitDraft::of(*habit);
        draft.isShared = c.wantsShared;

        HabitService::save(draft, habit, 1, c.hasPartner, context(), m_habitReminders);

        EXPECT_EQ(habit->isShared(), c.wantsShared && c.hasPartner);
        EXPECT_EQ(activity(), c.activity);
    }
}

TEST_F(HabitServiceTest, ReminderRowsStartAtNineAndStepByAnHourUpToQuarterToMidnight)
{
    HabitDraft draft;
    QList<int> added;
    // Each suggestion goes back into the draft, so the next one builds on it. Index 14 gives 540 +
    // 14 * 60 = 1380; another hour would be 1440, a full day, so the value is capped at 1425 and
    // then repeats.
    for (int i = 0; i < 17; ++i) {
        added.append(draft.nextReminderMinutes());
        draft.reminderMinutes.append(added.last());
    }
    EXPECT_EQ(added.first(), 540);
    EXPECT_EQ(added[14], 1380);
    EXPECT_EQ(added[15], 1425);
    EXPECT_EQ(added[16], 1425);

    // Toggling 3 twice adds and removes it, which leaves 5.
    draft.toggleWeekday(3);
    draft.toggleWeekday(5);
    draft.toggleWeekday(3);
    EXPECT_EQ(draft.weekdays, QList<int> { 5 });
}

TEST_F(HabitServiceTest, ArchivingLogsQueuesAndDropsReminders)
{
    Habit *habit = HabitBuilder(u"Read"_s).reminders({ 540 }).insertInto(context());
    m_habitReminders.reschedule(*habit);
    settle();
    // Runs after the setup, so that only the archiving calls count in the outbox check.
    startFromEmptyOutbox();

    HabitService::setArchived(*habit, true, context(), m_habitReminders);
    settle();
    EXPECT_TRUE(m_notifications.pending().isEmpty());

    HabitService::setArchived(*habit, false, context(), m_habitReminders);
    settle();
    // The reminder returns without being set again, since archiving left its minutes on the habit.
    EXPECT_EQ(m_notifications.pending().size(), 1);
    EXPECT_EQ(activity(), (QStringList { u"edited: Read Archived"_s, u"edited: Read Unarchived"_s }));
    // Two changes to the same habit leave a single upsert.
    EXPECT_EQ(outbox(), (QList<Change> { { u"habit"_s, habit->id(), u"upsert"_s } }));
}

TEST_F(HabitServiceTest, DeletingRemovesTheHabitItsRemindersAndQueuesTheDeletion)
{
    Habit *habit = HabitBuilder(u"Read"_s).reminders({ 540 }).checkedIn({ day(-1) }).insertInto(context());
    // Copied first, because the habit must not be read after its removal.
    const QUuid id = habit->id();
    m_habitReminders.reschedule(*habit);
    settle();
    startFromEmptyOutbox();

    HabitService::remove(*habit, context(), m_habitReminders);
    settle();

    EXPECT_TRUE(habits().isEmpty());
    EXPECT_TRUE(m_notifications.pending().isEmpty());
    EXPECT_EQ(activity(), QStringList { u"deleted: Read"_s });
    // The upsert stays queued ahead of the delete, and the comparison checks that order.
    EXPECT_EQ(outbox(), (QList<Change> { { u"habit"_s, id, u"upsert"_s }, { u"habit"_s, id, u"delete"_s } }));
}

TEST_F(HabitServiceTest, NewHabitsGoAfterEveryOtherIncludingArchivedOnes)
{
    // No habits gives 1. Below, the largest order is the archived habit's 7, so the result is 8.
    EXPECT_EQ(HabitService::nextSortOrder({}), 1);
    Habit *a = HabitBuilder(u"A"_s).sortOrder(2).insertInto(context());
    Habit *b = HabitBuilder(u"B"_s).sortOrder(7).archived().insertInto(context());
    EXPECT_EQ(HabitService::nextSortOrder({ a, b }), 8);
}
} // namespace
