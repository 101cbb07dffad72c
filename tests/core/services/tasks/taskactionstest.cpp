/*
 * Tests the edits a user makes to a task and the traces they leave: the changed fields, an
 * activity event, the modification time, the outbox entries for syncing, and notifications. A
 * typical test builds a task, saves it and empties the outbox, advances the clock, runs one action
 * and then calls settle() before it reads the outbox or the pending reminders. That order matters,
 * since otherwise the traces of building the task would mix with those of the action. Many actions
 * are guarded: a call that would set the value already there must leave no trace at all.
 */
#include "core/services/tasks/taskactions.h"

#include "core/models/activityevent.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/support/datehelpers.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;
using ::testing::IsSupersetOf;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskActionsTest : public ServicesFixture {
protected:
    // A failed fetch looks like an empty log, so tests check for emptiness before they take the
    // last event.
    [[nodiscard]] QList<ActivityEvent *> events() const { return context().fetch<ActivityEvent>().valueOr({}); }
    // Joins action and detail as "action: detail". An event without a detail keeps the colon and
    // the space, as in "completed: ".
    [[nodiscard]] QStringList details() const
    {
        QStringList details;
        for (const ActivityEvent *event : events())
            details.append(event->action() + u": "_s + event->detail());
        return details;
    }
    // Builds the outbox entry expected for a model that was added or changed; kind is the model's
    // name there, such as "task" or "comment".
    static Change upsert(const QString &kind, const QUuid &id) { return { kind, id, u"upsert"_s }; }
};

// A task marked won't do is also completed, so the first toggle reopens it and has to clear both
// flags. Completing it again is logged without the "won't do" detail, which shows that the mark
// did not survive.
TEST_F(TaskActionsTest, ToggleCompletedLogsBothWaysAndReopeningClearsWontDo)
{
    TaskItem *chore = task(u"Chore"_s).build();
    TaskActions::markWontDo(*chore, context(), allTasks(), m_settings.notificationPresentation());
    // Moves time on so that a modification time equal to now can only come from the toggle, not
    // from markWontDo().
    m_clock.advance(60);

    TaskActions::toggleCompleted(*chore, context(), allTasks(), m_settings.notificationPresentation());

    EXPECT_FALSE(chore->isCompleted());
    EXPECT_FALSE(chore->wontDo());
    EXPECT_EQ(chore->modifiedAt(), m_clock.now());
    EXPECT_EQ(details(), (QStringList { u"completed: won't do"_s, u"uncompleted: "_s }));
    // The action saves its own changes; the caller has nothing left to save.
    EXPECT_FALSE(context().hasChanges());

    TaskActions::toggleCompleted(*chore, context(), allTasks(), m_settings.notificationPresentation());
    EXPECT_TRUE(chore->isCompleted());
    ASSERT_FALSE(details().isEmpty());
    EXPECT_EQ(details().constLast(), u"completed: "_s);
}

// The toggle looks through the tasks it is given for those that depend on the completed one.
// Completing delivers one notification, which names the dependent and not the blocker. Reopening
// must leave the count at 1.
TEST_F(TaskActionsTest, CompletingTheLastBlockerAnnouncesTheDependentButReopeningDoesNot)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *dependent = task(u"Dependent"_s).build();
    // The link is stored on the dependent, as a list of blocker ids; the blocker itself knows
    // nothing of it.
    dependent->setDependencyIDs({ blocker->id() });

    TaskActions::toggleCompleted(*blocker, context(), allTasks(), m_settings.notificationPresentation());
    ASSERT_EQ(m_notifications.delivered().size(), 1);
    EXPECT_EQ(m_notifications.delivered().first().body, u"\u201CDependent\u201D is unblocked"_s);

    TaskActions::toggleCompleted(*blocker, context(), allTasks(), m_settings.notificationPresentation());
    EXPECT_EQ(m_notifications.delivered().size(), 1);
}

// Won't do ends the task without creating the next day's task, so the store still holds two tasks,
// the standup and its subtask. The rule stays on the completed task. The subtask is completed
// along with it but gets no event of its own, so the log has a single entry.
TEST_F(TaskActionsTest, WontDoCompletesARepeatingTaskWithoutANextOccurrence)
{
    const RecurrenceRule daily { RecurrenceRule::Frequency::Daily, 1, {}, std::nullopt };
    TaskItem *standup = task(u"Standup"_s).due(day(0, 9), true).repeating(daily).build();
    TaskItem *subtask = task(u"Notes"_s).subtaskOf(standup).build();

    TaskActions::markWontDo(*standup, context(), allTasks(), m_settings.notificationPresentation());

    EXPECT_TRUE(standup->isCompleted());
    EXPECT_TRUE(standup->wontDo());
    EXPECT_TRUE(subtask->isCompleted());
    EXPECT_EQ(standup->recurrenceRule(), daily);
    EXPECT_EQ(allTasks().size(), 2);
    EXPECT_EQ(details(), QStringList { u"completed: won't do"_s });
}

// The guard looks at completion, not at the won't-do flag: a task that is already done does not
// become won't do afterwards.
TEST_F(TaskActionsTest, WontDoLeavesACompletedTaskAlone)
{
    TaskItem *done = task(u"Done"_s).completed().build();
    ASSERT_TRUE(context().save().isOk());
    // Without this the outbox could still hold the entry for building the task, and the check for
    // an empty one would fail.
    startFromEmptyOutbox();
    const QDateTime modified = done->modifiedAt();
    m_clock.advance(60);

    TaskActions::markWontDo(*done, context(), allTasks(), m_settings.notificationPresentation());
    settle();

    EXPECT_FALSE(done->wontDo());
    EXPECT_EQ(done->modifiedAt(), modified);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(outbox().isEmpty());
}

// A timed task keeps its clock time, so 14:30 moves to 14:30 on the new day, while an untimed one
// goes to the start of the day even if its old date held 14:30. Clearing the day also clears the
// time flag. A start date later than the new day is pulled back to it: a start on the 16th with a
// due day of the 12th becomes the 12th at midnight. An earlier start stays as it is.
TEST_F(TaskActionsTest, SetDueDayKeepsTheTimeOfTimedTasksAndClampsTheStart)
{
    const struct {
        const char *name;
        std::optional<QDateTime> due;
        bool hasTime;
        std::optional<QDateTime> start;
        std::optional<QDate> day;
        std::optional<QDateTime> expectedDue;
        bool expectedHasTime;
        std::optional<QDateTime> expectedStart;
        // Empty means the detail is not checked in this case, not that no event is expected.
        QString detail;
    } cases[] = {
        { "timed", day(0, 14, 30), true, std::nullopt, QDate(2026, 3, 13), day(2, 14, 30), true, std::nullopt,
          u"due \u2192 "_s + DateHelpers::taskDueLabel(day(2, 14, 30), true) },
        { "untimed", day(0, 14, 30), false, std::nullopt, QDate(2026, 3, 12), day(1), false, std::nullopt,
          u"due \u2192 Tomorrow"_s },
        { "undated but timed keeps its flag", std::nullopt, true, std::nullopt, QDate(2026, 3, 11), day(0), true,
          std::nullopt, u"due \u2192 "_s + DateHelpers::taskDueLabel(day(0), true) },
        { "cleared", day(0, 14, 30), true, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt,
          u"due \u2192 none"_s },
        // 02:30 does not exist on 29 March: the next time that does.
        { "time in the spring-forward gap",
          day(0, 2, 30),
          true,
          std::nullopt,
          QDate(2026, 3, 29),
          m_calendar.at(2026, 3, 29, 3),
          true,
          std::nullopt,
          {} },
        { "start after the new day", std::nullopt, false, day(5, 8), QDate(2026, 3, 12), day(1), false, day(1), {} },
        { "start before the new day",
          std::nullopt,
          false,
          day(0, 8),
          QDate(2026, 3, 12),
          day(1),
          false,
          day(0, 8),
          {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *subject = task(QString::fromUtf8(c.name)).build();
        // The setters write the fields one by one, which allows a time flag without a date, as the
        // undated but timed case needs.
        subject->setDueDate(c.due);
        subject->setHasDueTime(c.hasTime);
        subject->setStartDate(c.start);

        TaskActions::setDueDay(*subject, c.day, context());

        EXPECT_EQ(subject->dueDate(), c.expectedDue);
        EXPECT_EQ(subject->hasDueTime(), c.expectedHasTime);
        EXPECT_EQ(subject->startDate(), c.expectedStart);
        if (!c.detail.isEmpty()) {
            ASSERT_FALSE(events().isEmpty());
            EXPECT_EQ(events().constLast()->detail(), c.detail);
        }
    }
}

// The reminder offset of 0 fires at the due time itself. After the move from the 12th to the 14th
// a single reminder may be pending, at 09:00 on the new day, so the one for the old date has to be
// gone.
TEST_F(TaskActionsTest, SetDueDayReschedulesTheReminders)
{
    TaskItem *call = task(u"Call"_s).due(day(1, 9), true).reminders({ 0 }).build();

    TaskActions::setDueDay(*call, QDate(2026, 3, 14), context());
    settle();

    ASSERT_EQ(m_notifications.pending().size(), 1);
    EXPECT_EQ(m_notifications.pending().first().fireDate, day(3, 9));
}

// A new task starts with priority 0, no duration and an estimate of 0, and setting these same
// values is no edit. Priority 7 differs from 0, so it is logged, but its label falls back to None.
// A duration of 90 minutes is logged in hours, as 1.5h. A time on a task without a date has no day
// to belong to, so setDueTime() leaves the task alone.
TEST_F(TaskActionsTest, FieldEditsLogTheirDetailAndSkipWhenNothingChanges)
{
    const struct {
        const char *name;
        std::function<void(TaskItem &, ModelContext &)> edit;
        QString detail; // empty: the guard holds and nothing happens
    } cases[] = {
        { "priority high", [](TaskItem &t, ModelContext &c) { TaskActions::setPriority(t, 3, c); },
          u"priority \u2192 High"_s },
        { "priority out of range", [](TaskItem &t, ModelContext &c) { TaskActions::setPriority(t, 7, c); },
          u"priority \u2192 None"_s },
        { "priority unchanged", [](TaskItem &t, ModelContext &c) { TaskActions::setPriority(t, 0, c); }, {} },
        { "duration 90", [](TaskItem &t, ModelContext &c) { TaskActions::setDuration(t, 90, c); },
          u"duration \u2192 1.5h"_s },
        { "duration none to none",
          [](TaskItem &t, ModelContext &c) { TaskActions::setDuration(t, std::nullopt, c); },
          {} },
        { "estimate 3", [](TaskItem &t, ModelContext &c) { TaskActions::setEstimatedPomos(t, 3, c); },
          u"focus estimate \u2192 3"_s },
        { "estimate unchanged", [](TaskItem &t, ModelContext &c) { TaskActions::setEstimatedPomos(t, 0, c); }, {} },
        { "pin", [](TaskItem &t, ModelContext &c) { TaskActions::togglePin(t, c); }, u"pinned"_s },
        { "rename", [](TaskItem &t, ModelContext &c) { TaskActions::rename(t, u"Renamed"_s, c); },
          u"title \u2192 \u201CRenamed\u201D"_s },
        { "rename unchanged", [](TaskItem &t, ModelContext &c) { TaskActions::rename(t, t.title(), c); }, {} },
        { "time on an undated task",
          [](TaskItem &t, ModelContext &c) { TaskActions::setDueTime(t, QTime(9, 0), c); },
          {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *subject = task(QString::fromUtf8(c.name)).build();
        ASSERT_TRUE(context().save().isOk());
        startFromEmptyOutbox();
        // Events of earlier cases stay in the store, so the log is compared by how much it grew.
        const auto before = events().size();
        // With the clock 60 s past the build, the modification time tells whether the edit touched
        // the task.
        m_clock.advance(60);

        c.edit(*subject, context());
        settle();

        if (c.detail.isEmpty()) {
            EXPECT_EQ(events().size(), before);
            EXPECT_NE(subject->modifiedAt(), m_clock.now());
            EXPECT_TRUE(outbox().isEmpty());
        } else {
            ASSERT_EQ(events().size(), before + 1);
            EXPECT_EQ(events().constLast()->detail(), c.detail);
            EXPECT_EQ(subject->modifiedAt(), m_clock.now());
            // The superset lets the outbox hold further entries beside the one for the task.
            EXPECT_THAT(outbox(), IsSupersetOf({ upsert(u"task"_s, subject->id()) }));
            EXPECT_FALSE(context().hasChanges());
        }
    }
}

// Clearing is written as nullopt for a duration but as 0 for an estimate or a priority, and all
// three are still logged. The priority's None is capitalised because it is the name of a level,
// like High.
TEST_F(TaskActionsTest, DetailsSayNoneWhenAValueIsCleared)
{
    TaskItem *subject = task(u"Plan"_s).duration(45).build();
    subject->setEstimatedPomos(2);
    subject->setPriority(2);

    TaskActions::setDuration(*subject, std::nullopt, context());
    TaskActions::setEstimatedPomos(*subject, 0, context());
    TaskActions::setPriority(*subject, 0, context());
    TaskActions::togglePin(*subject, context());
    TaskActions::togglePin(*subject, context());

    EXPECT_EQ(details(),
              (QStringList { u"edited: duration \u2192 none"_s, u"edited: focus estimate \u2192 none"_s,
                             u"edited: priority \u2192 None"_s, u"edited: pinned"_s, u"edited: unpinned"_s }));
}

// Whether a task is pinned is each person's own view: the entry of a pin of a shared task stays
// with the user, while that of a rename reaches those the task is shared with.
TEST_F(TaskActionsTest, APinOfASharedTaskIsNoNewsToThoseItIsSharedWith)
{
    TaskItem *subject = task(u"Plan"_s).build();
    // The flag is set directly because TaskActions::setShared() would log an event of its own and
    // add a third entry to the list below.
    subject->setIsShared(true);

    TaskActions::togglePin(*subject, context());
    TaskActions::rename(*subject, u"Plan it"_s, context());

    QStringList shared;
    // The suffix puts the text and the sharing flag of an event into one string, so a single
    // comparison covers both and their order.
    for (const ActivityEvent *event : events())
        shared.append(event->detail() + (event->isShared() ? u" (shared)"_s : QString()));
    EXPECT_EQ(shared, (QStringList { u"pinned"_s, u"title \u2192 \u201CPlan it\u201D (shared)"_s }));
}

// Four calls leave two events: clearing an assignee that is not there and assigning the same
// person again are both skipped. A null account means nobody, and the task then holds no assignee
// id. The detail uses the account's name, not its address.
TEST_F(TaskActionsTest, AssignLogsTheAccountAndSkipsTheSameAssignee)
{
    auto *ann = context().insert(new UserAccount(u"ann@example.org"_s, u"Ann Lee"_s));
    TaskItem *subject = task(u"Report"_s).build();

    TaskActions::assign(*subject, nullptr, context());
    EXPECT_TRUE(events().isEmpty());

    TaskActions::assign(*subject, ann, context());
    TaskActions::assign(*subject, ann, context());
    TaskActions::assign(*subject, nullptr, context());

    EXPECT_EQ(subject->assigneeID(), std::nullopt);
    EXPECT_EQ(details(), (QStringList { u"assigned: assigned to Ann Lee"_s, u"assigned: unassigned"_s }));
    settle();
    EXPECT_THAT(outbox(), IsSupersetOf({ upsert(u"task"_s, subject->id()) }));
}

// The comments are not edited here, yet they have to be queued with the task, since sharing it
// makes them part of what is sent. Sharing a task that is already shared queues and logs nothing.
TEST_F(TaskActionsTest, SharingQueuesTheTaskAndEachOfItsComments)
{
    TaskItem *subject = task(u"Trip"_s).build();
    auto *first = context().insert(new TaskComment(u"Tickets?"_s, std::nullopt, subject));
    auto *second = context().insert(new TaskComment(u"Booked"_s, std::nullopt, subject));
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();

    TaskActions::setShared(*subject, true, context());
    settle();

    EXPECT_TRUE(subject->isShared());
    EXPECT_THAT(outbox(),
                IsSupersetOf({ upsert(u"task"_s, subject->id()), upsert(u"comment"_s, first->id()),
                               upsert(u"comment"_s, second->id()) }));
    ASSERT_FALSE(events().isEmpty());
    EXPECT_EQ(events().constLast()->action(), u"shared"_s);

    // Empties the outbox again so that the second call is judged on its own.
    startFromEmptyOutbox();
    const auto before = events().size();
    TaskActions::setShared(*subject, true, context());
    settle();
    EXPECT_TRUE(outbox().isEmpty());
    EXPECT_EQ(events().size(), before);
}

// Moving a task to the list it is already in does nothing. A real move changes the subtask's list
// as well and queues both tasks, but logs one event, for the task that was moved. A task without a
// list can be moved too.
TEST_F(TaskActionsTest, MoveTakesTheDirectSubtasksAlongAndQueuesThem)
{
    auto *home = context().insert(new TaskList(u"Home"_s));
    auto *work = context().insert(new TaskList(u"Work"_s));
    TaskItem *parent = task(u"Parent"_s).in(home).build();
    TaskItem *child = task(u"Child"_s).in(home).subtaskOf(parent).build();
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();

    TaskActions::move(*parent, *home, context());
    EXPECT_TRUE(events().isEmpty());

    TaskActions::move(*parent, *work, context());
    settle();

    EXPECT_EQ(parent->list(), work);
    EXPECT_EQ(child->list(), work);
    EXPECT_EQ(details(), QStringList { u"edited: moved to Work"_s });
    EXPECT_THAT(outbox(), IsSupersetOf({ upsert(u"task"_s, parent->id()), upsert(u"task"_s, child->id()) }));

    TaskItem *loose = task(u"Loose"_s).build();
    TaskActions::move(*loose, *work, context());
    EXPECT_EQ(loose->list(), work);
}

// Multiples of 30 are written in hours first, so 30 is 0.5h and not 30m. Other values under an
// hour are written in minutes, and the rest as hours and minutes: 100 = 60 + 40 gives 1h 40m.
// Negative values keep their sign and follow the same forms. RecoveryReview::planned() words its
// sums differently, with 2h 30m where this label says 2.5h.
TEST(TaskActionsLabelTest, DurationLabelTakesTheFirstMatchingForm)
{
    const std::pair<int, QString> cases[] = {
        { 0, u"0h"_s },      { 30, u"0.5h"_s },    { 45, u"45m"_s },  { 60, u"1h"_s },    { 61, u"1h 1m"_s },
        { 90, u"1.5h"_s },   { 100, u"1h 40m"_s }, { 120, u"2h"_s },  { 150, u"2.5h"_s }, { 5, u"5m"_s },
        { -30, u"-0.5h"_s }, { -45, u"-45m"_s },   { -60, u"-1h"_s },
    };
    for (const auto &[minutes, label] : cases) {
        SCOPED_TRACE(minutes);
        EXPECT_EQ(TaskActions::durationLabel(minutes), label);
    }
}

// The comparison is by day: a start at 23:00 today counts as started even though it is only 10:00.
// A completed task is not waiting to start, whatever its date.
TEST_F(TaskActionsTest, NotYetStartedOnlyForOpenTasksStartingAfterToday)
{
    const struct {
        const char *name;
        std::optional<QDateTime> start;
        bool completed;
        bool expected;
    } cases[] = {
        { "no start", std::nullopt, false, false },     { "today, late", day(0, 23), false, false },
        { "yesterday", day(-1), false, false },         { "tomorrow", day(1), false, true },
        { "tomorrow, completed", day(1), true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This task is not in the store; notYetStarted() needs nothing but its fields and the
        // present day.
        TaskItem subject;
        subject.setStartDate(c.start);
        subject.setIsCompleted(c.completed);
        EXPECT_EQ(TaskActions::notYetStarted(subject), c.expected);
    }
}
} // namespace
