/*
 * Drives the reminder engine from scheduling to the buttons on a delivered notification. A refresh
 * turns habits, the digest and overdue tasks into pending requests in the fixture's notification
 * centre; at delivery the engine looks at the store again to decide whether a reminder still
 * applies; an action then changes the task or habit and leaves traces in the activity log and the
 * sync outbox. Clock and timers move when a test advances them, and settle() has to run before
 * pending requests are read. The engine does nothing until start() hands it the store.
 */
#include "core/services/reminders/reminderengine.h"

#include "core/models/activityevent.h"
#include "core/models/habit.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/reminders/habitreminders.h"
#include "core/services/reminders/overduereminders.h"
#include "core/services/tasks/notificationservice.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
using Change = SyncChangeRecorder::Change;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class ReminderEngineTest : public ServicesFixture {
protected:
    // Starting also requests a first refresh, which waits on the fixture's timers. It runs only in
    // tests that advance them; the others call refresh() or see no engine requests at all.
    ReminderEngineTest() { m_reminders.start(m_store.container()); }

    // Refreshes at once and lets the centre catch up.
    void refresh()
    {
        m_reminders.performRefresh();
        settle();
    }
    // Settles first, so that requests still under way are counted. The list keeps the centre's
    // order, which the budget test relies on.
    [[nodiscard]] QStringList pendingIdentifiers() const
    {
        settle();
        QStringList identifiers;
        for (const NotificationRequest &request : m_notifications.pending())
            identifiers.append(request.identifier);
        return identifiers;
    }
    // Gives null when nothing pending has the identifier. It does not settle, so call it after
    // pendingIdentifiers() or refresh().
    [[nodiscard]] const NotificationRequest *pending(const QString &identifier) const
    {
        for (const NotificationRequest &request : m_notifications.pending()) {
            if (request.identifier == identifier)
                return &request;
        }
        return nullptr;
    }
    Habit *habit(const QList<int> &minutes, const QList<int> &weekdays = {}, int target = 1)
    {
        auto *habit = context().insert(new Habit(u"Stretch"_s));
        habit->setReminderMinutes(minutes);
        habit->setScheduledWeekdays(weekdays);
        habit->setDailyTarget(target);
        return habit;
    }
    // The id is copied into the payload, which therefore stays usable after the task is removed
    // from the store.
    static ReminderPayload taskPayload(const TaskItem *task, const QString &kind = u"followUp"_s)
    {
        return { kind, task->id(), std::nullopt };
    }
    static ReminderPayload habitPayload(const Habit *habit) { return { u"habit"_s, std::nullopt, habit->id() }; }
    // A failed fetch reads as an empty list here.
    [[nodiscard]] QList<ActivityEvent *> activity() const { return context().fetch<ActivityEvent>().valueOr({}); }
    // The identifier depends on the task alone, so a task has at most one pending snooze and a new
    // one takes the place of the old.
    static QString snoozeOf(const TaskItem *task)
    {
        return u"quorvale.engine.snooze."_s + UuidText::format(task->id());
    }

    ReminderEngine m_reminders { m_settings, m_notifications, m_timers };
};

TEST_F(ReminderEngineTest, FollowUpsFillWhatHabitsAndTheDigestLeaveOfTheBudget)
{
    struct Case {
        const char *what;
        int habitReminders;
        bool digest;
        int overdueTasks; // three follow-ups each
        int expectedFollowUps;
        qint64 lastFollowUpInSeconds; // the latest follow-up taken
    };
    // The first case has 21 follow-ups to choose from and takes 7: 40 habit reminders, the digest
    // and 7 make 48. In the second, 51 requests are there before the follow-ups, which leaves no
    // room for them, yet no habit reminder is cut. In the third everything fits, two tasks with
    // three follow-ups each.
    const Case cases[] = {
        { "40 habit reminders, the digest and 21 follow-ups", 40, true, 7, 7, 3600 - 60 },
        { "50 habit reminders and the digest", 50, true, 7, 0, 0 },
        { "no digest, a few follow-ups", 2, false, 2, 6, 3 * 3600 - 60 },
    };
    m_settings.setOverdueFollowUpHours(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Tasks and habits of the previous case would otherwise use up part of this case's budget.
        for (TaskItem *t : allTasks())
            context().remove(t);
        for (Habit *h : context().fetch<Habit>().valueOr({}))
            context().remove(h);
        // A digest time of -1 lies outside the day and turns the digest off.
        m_settings.setOverdueDigestMinutes(c.digest ? 540 : -1);
        // Tasks due further back get earlier follow-ups, so the soonest belong to the last tasks.
        QList<TaskItem *> overdue;
        // Task i is due i + 1 minutes ago, so with hourly steps its first follow-up comes 60 - (i
        // + 1) minutes from now. For seven tasks these lie 53 to 59 minutes ahead, and the latest
        // is 3600 - 60 seconds away.
        for (int i = 0; i < c.overdueTasks; ++i)
            overdue.append(task(u"late"_s).due(m_clock.now().addSecs(-60 * (i + 1)), true).build());
        QList<int> minutes;
        for (int m = 0; m < c.habitReminders; ++m)
            minutes.append(m);
        habit(minutes);

        refresh();

        const QStringList identifiers = pendingIdentifiers();
        const int expectedTotal = c.habitReminders + (c.digest ? 1 : 0) + c.expectedFollowUps;
        EXPECT_EQ(m_reminders.scheduledCount(), expectedTotal);
        // The indexing below needs this size. Habit reminders come first, then the digest if there
        // is one, and the follow-ups fill the end of the list.
        ASSERT_EQ(identifiers.size(), expectedTotal);
        for (int i = 0; i < c.habitReminders; ++i)
            EXPECT_TRUE(identifiers[i].startsWith(HabitReminders::identifierPrefix));
        if (c.digest) {
            EXPECT_EQ(identifiers[c.habitReminders], OverdueReminders::digestIdentifier);
        }
        QList<QDateTime> followUpDates;
        for (qsizetype i = expectedTotal - c.expectedFollowUps; i < expectedTotal; ++i) {
            const NotificationRequest *followUp = pending(identifiers[i]);
            ASSERT_TRUE(followUp && followUp->fireDate);
            followUpDates.append(*followUp->fireDate);
        }
        EXPECT_TRUE(std::is_sorted(followUpDates.cbegin(), followUpDates.cend())) << "soonest first";
        if (c.expectedFollowUps > 0) {
            ASSERT_FALSE(followUpDates.isEmpty());
            EXPECT_EQ(followUpDates.last(), m_clock.now().addSecs(c.lastFollowUpInSeconds));
        }
    }
}

TEST_F(ReminderEngineTest, ARefreshReplacesTheEngineRequestsAndSparesOthers)
{
    TaskItem *dentist = task(u"Dentist"_s).due(day(1, 9), true).reminders({ 0 }).build();
    // Posts the task's own reminder, whose identifier is the task id followed by "-0" for zero
    // minutes ahead.
    NotificationService::reschedule(*dentist);
    // The dentist task is due tomorrow and has no follow-ups, so nothing in the store would
    // produce this request again. It has to be gone after a refresh.
    m_notifications.add({ u"quorvale.engine.followup.STALE.1"_s, u"old"_s, QString(), true, day(1, 8) });
    // A snooze shares the "quorvale.engine." start with the requests a refresh replaces, so
    // clearing by that start alone would lose it.
    m_notifications.add({ snoozeOf(dentist), u"Dentist"_s, QString(), true, day(0, 10, 15) });
    habit({ 540 });

    refresh();
    const QStringList enabled = pendingIdentifiers();
    EXPECT_FALSE(enabled.contains(u"quorvale.engine.followup.STALE.1"_s));
    EXPECT_TRUE(enabled.contains(snoozeOf(dentist))) << "snoozes survive";
    EXPECT_TRUE(enabled.contains(UuidText::format(dentist->id()) + u"-0"_s)) << "task reminders are not the engine's";
    EXPECT_TRUE(enabled.contains(OverdueReminders::digestIdentifier));

    // With notifications off, a refresh removes the engine's requests including the snooze it
    // spared before. The task's own reminder stays pending, and the run is still recorded with a
    // count of zero.
    m_settings.setNotificationsEnabled(false);
    refresh();
    EXPECT_EQ(pendingIdentifiers(), QStringList { UuidText::format(dentist->id()) + u"-0"_s });
    EXPECT_EQ(m_reminders.scheduledCount(), 0);
    EXPECT_EQ(m_reminders.lastScheduledAt(), m_clock.now());
}

TEST_F(ReminderEngineTest, RequestsInABurstGiveOneRefreshAfterTheLast)
{
    // This second engine is never started and so has no store to read.
    ReminderEngine idle(m_settings, m_notifications, m_timers);
    idle.performRefresh();
    EXPECT_FALSE(idle.lastScheduledAt().isValid()) << "nothing happens before the store is given";

    QSignalSpy refreshed(&m_reminders, &ReminderEngine::lastScheduledAtChanged);
    m_timers.advance(ReminderEngine::refreshDelay);
    ASSERT_EQ(refreshed.size(), 1) << "the launch refresh";
    refreshed.clear();
    // Without a later time the next refresh would record the same moment as the launch refresh and
    // could not be told apart from it.
    m_clock.advance(60);
    m_reminders.refreshAll();
    m_timers.advance(ReminderEngine::refreshDelay - 1ms);
    m_reminders.refreshAll();
    // By now almost two delays have passed since the first request, but the second is still 1 ms
    // short of its own delay. A wait that was not restarted would have fired.
    m_timers.advance(ReminderEngine::refreshDelay - 1ms);
    EXPECT_TRUE(refreshed.isEmpty()) << "the second request restarted the wait";
    m_timers.advance(1ms);
    EXPECT_EQ(refreshed.size(), 1);
    m_clock.advance(60); // a further refresh would show as a new time
    m_timers.advance(1min);
    EXPECT_EQ(refreshed.size(), 1);
}

TEST_F(ReminderEngineTest, FrontmostPresentationTestsTheReminderAgainAtDelivery)
{
    // Two of three check-ins today leave the habit short of its target, so its reminder still
    // applies.
    Habit *target3 = habit({ 540 }, {}, 3);
    for (int i = 0; i < 2; ++i)
        target3->setCheckInDays(target3->checkInDays() << day(0, 8 + i));
    // A target of 0 is treated like 1, so a single check-in today is enough to silence the
    // reminder.
    Habit *target0 = habit({ 540 }, {}, 0);
    target0->setCheckInDays({ day(0, 8) });
    // Weekday 2 is Monday and 7 is Saturday; today, a Wednesday, would be 4.
    Habit *mondaysAndSaturdays = habit({ 540 }, { 2, 7 });
    Habit *deleted = habit({ 540 });
    // The payload has to be made before the habit is removed, because it reads the id from the
    // object.
    const ReminderPayload deletedPayload = habitPayload(deleted);
    context().remove(deleted);
    const TaskItem *dueToday = task(u"today"_s).due(day(0)).build();
    const TaskItem *dueYesterday = task(u"yesterday"_s).due(day(-1)).build();
    const TaskItem *aMinuteAhead = task(u"ahead"_s).due(m_clock.now().addSecs(60), true).build();
    const TaskItem *completed = task(u"done"_s).due(day(-1)).completed().build();

    struct Case {
        const char *what;
        ReminderPayload payload;
        bool shows;
    };
    // A kind that is missing or unknown here is shown, while a known kind must still hold: the
    // habit is scheduled today and unfinished, the task is overdue. The digest shows because of
    // the task due yesterday.
    const Case cases[] = {
        { "no kind", {}, true },
        { "another kind", { u"focus"_s, {}, {} }, true },
        { "habit short of its target", habitPayload(target3), true },
        { "habit with target 0 and a check-in", habitPayload(target0), false },
        { "habit not scheduled today", habitPayload(mondaysAndSaturdays), false },
        { "habit deleted", deletedPayload, false },
        { "follow-up of a task due today", taskPayload(dueToday), false },
        { "follow-up of a task due yesterday", taskPayload(dueYesterday), true },
        { "follow-up of a task due a minute ahead", taskPayload(aMinuteAhead), false },
        { "follow-up of a completed task", taskPayload(completed), false },
        { "digest with an overdue task", { u"digest"_s, {}, {} }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Sound is on, so both members follow the same answer.
        EXPECT_EQ(m_reminders.presentationOptions(c.payload), (NotificationPresentation { c.shows, c.shows }));
    }
    target3->setCheckInDays(target3->checkInDays() << day(0, 9, 30));
    EXPECT_FALSE(m_reminders.presentationOptions(habitPayload(target3)).shows);

    // Turning the sound off silences a reminder but still shows it; turning notifications off
    // hides even one without a kind.
    m_settings.setNotificationSound(false);
    EXPECT_EQ(m_reminders.presentationOptions({}), (NotificationPresentation { true, false }));
    m_settings.setNotificationsEnabled(false);
    EXPECT_FALSE(m_reminders.presentationOptions({}).shows);
}

TEST_F(ReminderEngineTest, DeliveryRulesHoldWithOrWithoutAnActiveWindow)
{
    // Due at 9:00 and the only task in the store, so completing it also leaves the digest with
    // nothing overdue.
    TaskItem *snoozed = task(u"Dentist"_s).due(day(0, 9), true).build();
    // The last member makes the request silent, which the final check of this test depends on.
    NotificationRequest snooze { snoozeOf(snoozed), u"Dentist"_s, u"Snoozed reminder."_s, false };
    snooze.userInfo = { { u"quorvale.kind"_s, u"task"_s }, { u"quorvale.taskID"_s, UuidText::format(snoozed->id()) } };
    NotificationRequest digest { u"quorvale.engine.digest"_s, u"Overdue tasks"_s, QString() };
    digest.userInfo = { { u"quorvale.kind"_s, u"digest"_s } };
    // It carries no user info and so names no task, which leaves the master switch as the one
    // thing that can hide it.
    const NotificationRequest taskReminder { u"ABC-0"_s, u"Dentist"_s, QString(), true };

    for (bool frontmost : { false, true }) {
        SCOPED_TRACE(frontmost);
        // The previous pass ended with the switch off and the task completed, so both are set
        // back.
        m_settings.setNotificationsEnabled(true);
        snoozed->setIsCompleted(false);
        EXPECT_TRUE(m_reminders.willPresent(snooze, frontmost).shows);
        EXPECT_TRUE(m_reminders.willPresent(taskReminder, frontmost).shows);
        EXPECT_TRUE(m_reminders.willPresent(digest, frontmost).shows);

        snoozed->setIsCompleted(true);
        EXPECT_FALSE(m_reminders.willPresent(snooze, frontmost).shows) << "its task was completed meanwhile";
        EXPECT_FALSE(m_reminders.willPresent(digest, frontmost).shows) << "nothing is overdue";

        m_settings.setNotificationsEnabled(false);
        EXPECT_FALSE(m_reminders.willPresent(taskReminder, frontmost).shows) << "the master switch is off";
    }
    m_settings.setNotificationsEnabled(true);
    // The sound setting is on, so the silence comes from the request itself.
    EXPECT_FALSE(m_reminders.willPresent(snooze, false).playsSound) << "away from the window the request's own sound";
}

TEST_F(ReminderEngineTest, CompleteFinishesTheTaskItsSubtasksAndEverythingThatWouldRemindOfThem)
{
    TaskItem *parent = task(u"Move"_s).due(day(-1, 9), true).build();
    TaskItem *child = task(u"Pack"_s).subtaskOf(parent).due(day(1, 9), true).reminders({ 0 }).build();
    NotificationService::reschedule(*child);
    // Refreshes spare snoozes, so if these are gone at the end, completing the task must have
    // removed them.
    for (const TaskItem *t : { parent, child })
        m_notifications.add({ snoozeOf(t), t->title(), QString(), true, m_clock.now().addSecs(900) });
    m_settings.setOverdueFollowUpHours(1);
    refresh();
    ASSERT_EQ(pendingIdentifiers().size(), 1 + 2 + 3 + 1); // task reminder, snoozes, follow-ups, digest
    // Empties the outbox after the setup, so that the changes read below come from the action.
    startFromEmptyOutbox();
    // Moves on a minute so that the time of completion differs from the time the tasks were built.
    m_clock.advance(60);

    m_reminders.handleAction(ReminderEngine::completeAction, taskPayload(parent));
    settle();
    refresh();

    EXPECT_TRUE(parent->isCompleted());
    EXPECT_TRUE(child->isCompleted());
    EXPECT_EQ(parent->modifiedAt(), m_clock.now());
    // The digest stays pending although nothing is overdue any more. It repeats daily, and whether
    // it is shown is decided at delivery.
    EXPECT_EQ(pendingIdentifiers(), QStringList { OverdueReminders::digestIdentifier });
    // Completing the parent logs one event for the parent and none for the subtask, while both
    // tasks go to the outbox.
    ASSERT_EQ(activity().size(), 1);
    EXPECT_EQ(activity().constFirst()->action(), u"completed"_s);
    EXPECT_EQ(activity().constFirst()->entityID(), parent->id());
    const QList<Change> changes = outbox();
    EXPECT_TRUE(changes.contains(Change { u"task"_s, parent->id(), u"upsert"_s }));
    EXPECT_TRUE(changes.contains(Change { u"task"_s, child->id(), u"upsert"_s }));
}

TEST_F(ReminderEngineTest, CompletingARepeatingTaskLeavesANextOccurrenceThatSyncsAndReminds)
{
    TaskItem *water = task(u"Water plants"_s)
                          .due(day(0, 9), true)
                          .repeating({ RecurrenceRule::Frequency::Daily, 1, {}, std::nullopt })
                          .reminders({ 0 })
                          .build();
    startFromEmptyOutbox();

    m_reminders.handleAction(ReminderEngine::completeAction, taskPayload(water));
    settle();

    const QList<TaskItem *> tasks = allTasks();
    ASSERT_EQ(tasks.size(), 2);
    // The new occurrence was added after the original and so comes last in the list.
    const TaskItem *next = tasks.last();
    EXPECT_EQ(next->dueDate(), day(1, 9));
    EXPECT_TRUE(outbox().contains(Change { u"task"_s, next->id(), u"upsert"_s }));
    // No refresh runs in this test, so the reminder of the new occurrence was posted by handling
    // the action itself.
    EXPECT_TRUE(pendingIdentifiers().contains(UuidText::format(next->id()) + u"-0"_s));
    EXPECT_EQ(activity().constFirst()->entityID(), water->id());
}

TEST_F(ReminderEngineTest, ActionsOnTasksThatCannotTakeThemChangeNothing)
{
    TaskItem *done = task(u"done"_s).completed().build();
    TaskItem *trashed = task(u"trashed"_s).trashed().build();
    TaskItem *gone = task(u"gone"_s).build();
    // Taken before the removal, so that the actions below carry the id of a task that is no longer
    // in the store.
    const ReminderPayload gonePayload = taskPayload(gone);
    context().remove(gone);
    startFromEmptyOutbox();

    m_reminders.handleAction(ReminderEngine::completeAction, taskPayload(done));
    m_reminders.handleAction(ReminderEngine::completeAction, gonePayload);
    for (const ReminderPayload &payload : { taskPayload(done), taskPayload(trashed), gonePayload })
        m_reminders.handleAction(ReminderEngine::snoozeAction, payload);
    m_reminders.handleAction(NotificationCenter::defaultActionIdentifier, taskPayload(trashed));
    settle();

    EXPECT_TRUE(activity().isEmpty());
    EXPECT_TRUE(outbox().isEmpty());
    // Even the digest is absent, since the launch refresh still waits on timers that this test
    // does not advance. A request found here could only come from one of the actions.
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
    EXPECT_FALSE(trashed->isCompleted());
}

TEST_F(ReminderEngineTest, SnoozePostsTheReminderAgainAQuarterHourLater)
{
    TaskItem *untitled = task(QString()).due(day(0, 9), true).build();
    m_reminders.handleAction(ReminderEngine::snoozeAction, taskPayload(untitled, u"task"_s));
    // The second snooze comes at 10:05 and replaces the first, so the one pending request fires at
    // 10:20 and not at 10:15.
    m_clock.advance(5 * 60);
    m_reminders.handleAction(ReminderEngine::snoozeAction, taskPayload(untitled, u"task"_s));

    ASSERT_EQ(pendingIdentifiers(), QStringList { snoozeOf(untitled) });
    ASSERT_FALSE(m_notifications.pending().isEmpty());
    const NotificationRequest &snooze = m_notifications.pending().first();
    EXPECT_EQ(snooze.fireDate, m_clock.now().addSecs(15 * 60));
    EXPECT_EQ(snooze.title, u"Task reminder"_s);
    EXPECT_EQ(snooze.body, u"Snoozed reminder."_s);
    EXPECT_EQ(snooze.categoryIdentifier, u"TASK_REMINDER"_s);
    // The user info must read back as the same payload, kind included, so that the snoozed
    // reminder can be acted on again.
    EXPECT_EQ(ReminderPayload::from(snooze.userInfo), taskPayload(untitled, u"task"_s));

    // Clears the earlier snooze, so that an empty list afterwards shows that snoozing posts
    // nothing while notifications are off.
    m_notifications.removePendingRequests({ snoozeOf(untitled) });
    m_settings.setNotificationsEnabled(false);
    m_reminders.handleAction(ReminderEngine::snoozeAction, taskPayload(untitled, u"task"_s));
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
}

TEST_F(ReminderEngineTest, CheckInRecordsTodayOnceWithItsActivityAndSync)
{
    struct Case {
        const char *what;
        bool shared;
        bool localAccount;
    };
    const Case cases[] = {
        { "private habit, no local account", false, false },
        { "shared habit of the local user", true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Events of the previous case would spoil the count of one below.
        for (ActivityEvent *event : activity())
            context().remove(event);
        UserAccount *me = c.localAccount
            ? context().insert(new UserAccount(u"me@example.com"_s, u"Me"_s, u"4772FA"_s, true))
            : nullptr;
        Habit *stretch = habit({ 540 }, {}, 3);
        stretch->setIsShared(c.shared);
        stretch->setCheckInDays({ day(-1, 8) });
        startFromEmptyOutbox();

        m_reminders.handleAction(ReminderEngine::checkInAction, habitPayload(stretch));
        // The second check-in on the same day changes nothing, even though the target of 3 is not
        // reached. One date, one event and one set of changes are expected for both calls.
        m_reminders.handleAction(ReminderEngine::checkInAction, habitPayload(stretch));
        settle();

        // The new entry is the start of today, not the time of the check-in, and yesterday's entry
        // is kept.
        EXPECT_EQ(stretch->checkInDays(), (QList<QDateTime> { day(-1, 8), day(0) }));
        const QList<ActivityEvent *> events = activity();
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events.first()->action(), u"checkedIn"_s);
        EXPECT_EQ(events.first()->entityKind(), u"habit"_s);
        EXPECT_EQ(events.first()->isShared(), c.shared);
        EXPECT_EQ(events.first()->authorID(), me ? std::optional(me->id()) : std::nullopt);
        // The habit is synced in both cases, but its activity event goes to the outbox only when
        // the habit is shared. The lists are compared whole, so the order counts too.
        QList<Change> expected { { u"habit"_s, stretch->id(), u"upsert"_s } };
        if (c.shared)
            expected.append({ u"activity"_s, events.first()->id(), u"upsert"_s });
        EXPECT_EQ(outbox(), expected);
        if (me)
            context().remove(me);
    }
}

TEST_F(ReminderEngineTest, StartingInstallsTheDelegateAndExactlyTwoCategories)
{
    // The constructor has already started the engine, so this second start also shows that the
    // categories are not registered twice.
    m_reminders.start(m_store.container());
    EXPECT_EQ(m_notifications.delegate(), &m_reminders);
    const QList<NotificationCategory> categories = m_notifications.notificationCategories();
    ASSERT_EQ(categories.size(), 2);
    EXPECT_EQ(m_notifications.actionsOf(u"TASK_REMINDER"_s),
              (QList<NotificationAction> { { u"QUORVALE_COMPLETE"_s, u"Complete"_s },
                                           { u"QUORVALE_SNOOZE"_s, u"Snooze 15m"_s } }));
    EXPECT_EQ(m_notifications.actionsOf(u"HABIT_REMINDER"_s),
              (QList<NotificationAction> { { u"QUORVALE_CHECKIN"_s, u"Check In"_s } }));
}

TEST_F(ReminderEngineTest, PayloadsReadOnlyTextAndUuids)
{
    const QUuid id = QUuid::createUuid();
    struct Case {
        const char *what;
        QVariantMap userInfo;
        ReminderPayload expected;
    };
    // The lower-case id must read as the same UUID. QVariant could turn the number 3 into text, so
    // the expected empty payload requires a check of the stored type. Text that is no UUID must
    // leave the id unset, which differs from holding a null UUID.
    const Case cases[] = {
        { "all three",
          { { u"quorvale.kind"_s, u"habit"_s },
            { u"quorvale.habitID"_s, UuidText::format(id) },
            { u"quorvale.taskID"_s, UuidText::format(id).toLower() } },
          { u"habit"_s, id, id } },
        { "a kind that is no text", { { u"quorvale.kind"_s, 3 } }, {} },
        { "an id that is no UUID", { { u"quorvale.taskID"_s, u"nope"_s } }, {} },
        { "nothing", {}, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReminderPayload::from(c.userInfo), c.expected);
    }
}
} // namespace
