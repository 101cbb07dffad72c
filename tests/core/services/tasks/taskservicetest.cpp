/*
 * Runs the task operations against a real context and checks what each leaves behind: task state,
 * pending reminders and outgoing sync changes. Completing, trashing, restoring and deleting act on
 * a task and on its subtasks to differing depths, and completing a repeating task also creates its
 * next occurrence. Reminders and outbox entries arrive only after settle(), so a test settles,
 * directly or through pendingReminders(), before it reads them. Tests that compare the outbox
 * exactly first empty it of the entries their own setup caused. Seeding is tested last, including
 * failed reads.
 */
#include "core/services/tasks/taskservice.h"

#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskqueries.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;
using Frequency = RecurrenceRule::Frequency;

// Defaults describe a rule that repeats each single unit, on no particular weekday and without
// end. In weekdays, 2 is Monday and 6 is Friday.
RecurrenceRule rule(Frequency frequency, qint64 interval = 1, QList<qint64> weekdays = {},
                    std::optional<QDateTime> endDate = std::nullopt)
{
    return { frequency, interval, std::move(weekdays), std::move(endDate) };
}

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskServiceTest : public ServicesFixture {
protected:
    // The pending reminder identifiers once the notification centre has caught up.
    [[nodiscard]] QStringList pendingReminders() const
    {
        settle();
        QStringList identifiers;
        for (const NotificationRequest &request : m_notifications.pending())
            identifiers.append(request.identifier);
        return identifiers;
    }
    // Has to match the identifiers the notification service makes: the task's id, a hyphen and the
    // offset, so an offset of 300 ends in -300.
    static QString reminderID(const TaskItem *task, int offset)
    {
        return UuidText::format(task->id()) + u'-' + QString::number(offset);
    }
};

TEST_F(TaskServiceTest, CompletingARepeatingTaskRollsItForwardByCalendarArithmetic)
{
    // Steps are taken on the calendar, not in seconds. From 24 October, 23:30 the next day's 23:30
    // is 25 hours away; adding 24 would give 22:30. A day missing from the target month becomes
    // its last day, so 31 January leads to 28 February. The end day itself still gets an
    // occurrence, but 28 February is past an end on the 27th, so that chain stops.
    const struct {
        const char *name;
        QDateTime due;
        RecurrenceRule rule;
        std::optional<QDateTime> next;
    } cases[] = {
        { "daily", day(0, 9), rule(Frequency::Daily), day(1, 9) },
        { "every third day", day(0, 9), rule(Frequency::Daily, 3), day(3, 9) },
        { "daily into summer time", m_calendar.at(2026, 3, 28, 9), rule(Frequency::Daily),
          m_calendar.at(2026, 3, 29, 9) },
        { "daily into winter time", m_calendar.at(2026, 10, 24, 23, 30), rule(Frequency::Daily),
          m_calendar.at(2026, 10, 25, 23, 30) },
        { "weekly", day(0, 9), rule(Frequency::Weekly), day(7, 9) },
        { "weekly on Monday and Friday", day(0, 9), rule(Frequency::Weekly, 1, { 2, 6 }), day(2, 9) },
        { "fortnightly on Monday", m_calendar.at(2026, 3, 9, 8), rule(Frequency::Weekly, 2, { 2 }),
          m_calendar.at(2026, 3, 23, 8) },
        { "monthly from the 31st", m_calendar.at(2026, 1, 31, 8), rule(Frequency::Monthly),
          m_calendar.at(2026, 2, 28, 8) },
        { "quarterly", m_calendar.at(2026, 11, 30, 8), rule(Frequency::Monthly, 3), m_calendar.at(2027, 2, 28, 8) },
        { "yearly from a leap day", m_calendar.at(2024, 2, 29, 8), rule(Frequency::Yearly),
          m_calendar.at(2025, 2, 28, 8) },
        { "every four years from a leap day", m_calendar.at(2024, 2, 29, 8), rule(Frequency::Yearly, 4),
          m_calendar.at(2028, 2, 29, 8) },
        { "daily until tomorrow", day(0, 9), rule(Frequency::Daily, 1, {}, day(1)), day(1, 9) },
        { "daily until today", day(0, 9), rule(Frequency::Daily, 1, {}, day(0)), std::nullopt },
        { "monthly until the 27th", m_calendar.at(2026, 1, 31, 8),
          rule(Frequency::Monthly, 1, {}, m_calendar.at(2026, 2, 27)), std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *repeating = task(QString::fromUtf8(c.name)).due(c.due, true).repeating(c.rule).build();
        // Tasks of earlier cases stay in the context, so the size is compared with the count just
        // before completion.
        const qsizetype before = allTasks().size();

        TaskService::complete(*repeating, context());

        EXPECT_TRUE(repeating->isCompleted());
        // No next date means that no task is added and the rule stays where it is.
        if (!c.next) {
            EXPECT_EQ(allTasks().size(), before);
            EXPECT_EQ(repeating->recurrenceRule(), c.rule) << "the last occurrence keeps its rule";
            continue;
        }
        ASSERT_EQ(allTasks().size(), before + 1);
        // Tasks come back in insertion order, so the new occurrence is the last one.
        const TaskItem *next = allTasks().constLast();
        EXPECT_EQ(next->dueDate(), c.next);
        EXPECT_FALSE(next->isCompleted());
        EXPECT_EQ(next->recurrenceRule(), c.rule);
        // The rule moves to the new task instead of being copied, so reopening and completing the
        // old one again cannot start a second chain.
        EXPECT_EQ(repeating->recurrenceRule(), std::nullopt) << "only the newest occurrence repeats";
    }
}

// An interval below 1 is treated as 1, which keeps the next date after the current one. At the
// other end, a step too large for the calendar ends the chain without creating a task. For
// example, 3,000,000 days are about 8,213 years, which leads from 2026 past the year 9999.
TEST_F(TaskServiceTest, AStoredIntervalBelowOneRepeatsEachUnitAndAChainPastTheCalendarEnds)
{
    const struct {
        const char *name;
        RecurrenceRule stored;
        std::optional<QDateTime> next;
    } cases[] = {
        { "every 0 days", rule(Frequency::Daily, 0), day(1, 9) },
        { "every -2 weeks", rule(Frequency::Weekly, -2), day(7, 9) },
        { "every day there is", rule(Frequency::Daily, std::numeric_limits<qint64>::max()), std::nullopt },
        { "every 300 million years", rule(Frequency::Yearly, 300'000'000), std::nullopt },
        { "every 9999999999 weeks", rule(Frequency::Weekly, 9'999'999'999), std::nullopt },
        { "past the last four-digit year", rule(Frequency::Daily, 3'000'000), std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *repeating = task(QString::fromUtf8(c.name)).due(day(0, 9), true).repeating(c.stored).build();
        const qsizetype before = allTasks().size();

        TaskService::complete(*repeating, context());

        EXPECT_TRUE(repeating->isCompleted());
        if (!c.next) {
            EXPECT_EQ(allTasks().size(), before) << "the chain ends";
            continue;
        }
        ASSERT_EQ(allTasks().size(), before + 1);
        EXPECT_EQ(allTasks().constLast()->dueDate(), c.next);
        // The new task stores the corrected interval, so the odd value is not passed down the
        // chain.
        EXPECT_EQ(allTasks().constLast()->recurrenceRule()->interval, 1);
    }
}

TEST_F(TaskServiceTest, CompletingTheLastOccurrenceOfAChainCreatesNothingMore)
{
    // Due today and repeating until tomorrow, so there is room for exactly one more occurrence.
    TaskItem *first = task(u"stretch"_s).due(day(0, 9), true).repeating(rule(Frequency::Daily, 1, {}, day(1))).build();
    TaskService::complete(*first, context());
    TaskItem *second = allTasks().constLast();
    // If no task had been created, the last one would still be the first, and the rest of the test
    // would complete the same task twice.
    ASSERT_NE(second, first);

    TaskService::complete(*second, context());

    EXPECT_EQ(allTasks().size(), 2);
    EXPECT_TRUE(second->isCompleted());
    // The final occurrence keeps its rule, since there is no later task to hand it to.
    EXPECT_TRUE(second->recurrenceRule().has_value());
}

// Without a due date there is nothing to count the next date from, so no occurrence is made and
// the task keeps its rule.
TEST_F(TaskServiceTest, CompletingARepeatingTaskWithoutDueDateOnlyCompletesIt)
{
    TaskItem *undated = task(u"someday"_s).repeating(rule(Frequency::Weekly)).build();
    TaskService::complete(*undated, context());
    EXPECT_EQ(allTasks().size(), 1);
    EXPECT_TRUE(undated->isCompleted());
    EXPECT_EQ(undated->completedAt(), m_clock.now());
    EXPECT_TRUE(undated->recurrenceRule().has_value());
}

// Sets as many fields as possible to values other than their defaults, so that a field the copy
// forgets shows up as a difference.
TEST_F(TaskServiceTest, TheNextOccurrenceCopiesTheTasksMarksButNotItsSubtasks)
{
    auto *list = context().insert(new TaskList(u"Health"_s));
    auto *tag = context().insert(new Tag(u"gym"_s));
    const QUuid partner = QUuid::createUuid();
    const QUuid me = QUuid::createUuid();
    TaskItem *original = task(u"Lift"_s)
                             .notes(u"legs"_s)
                             .due(day(0, 18), true)
                             .priority(2)
                             .in(list)
                             .sortOrder(4)
                             .tagged(tag)
                             .reminders({ 0, 300 })
                             .duration(45)
                             .shared()
                             .assignedTo(partner)
                             .pinned()
                             .repeating(rule(Frequency::Daily))
                             .build();
    original->setCreatorID(me);
    original->setEstimatedPomos(2);
    // Set so that the test can show it is left out: the next occurrence has no start date, while
    // its due date moves from day 0 to day 1.
    original->setStartDate(day(0, 17));
    // Added after the original, so if subtasks were copied too, the new task would not have an
    // empty subtask list.
    task(u"warm up"_s).subtaskOf(original).build();

    TaskService::complete(*original, context());

    ASSERT_FALSE(allTasks().isEmpty());
    const TaskItem *next = allTasks().constLast();
    EXPECT_EQ(next->title(), u"Lift"_s);
    EXPECT_EQ(next->notes(), u"legs"_s);
    EXPECT_EQ(next->dueDate(), day(1, 18));
    EXPECT_TRUE(next->hasDueTime());
    EXPECT_EQ(next->priority(), 2);
    EXPECT_EQ(next->list(), list);
    EXPECT_EQ(next->sortOrder(), 4);
    EXPECT_EQ(next->tags(), QList<Tag *> { tag });
    EXPECT_EQ(next->reminderOffsets(), (QList<double> { 0, 300 }));
    EXPECT_EQ(next->durationMinutes(), 45);
    EXPECT_TRUE(next->isShared());
    EXPECT_EQ(next->assigneeID(), partner);
    EXPECT_EQ(next->creatorID(), me);
    EXPECT_TRUE(next->isPinned());
    EXPECT_EQ(next->estimatedPomos(), 2);
    EXPECT_EQ(next->startDate(), std::nullopt);
    EXPECT_TRUE(next->subtasks().isEmpty());
    EXPECT_NE(next->id(), original->id());

    // One reminder for each offset of the new task and none for the completed one.
    EXPECT_EQ(pendingReminders(), (QStringList { reminderID(next, 0), reminderID(next, 300) }));
    // The reminder check above has already settled the fixture, so the change has reached the
    // outbox by now.
    EXPECT_TRUE(outbox().contains(Change { u"task"_s, next->id(), u"upsert"_s })) << "the next occurrence is synced";
}

// The two effects reach different depths: completion stops at direct subtasks, whereas reminders
// are dropped for the whole tree. The grandchild therefore stays open but no longer notifies.
TEST_F(TaskServiceTest, CompletingATaskCompletesItsOpenDirectSubtasksAndDropsRemindersAtEveryDepth)
{
    TaskItem *parent = task(u"move"_s).due(day(1, 9), true).reminders({ 0 }).build();
    TaskItem *open = task(u"pack"_s).subtaskOf(parent).due(day(1, 8), true).reminders({ 0 }).build();
    // A subtask finished yesterday must keep that time; only subtasks still open are stamped with
    // the present.
    const QDateTime earlier = day(-1, 12);
    TaskItem *done = task(u"book van"_s).subtaskOf(parent).build();
    done->setIsCompleted(true);
    done->setCompletedAt(earlier);
    TaskItem *grandchild = task(u"buy boxes"_s).subtaskOf(open).due(day(1, 7), true).reminders({ 0 }).build();
    // Scheduled by hand so that there are three reminders to lose; the assertion below keeps the
    // later empty list from passing for want of any.
    for (const TaskItem *t : { parent, open, grandchild })
        NotificationService::reschedule(*t);
    ASSERT_EQ(pendingReminders().size(), 3);
    // Drops the entries made by the setup, so the outbox compared below holds what completing
    // caused.
    startFromEmptyOutbox();

    TaskService::complete(*parent, context());

    EXPECT_TRUE(open->isCompleted());
    EXPECT_EQ(open->completedAt(), m_clock.now());
    EXPECT_EQ(done->completedAt(), earlier);
    EXPECT_FALSE(grandchild->isCompleted());
    EXPECT_TRUE(pendingReminders().isEmpty());
    settle();
    // The finished subtask and the grandchild were not changed, so neither is sent.
    EXPECT_EQ(outbox(),
              (QList<Change> { { u"task"_s, parent->id(), u"upsert"_s }, { u"task"_s, open->id(), u"upsert"_s } }));
}

// A subtask already in the trash keeps when it went there: moving that date alone would send an
// edit of it made now, which outranks a delete of the subtask made elsewhere meanwhile.
TEST_F(TaskServiceTest, TrashingATaskTrashesItsSubtasksAndKeepsWhenOneAlreadyThereWent)
{
    TaskItem *parent = task(u"move"_s).build();
    TaskItem *kept = task(u"pack"_s).subtaskOf(parent).build();
    const QDateTime earlier = day(-1, 12);
    TaskItem *trashed = task(u"book van"_s).subtaskOf(parent).build();
    // The trashed state is set directly to give it an earlier date than the parent will get.
    trashed->setIsInTrash(true);
    trashed->setDeletedAt(earlier);
    startFromEmptyOutbox();

    TaskService::moveToTrash(*parent, context());

    EXPECT_TRUE(kept->isInTrash());
    EXPECT_EQ(kept->deletedAt(), m_clock.now());
    EXPECT_EQ(trashed->deletedAt(), earlier);
    settle();
    // Two entries, for the parent and for the subtask that really moved.
    EXPECT_EQ(outbox(),
              (QList<Change> { { u"task"_s, parent->id(), u"upsert"_s }, { u"task"_s, kept->id(), u"upsert"_s } }));
}

// Reopening is not the reverse of completing: it clears the task's own marks but leaves its
// subtasks done and the created occurrence in place.
TEST_F(TaskServiceTest, ReopeningClearsCompletionAndWontDoButKeepsSubtasksAndTheChain)
{
    TaskItem *original = task(u"water plants"_s).due(day(0, 9), true).repeating(rule(Frequency::Daily)).build();
    TaskItem *subtask = task(u"balcony"_s).subtaskOf(original).build();
    TaskService::toggleCompleted(*original, context());
    original->setWontDo(true);
    // An hour later, the modification time can be told apart from the time of completion.
    m_clock.advance(3600);

    TaskService::toggleCompleted(*original, context());

    EXPECT_FALSE(original->isCompleted());
    EXPECT_FALSE(original->wontDo());
    EXPECT_EQ(original->completedAt(), std::nullopt);
    EXPECT_EQ(original->modifiedAt(), m_clock.now());
    EXPECT_TRUE(subtask->isCompleted());
    EXPECT_EQ(allTasks().size(), 3) << "the occurrence made on completion stays";
    // The rule now belongs to the newer occurrence, so the reopened task no longer repeats.
    EXPECT_EQ(original->recurrenceRule(), std::nullopt);
}

// As with completing, the trash mark goes one level down while reminders are handled at all
// levels, and restoring mirrors both.
TEST_F(TaskServiceTest, TrashAndRestoreMarkTheDirectSubtasksAndTakeRemindersAtEveryDepth)
{
    TaskItem *parent = task(u"plan trip"_s).due(day(2, 9), true).reminders({ 0 }).build();
    TaskItem *child = task(u"flights"_s).subtaskOf(parent).due(day(2, 8), true).reminders({ 0 }).build();
    TaskItem *grandchild = task(u"compare prices"_s).subtaskOf(child).due(day(2, 7), true).reminders({ 0 }).build();
    // Kept to show that trashing the parent does not count as an edit of the child: the child gets
    // a deletion date, but its modification time stays.
    const QDateTime childModified = child->modifiedAt();
    for (const TaskItem *t : { parent, child, grandchild })
        NotificationService::reschedule(*t);
    ASSERT_EQ(pendingReminders().size(), 3);
    startFromEmptyOutbox();
    // Moves the clock away from the creation time, so an unchanged modification time differs from
    // a new one.
    m_clock.advance(60);

    TaskService::moveToTrash(*parent, context());

    EXPECT_TRUE(parent->isInTrash());
    EXPECT_EQ(parent->deletedAt(), m_clock.now());
    EXPECT_EQ(parent->modifiedAt(), m_clock.now());
    EXPECT_TRUE(child->isInTrash());
    EXPECT_EQ(child->deletedAt(), m_clock.now());
    EXPECT_EQ(child->modifiedAt(), childModified);
    EXPECT_FALSE(grandchild->isInTrash());
    EXPECT_TRUE(pendingReminders().isEmpty());
    // The child is trashed as well, but as a subtask it is not an entry of its own.
    EXPECT_EQ(TaskQueries::tasks(SidebarItem::trash(), allTasks(), {}, std::nullopt), QList<TaskItem *> { parent });

    TaskService::restoreFromTrash(*parent);

    EXPECT_FALSE(parent->isInTrash());
    EXPECT_EQ(parent->deletedAt(), std::nullopt);
    EXPECT_FALSE(child->isInTrash());
    EXPECT_EQ(child->deletedAt(), std::nullopt);
    // The grandchild's reminder returns too, although it was never marked as trashed. The parent's
    // comes first even though the grandchild is due earliest.
    EXPECT_EQ(pendingReminders(),
              (QStringList { reminderID(parent, 0), reminderID(child, 0), reminderID(grandchild, 0) }));
    EXPECT_EQ(outbox(),
              (QList<Change> { { u"task"_s, parent->id(), u"upsert"_s }, { u"task"_s, child->id(), u"upsert"_s } }))
        << "both edits of each task wait as one entry";
}

TEST_F(TaskServiceTest, DeletingForeverRecordsTheDeletionsAfterReturningAndDropsReminders)
{
    TaskItem *parent = task(u"old project"_s).due(day(1, 9), true).reminders({ 0 }).build();
    TaskItem *child = task(u"notes"_s).subtaskOf(parent).due(day(1, 8), true).reminders({ 60 }).build();
    auto *comment = context().insert(new TaskComment(u"done?"_s, std::nullopt, parent));
    NotificationService::reschedule(*parent);
    NotificationService::reschedule(*child);
    // The ids are copied now because the objects are gone after deletion and must not be read
    // again.
    const QUuid parentID = parent->id();
    const QUuid childID = child->id();
    const QUuid commentID = comment->id();
    ASSERT_EQ(pendingReminders().size(), 2);
    startFromEmptyOutbox();

    TaskService::deleteForever(*parent, context());

    EXPECT_TRUE(outbox().isEmpty()) << "recorded only after the operation";
    EXPECT_TRUE(allTasks().isEmpty());
    settle();
    // The order of these deletions is left open. The parent's comment and its subtask each need a
    // delete entry of their own, besides the one for the parent.
    EXPECT_THAT(outbox(),
                ::testing::UnorderedElementsAre(Change { u"task"_s, parentID, u"delete"_s },
                                                Change { u"comment"_s, commentID, u"delete"_s },
                                                Change { u"task"_s, childID, u"delete"_s }));
    EXPECT_TRUE(pendingReminders().isEmpty());
}

// A function that called itself once per level could exhaust the stack here, so the service has to
// walk the tree without such recursion.
TEST_F(TaskServiceTest, AChainOfSubtasksFarDeeperThanTheCallStackIsCompletedAndDeletedWhole)
{
    // As a sync can deliver it: one task under the other, a hundred thousand levels deep.
    constexpr int depth = 100000;
    // With syncing off, this test looks at tasks and reminders and makes no claim about the
    // outbox.
    m_settings.setSyncEnabled(false);
    TaskItem *root = task(u"Root"_s).build();
    TaskItem *deepest = root;
    for (int level = 0; level < depth; ++level) {
        auto *subtask = new TaskItem(u"Level"_s);
        subtask->setParentTask(deepest);
        deepest = context().insert(subtask);
    }
    // The deepest task has the only reminder, so its removal proves that the walk got to the
    // bottom.
    deepest->setDueDate(day(1, 9));
    deepest->setHasDueTime(true);
    deepest->setReminderOffsets({ 0 });
    NotificationService::reschedule(*deepest);
    ASSERT_EQ(pendingReminders(), QStringList { reminderID(deepest, 0) });

    // Completion itself marks no more than the first level, yet the reminder 100,000 levels down
    // must go.
    TaskService::complete(*root, context());
    EXPECT_TRUE(pendingReminders().isEmpty());

    TaskService::deleteForever(*root, context());
    EXPECT_TRUE(allTasks().isEmpty());
}

TEST_F(TaskServiceTest, EmptyingTheTrashDeletesEveryTrashedTaskInFetchOrder)
{
    // Collected before the trash is emptied, since the tasks cannot be asked for their ids
    // afterwards.
    QList<QUuid> trashedIDs;
    for (const QString &title : { u"one"_s, u"two"_s, u"three"_s })
        trashedIDs.append(task(title).trashed().build()->id());
    TaskItem *kept = task(u"kept"_s).build();
    startFromEmptyOutbox();

    TaskService::emptyTrash(context());

    EXPECT_EQ(allTasks(), QList<TaskItem *> { kept });
    EXPECT_TRUE(outbox().isEmpty());
    settle();
    QList<Change> expected;
    for (const QUuid &id : trashedIDs)
        expected.append({ u"task"_s, id, u"delete"_s });
    // Compared as a list, so the deletions must be recorded in the order in which the tasks were
    // created.
    EXPECT_EQ(outbox(), expected);
}

TEST_F(TaskServiceTest, EmptyingTheTrashRecordsATrashedSubtaskOnceWhateverTheOrder)
{
    TaskItem *child = task(u"child first"_s).trashed().build();
    TaskItem *parent = task(u"parent"_s).trashed().build();
    // Linked only now, so that the child comes before its parent in the store. Both are in the
    // trash, and deleting the parent also takes its subtasks, so the child could be reached twice;
    // one entry for each is expected.
    child->setParentTask(parent);
    const QList<Change> expected { { u"task"_s, child->id(), u"delete"_s }, { u"task"_s, parent->id(), u"delete"_s } };
    startFromEmptyOutbox();

    TaskService::emptyTrash(context());
    settle();

    EXPECT_TRUE(allTasks().isEmpty());
    EXPECT_EQ(outbox(), expected);
}

TEST_F(TaskServiceTest, EmptyingTheTrashWhenTheFetchFailsDeletesNothing)
{
    task(u"trashed"_s).trashed().build();
    startFromEmptyOutbox();
    // Set immediately before the call, so that the fetch inside emptyTrash is the one that fails.
    // A failed read is treated as nothing to delete.
    context().failNextFetch(u"disk error"_s);
    TaskService::emptyTrash(context());
    settle();
    EXPECT_EQ(allTasks().size(), 1);
    EXPECT_TRUE(outbox().isEmpty());
}

// A first call on an empty store makes one list and three tasks; a second call finds the Inbox,
// returns it and adds nothing.
TEST_F(TaskServiceTest, SeedingCreatesTheInboxAndWelcomeTasksExactlyOnce)
{
    TaskList *inbox = TaskService::ensureSeedData(context(), m_localAccount);

    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->name(), u"Inbox"_s);
    EXPECT_EQ(inbox->colorHex(), u"4772FA"_s);
    EXPECT_EQ(inbox->icon(), u"tray"_s);
    EXPECT_EQ(inbox->sortOrder(), -1.0);
    EXPECT_TRUE(inbox->isInbox());
    EXPECT_FALSE(context().hasChanges()) << "the seed is saved";

    const QList<TaskItem *> tasks = allTasks();
    ASSERT_EQ(tasks.size(), 3);
    const TaskItem *welcome = tasks[0];
    EXPECT_EQ(welcome->title(), u"Welcome to Quorvale \U0001F44B"_s);
    EXPECT_EQ(welcome->dueDate(), day(0));
    // The welcome task is due on the day, not at an hour, so it shows under today whenever the app
    // is first started that day.
    EXPECT_FALSE(welcome->hasDueTime());
    EXPECT_EQ(welcome->list(), inbox);
    EXPECT_TRUE(
        welcome->notes().startsWith(u"Press Ctrl+N to quickly add a task. Try typing things like:\n\n\u201C"_s));
    EXPECT_TRUE(welcome->notes().endsWith(u"\u201Cevery day\u201D repeats are parsed automatically."_s));
    EXPECT_EQ(welcome->sortedSubtasks(), (QList<TaskItem *> { tasks[1], tasks[2] }));
    EXPECT_EQ(tasks[1]->title(), u"Create a list from the sidebar"_s);
    EXPECT_EQ(tasks[2]->title(), u"Drag a task onto the calendar"_s);
    for (const TaskItem *t : tasks) {
        EXPECT_EQ(t->priority(), 0);
        EXPECT_EQ(t->list(), inbox);
    }
    ASSERT_FALSE(tasks.isEmpty());
    // The two subtasks stay out of today's list, which leaves the welcome task alone there.
    EXPECT_EQ(TaskQueries::tasks(SidebarItem::today(), tasks, {}, std::nullopt), QList<TaskItem *> { tasks[0] });

    EXPECT_EQ(TaskService::ensureSeedData(context(), m_localAccount), inbox);
    EXPECT_EQ(allTasks().size(), 3);
    EXPECT_EQ(context().fetchCount<TaskList>().valueOr(0), 1);
    settle();
    // One list and three tasks make four entries; the second seeding call added none.
    EXPECT_EQ(outbox().size(), 4) << "the Inbox and the welcome tasks are synced like any edit";
}

// A list fetch that fails says nothing about whether an Inbox exists. Seeding therefore returns
// null and creates nothing, and a caller has to be ready for that null.
TEST_F(TaskServiceTest, SeedingWhenTheListsCannotBeReadCreatesNoInbox)
{
    TaskList *inbox = TaskService::ensureSeedData(context(), m_localAccount);
    ASSERT_NE(inbox, nullptr);

    context().failNextFetch(u"disk error"_s);
    EXPECT_EQ(TaskService::ensureSeedData(context(), m_localAccount), nullptr);
    EXPECT_EQ(context().fetchCount<TaskList>().valueOr(0), 1) << "no second Inbox";
    EXPECT_EQ(allTasks().size(), 3);
}

// Even when the store really is empty, a failed read must not lead to seeding. The failure applies
// to one fetch, so the next call reads normally and creates the data.
TEST_F(TaskServiceTest, SeedingAnEmptyStoreThatCannotBeReadWaitsForTheNextCall)
{
    context().failNextFetch(u"disk error"_s);
    EXPECT_EQ(TaskService::ensureSeedData(context(), m_localAccount), nullptr);
    EXPECT_EQ(context().fetchCount<TaskList>().valueOr(0), 0);
    EXPECT_TRUE(allTasks().isEmpty());

    EXPECT_NE(TaskService::ensureSeedData(context(), m_localAccount), nullptr);
    EXPECT_EQ(allTasks().size(), 3);
}

TEST_F(TaskServiceTest, SeedingMakesTheStoresOwnAccountTheLocalOne)
{
    // This account is not marked as the store's own, so the local account stays unset.
    context().insert(new UserAccount(u"partner@example.org"_s, u"Partner"_s));
    (void)TaskService::ensureSeedData(context(), m_localAccount);
    EXPECT_EQ(m_localAccount.id(), std::nullopt);

    // The last argument marks the account as the store's own. By this second call the Inbox
    // already exists, so the local account is updated even when there is nothing left to seed.
    auto *me = context().insert(new UserAccount(u"me@example.org"_s, u"Me"_s, u"4772FA"_s, true));
    (void)TaskService::ensureSeedData(context(), m_localAccount);
    EXPECT_EQ(m_localAccount.id(), me->id());
}
} // namespace
