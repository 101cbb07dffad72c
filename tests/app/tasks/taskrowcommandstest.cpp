/*
 * Runs the commands of a task's row menu against a real store and checks what they leave behind:
 * the task's fields, the selection, the activity log, the outbox of changes to sync and the
 * notifications sent. Commands act on the task directly, while the list and the task index catch
 * up with the store in settle(). Tests that depend on the index or on a clean outbox therefore
 * settle or save before they call the command.
 */
#include "app/tasks/taskrowcommands.h"

#include "app/tasks/tasklistcontroller.h"
#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;
using ::testing::IsSupersetOf;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskRowCommandsTest : public TaskViewsFixture {
protected:
    // Flattens the activity log to "action: detail" strings, so an entry without a detail ends in
    // a colon and a space. A failed fetch reads as an empty log.
    [[nodiscard]] QStringList actions() const
    {
        QStringList actions;
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            actions.append(event->action() + u": "_s + event->detail());
        return actions;
    }
    TaskListController m_list { context(), m_taskIndex, m_appState, m_settings, m_theme };
    TaskRowCommands m_commands { context(), m_appState, m_settings, m_taskIndex };
};

TEST_F(TaskRowCommandsTest, DateMenuDaysFollowTheCalendar)
{
    const struct {
        QDate today;
        TaskRowCommands::Day day;
        std::optional<QDate> expected;
    } cases[] = {
        { QDate(2026, 3, 11), TaskRowCommands::Day::Today, QDate(2026, 3, 11) },
        { QDate(2026, 3, 11), TaskRowCommands::Day::Tomorrow, QDate(2026, 3, 12) },
        { QDate(2026, 3, 11), TaskRowCommands::Day::ThisWeek, QDate(2026, 3, 15) }, // weeks start on Sunday
        { QDate(2026, 3, 11), TaskRowCommands::Day::ThisWeekend, QDate(2026, 3, 14) },
        { QDate(2026, 3, 14), TaskRowCommands::Day::ThisWeekend, QDate(2026, 3, 14) },
        { QDate(2026, 3, 15), TaskRowCommands::Day::ThisWeekend, QDate(2026, 3, 15) },
        { QDate(2026, 3, 11), TaskRowCommands::Day::NoDate, std::nullopt },
    };
    // dayOf() takes no date, so the case's today has to be put on the clock first. The weekend
    // cases show the edge: from Wednesday the answer is Saturday the 14th, while on Sunday the
    // 15th it is that same day and not the next Saturday.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + ' ' + std::to_string(int(c.day)));
        m_clock.set(m_calendar.calendar().instant(c.today, QTime(10, 0)));
        EXPECT_EQ(TaskRowCommands::dayOf(c.day), c.expected);
    }
}

TEST_F(TaskRowCommandsTest, CompleteAndPinEntriesSayWhatTheyDoToTheTask)
{
    struct Case {
        bool state;
        QString completeText;
        QString pinText;
    };
    const Case cases[] = {
        { false, u"Complete"_s, u"Pin"_s },
        { true, u"Mark Incomplete"_s, u"Unpin"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(TaskRowCommands::completeText(c.state), c.completeText);
        EXPECT_EQ(TaskRowCommands::pinText(c.state), c.pinText);
    }
}

TEST_F(TaskRowCommandsTest, DuplicateCopiesTheTaskAndItsLiveSubtasksRightAfterIt)
{
    TaskItem *source = task(u"Pack"_s).sortOrder(4).priority(2).duration(30).pinned().build();
    source->setIsCompleted(false);
    // The subtasks are built out of order, with sort orders 1, 2 and 0, so the copy has to list
    // them by sort order and not by insertion. One is completed and one is in the trash, which
    // tells a state that is copied from a task that is left out.
    task(u"socks"_s).subtaskOf(source).sortOrder(1).completed().build();
    task(u"old"_s).subtaskOf(source).sortOrder(2).trashed().build();
    task(u"shirts"_s).subtaskOf(source).sortOrder(0).build();
    ASSERT_TRUE(context().save().isOk());
    // The original's own changes are saved and cleared away here, so what the outbox holds later
    // comes from the duplication.
    startFromEmptyOutbox();

    TaskItem *copy = m_commands.duplicate(source);
    settle();

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title(), u"Pack"_s);
    // The small step places the copy directly after the original and still ahead of a neighbour at
    // 5.
    EXPECT_DOUBLE_EQ(copy->sortOrder(), 4.001);
    EXPECT_EQ(copy->priority(), 2);
    EXPECT_EQ(copy->durationMinutes(), 30);
    EXPECT_TRUE(copy->isPinned());
    const QList<TaskItem *> subtasks = copy->sortedSubtasks();
    // An assertion and not an expectation, because the lines below index into this list.
    ASSERT_EQ(titlesOf(subtasks), (QStringList { u"shirts"_s, u"socks"_s }));
    EXPECT_TRUE(subtasks[1]->isCompleted());
    // The whole duplication is logged once, under the original's title; the copied subtasks add no
    // entries of their own.
    EXPECT_EQ(actions(), QStringList { u"created: duplicate of \u201CPack\u201D"_s });
    // A superset is enough: further changes may be queued, but the copy and both its subtasks must
    // be among them.
    EXPECT_THAT(outbox(),
                IsSupersetOf({ Change { u"task"_s, copy->id(), u"upsert"_s },
                               Change { u"task"_s, subtasks[0]->id(), u"upsert"_s },
                               Change { u"task"_s, subtasks[1]->id(), u"upsert"_s } }));
}

TEST_F(TaskRowCommandsTest, TrashRestoreAndDeleteForeverLogAsTheMenuSays)
{
    TaskItem *chore = task(u"Chore"_s).build();
    m_appState.setSelectedTaskID(chore->id());

    m_commands.moveToTrash(chore);
    EXPECT_TRUE(chore->isInTrash());
    // A trashed task must not stay selected, or the selection would keep pointing at a task that
    // has left its view.
    EXPECT_FALSE(m_appState.selectedTaskID().has_value());

    m_commands.restore(chore);
    EXPECT_FALSE(chore->isInTrash());

    m_commands.deleteForever(chore);
    EXPECT_TRUE(allTasks().isEmpty());
    // Three commands ran but two entries remain, so deleting forever adds none of its own. From
    // that command on the test does not touch chore again.
    EXPECT_EQ(actions(), (QStringList { u"deleted: "_s, u"restored: "_s }));
}

TEST_F(TaskRowCommandsTest, ABlockedTaskIsRefusedUntilCompletedAnyway)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *blocked = task(u"Blocked"_s).build();
    blocked->setDependencyIDs({ blocker->id() });
    settle(); // the list picks up the tasks

    // The return value tells the caller that the completion was refused, and the task is left as
    // it was. completeAnyway() is the way past this check.
    EXPECT_FALSE(m_commands.toggleCompleted(blocked));
    EXPECT_FALSE(blocked->isCompleted());

    m_commands.completeAnyway(blocked);
    EXPECT_TRUE(blocked->isCompleted());
    EXPECT_TRUE(m_commands.toggleCompleted(blocker));
    EXPECT_TRUE(blocker->isCompleted());
}

TEST_F(TaskRowCommandsTest, BlockedMessageNamesTheFirstThreeOpenBlockersAndCountsTheRest)
{
    const struct {
        int open;
        QString message;
    } cases[] = {
        { 1, u"This task is still blocked by \u201CA\u201D."_s },
        { 3, u"This task is still blocked by \u201CA\u201D, \u201CB\u201D, \u201CC\u201D."_s },
        { 4, u"This task is still blocked by \u201CA\u201D, \u201CB\u201D, \u201CC\u201D and 1 more."_s },
        { 5, u"This task is still blocked by \u201CA\u201D, \u201CB\u201D, \u201CC\u201D and 2 more."_s },
    };
    // Tasks from earlier rounds stay in the store under the same titles. They do not disturb the
    // message, because blockers are found by id and each round links its own.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.open);
        // A finished blocker leads, and is left out.
        QList<QUuid> ids { task(u"Done"_s).completed().build()->id() };
        // Titles run A, B, C and so on. With 5 open blockers the message names A, B and C and
        // counts D and E as "2 more"; with 3 it has no count at all.
        for (int i = 0; i < c.open; ++i)
            ids.append(task(QString(QChar(u'A' + i))).build()->id());
        TaskItem *blocked = task(u"Blocked"_s).build();
        blocked->setDependencyIDs(ids);

        EXPECT_EQ(m_commands.blockedMessage(blocked), c.message);
    }
}

TEST_F(TaskRowCommandsTest, MenuEditsGoThroughTheTaskActions)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    TaskItem *subject = task(u"Report"_s).due(day(0, 14, 30), true).build();

    m_commands.setPriority(subject, 3);
    m_commands.setDueDay(subject, TaskRowCommands::Day::Tomorrow);
    m_commands.togglePin(subject);
    m_commands.moveTo(subject, work);
    m_commands.markWontDo(subject);

    EXPECT_EQ(subject->priority(), 3);
    // Choosing a day from the menu changes the date and keeps the time: 14:30 today becomes 14:30
    // tomorrow.
    EXPECT_EQ(subject->dueDate(), day(1, 14, 30));
    EXPECT_TRUE(subject->isPinned());
    EXPECT_EQ(subject->list(), work);
    EXPECT_TRUE(subject->wontDo());
    // One log entry for each of the five commands above, which shows that none of them sets the
    // field behind the log's back.
    EXPECT_EQ(actions().size(), 5);
}
} // namespace

TEST_F(TaskRowCommandsTest, CompletingABlockerAnnouncesTheDependentsTheIndexFollowedThroughEveryKindOfEdit)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *fromTheStart = task(u"From the start"_s).build();
    fromTheStart->setDependencyIDs({ blocker->id() });
    TaskItem *gainsIt = task(u"Gains it"_s).build();
    TaskItem *losesIt = task(u"Loses it"_s).build();
    losesIt->setDependencyIDs({ blocker->id() });
    TaskItem *trashed = task(u"Trashed"_s).build();
    trashed->setDependencyIDs({ blocker->id() });
    TaskItem *deleted = task(u"Deleted"_s).build();
    deleted->setDependencyIDs({ blocker->id() });
    // The index takes up the starting links here. What follows is then a difference it has to
    // apply: a new dependent, a link gained, a link dropped, a task trashed and a task removed.
    settle();

    TaskItem *inserted = task(u"Inserted"_s).build();
    inserted->setDependencyIDs({ blocker->id() });
    gainsIt->setDependencyIDs({ blocker->id() });
    losesIt->setDependencyIDs({});
    m_commands.moveToTrash(trashed);
    context().remove(deleted);
    settle();

    // What the index kept by difference is what an index built now finds.
    TaskIndex rebuilt { context() };
    const QList<TaskItem *> kept = m_taskIndex.dependentTasks();
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(rebuilt.dependentTasks()));
    // A trashed task keeps its links and stays in the index, whereas the removed one and the one
    // that dropped its link are gone.
    EXPECT_THAT(kept, ::testing::UnorderedElementsAre(fromTheStart, inserted, gainsIt, trashed));

    EXPECT_TRUE(m_commands.toggleCompleted(blocker));
    QStringList bodies;
    for (const auto &notification : m_notifications.delivered())
        bodies.append(notification.body);
    // Three bodies for four dependents: the trashed task is still indexed, but nobody is told that
    // it is unblocked. The order of delivery is left open.
    EXPECT_THAT(bodies,
                ::testing::UnorderedElementsAre(u"\u201CFrom the start\u201D is unblocked"_s,
                                                u"\u201CInserted\u201D is unblocked"_s,
                                                u"\u201CGains it\u201D is unblocked"_s));
}
