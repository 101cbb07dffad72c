/*
 * Exercises the subtasks section of a task: adding, renaming, completing and deleting subtasks,
 * the progress text and the two row models. A test builds a parent through the fixture, passes it
 * to setTask and then checks the effect on the stored tasks, the sync outbox, the reminders or the
 * signals. Where changes reach the outbox or the rows later, the test settles before it reads
 * them. Tests that look at edit times first advance the fixture's clock, so that a new stamp
 * differs from the old one.
 */
#include "app/detail/subtaskscontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskservice.h"
#include "platform/uuidtext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

class SubtasksControllerTest : public DetailFixture {
protected:
    SubtasksController m_subtasks { context() };
};

TEST_F(SubtasksControllerTest, NewSubtaskTakesTrimmedTitleNextSortOrderAndOnlyTheParentsList)
{
    struct Case {
        const char *name;
        QList<double> existingOrders;
        double expectedOrder;
    };
    // The new order is one past the highest existing one: 0 and 5 give 6, and a single -3 gives
    // -2, so the result is not clamped at zero. With no subtasks it starts at 0.
    const Case cases[] = {
        { "first subtask", {}, 0 },
        { "after 0 and 5", { 0, 5 }, 6 },
        { "after a single -3", { -3 }, -2 },
    };
    auto *list = context().insert(new TaskList(u"Home"_s));
    auto *tag = context().insert(new Tag(u"urgent"_s));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The parent carries a priority, a tag, a due date and sharing, so anything wrongly copied
        // to the subtask would show. The list is the one thing it should inherit.
        TaskItem *parent = task(u"Move"_s).in(list).priority(3).tagged(tag).due(day(2)).shared().build();
        // The existing subtasks are completed, which shows that finished ones still count towards
        // the next order.
        for (double order : c.existingOrders)
            task(u"Existing"_s).subtaskOf(parent).sortOrder(order).completed().build();
        m_subtasks.setTask(parent);

        ASSERT_TRUE(m_subtasks.addSubtask(u"  Pack boxes \n"_s));

        ASSERT_FALSE(parent->sortedSubtasks().isEmpty());
        const TaskItem *added = parent->sortedSubtasks().constLast();
        EXPECT_EQ(added->title(), u"Pack boxes"_s);
        EXPECT_EQ(added->sortOrder(), c.expectedOrder);
        EXPECT_EQ(added->list(), list);
        EXPECT_EQ(added->priority(), 0);
        EXPECT_TRUE(added->tags().isEmpty());
        EXPECT_FALSE(added->isShared());
        EXPECT_FALSE(added->dueDate().has_value());
    }
}

TEST_F(SubtasksControllerTest, BlankTitleAddsNothing)
{
    TaskItem *parent = task(u"Move"_s).build();
    m_subtasks.setTask(parent);
    // Whatever building the parent queued must not be mistaken for an effect of the blank title.
    startFromEmptyOutbox();

    EXPECT_FALSE(m_subtasks.addSubtask(u"  \n "_s));

    EXPECT_TRUE(parent->subtasks().isEmpty());
    EXPECT_TRUE(settledOutbox().isEmpty());
}

TEST_F(SubtasksControllerTest, AddingAndDeletingQueueTheSubtaskItselfBesideTheParent)
{
    TaskItem *parent = task(u"Move"_s).build();
    m_subtasks.setTask(parent);
    startFromEmptyOutbox();
    // The parent's new edit time is what queues it; a link alone changes only the subtask.
    m_clock.advance(60);

    ASSERT_TRUE(m_subtasks.addSubtask(u"Pack"_s));
    ASSERT_FALSE(parent->subtasks().isEmpty());
    TaskItem *subtask = parent->subtasks().constFirst();
    // The id is copied now because the outbox check after the deletion needs it, when the subtask
    // itself should no longer be read.
    const QUuid subtaskID = subtask->id();
    const QList<Change> added = settledOutbox();
    EXPECT_EQ(added.size(), 2);
    EXPECT_TRUE(added.contains(Change { u"task"_s, subtaskID, u"upsert"_s }));
    EXPECT_TRUE(added.contains(Change { u"task"_s, parent->id(), u"upsert"_s }));

    startFromEmptyOutbox();
    m_clock.advance(60);
    m_subtasks.deleteSubtask(subtask);

    const QList<Change> changes = settledOutbox();
    EXPECT_TRUE(changes.contains(Change { u"task"_s, subtaskID, u"delete"_s }));
    EXPECT_TRUE(changes.contains(Change { u"task"_s, parent->id(), u"upsert"_s }));
    EXPECT_EQ(parent->modifiedAt(), m_clock.now());
}

TEST_F(SubtasksControllerTest, DeletingASubtaskCancelsItsRemindersAndThoseOfItsOwnSubtasks)
{
    // The three tasks are nested one inside the other with one reminder apiece, so deleting the
    // middle one has to reach down a level yet leave the parent's reminder.
    TaskItem *parent = task(u"Trip"_s).due(day(3, 9), true).reminders({ 0 }).build();
    TaskItem *subtask = task(u"Book"_s).subtaskOf(parent).due(day(2, 9), true).reminders({ 0 }).build();
    TaskItem *nested = task(u"Compare prices"_s).subtaskOf(subtask).due(day(1, 9), true).reminders({ 0 }).build();
    for (const TaskItem *t : { parent, subtask, nested })
        scheduleReminders(t);
    ASSERT_EQ(pendingReminders().size(), 3);
    m_subtasks.setTask(parent);

    m_subtasks.deleteSubtask(subtask);

    // Comparing the whole list proves both that the parent's reminder survives and that the other
    // two are gone.
    EXPECT_EQ(pendingReminders(), QStringList { UuidText::format(parent->id()) + u"-0"_s });
}

TEST_F(SubtasksControllerTest, ProgressCountsDirectSubtasksOnly)
{
    TaskItem *parent = task(u"Move"_s).build();
    m_subtasks.setTask(parent);
    EXPECT_FALSE(m_subtasks.hasProgress());
    // Without subtasks the text is empty rather than "0/0".
    EXPECT_EQ(m_subtasks.progressText(), QString());

    TaskItem *done = task(u"Pack"_s).subtaskOf(parent).completed().build();
    task(u"Clean"_s).subtaskOf(parent).build();
    // This one hangs below Pack, not below the parent, so the total stays at 2 and the text is
    // "1/2" rather than "1/3".
    task(u"Nested"_s).subtaskOf(done).build();

    EXPECT_EQ(m_subtasks.progressText(), u"1/2"_s);
    EXPECT_DOUBLE_EQ(m_subtasks.progress(), 0.5);
}

TEST_F(SubtasksControllerTest, ProgressFollowsEveryEditOfTheSubtasksWhereverItIsMade)
{
    struct Case {
        const char *name;
        std::function<void(TaskItem &parent, TaskItem &pack)> edit;
        QString progress;
    };
    // Every case starts from two open subtasks, "0/2". Completing Pack gives "1/2", a further
    // subtask "0/3", and removing Pack "0/1".
    const Case cases[] = {
        { "completed in the panel", [this](TaskItem &, TaskItem &pack) { m_subtasks.toggleCompleted(&pack); },
          u"1/2"_s },
        { "completed in the list",
          [this](TaskItem &, TaskItem &pack) { TaskService::toggleCompleted(pack, context()); }, u"1/2"_s },
        { "added by another path",
          [this](TaskItem &parent, TaskItem &) { task(u"Label"_s).subtaskOf(&parent).build(); }, u"0/3"_s },
        { "deleted by another path", [this](TaskItem &, TaskItem &pack) { context().remove(&pack); }, u"0/1"_s },
    };
    // The notify signal is looked up through the property, so the test holds whichever signal
    // announces it. The string must match the property's name exactly, as an unknown name yields
    // index -1 and an invalid property.
    const QMetaProperty shown =
        m_subtasks.metaObject()->property(m_subtasks.metaObject()->indexOfProperty("progressText"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *parent = task(u"Move"_s).build();
        TaskItem *pack = task(u"Pack"_s).subtaskOf(parent).build();
        task(u"Clean"_s).subtaskOf(parent).build();
        TaskItem *stranger = task(u"Elsewhere"_s).build();
        m_subtasks.setTask(parent);
        // Settling before the spy is created keeps announcements caused by setTask and the setup
        // out of the count.
        settle();
        QSignalSpy announced(&m_subtasks, shown.notifySignal());

        TaskService::toggleCompleted(*stranger, context());
        settle();
        EXPECT_TRUE(announced.isEmpty()) << "another task's edit leaves the section alone";

        c.edit(*parent, *pack);
        settle();
        EXPECT_FALSE(announced.isEmpty());
        EXPECT_EQ(m_subtasks.progressText(), c.progress);
    }
}

TEST_F(SubtasksControllerTest, RowsComeInAFirstPageAndTheRest)
{
    struct Case {
        int subtasks;
        qsizetype first;
        qsizetype later;
    };
    // The first model holds up to 24 rows and the second takes the remainder: 24 leaves it empty,
    // 25 puts one row there and 60 puts 36.
    const Case cases[] = { { 0, 0, 0 }, { 3, 3, 0 }, { 24, 24, 0 }, { 25, 24, 1 }, { 60, 24, 36 } };
    // The testers outlive the loop, so they also check the row changes when one parent replaces
    // another.
    QAbstractItemModelTester firstTester(m_subtasks.firstRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester laterTester(m_subtasks.laterRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.subtasks);
        TaskItem *parent = task(u"Move"_s).build();
        for (int i = 0; i < c.subtasks; ++i)
            task(u"Step %1"_s.arg(i)).subtaskOf(parent).build();
        m_subtasks.setTask(parent);
        settle();

        const QList<PersistentModel *> first = m_subtasks.firstRows()->records();
        const QList<PersistentModel *> later = m_subtasks.laterRows()->records();
        EXPECT_EQ(first.size(), c.first);
        EXPECT_EQ(later.size(), c.later);
        const QList<TaskItem *> sorted = m_subtasks.subtasks();
        // Joining the two pages must give back the sorted list exactly, which rules out gaps and
        // overlaps at the page boundary.
        EXPECT_EQ(first + later, (QList<PersistentModel *> { sorted.cbegin(), sorted.cend() }))
            << "in order, none twice";
    }
}

TEST_F(SubtasksControllerTest, RowEditsStampTheSubtaskAndIgnoreOtherTasks)
{
    TaskItem *parent = task(u"Move"_s).build();
    TaskItem *subtask = task(u"Pack"_s).subtaskOf(parent).build();
    TaskItem *stranger = task(u"Elsewhere"_s).build();
    m_subtasks.setTask(parent);
    m_clock.advance(60);

    m_subtasks.rename(subtask, u"Pack books"_s);
    m_subtasks.toggleCompleted(subtask);
    // The stranger is not a subtask of the shown task, so the controller must refuse this rename.
    m_subtasks.rename(stranger, u"Hijacked"_s);

    EXPECT_EQ(subtask->title(), u"Pack books"_s);
    EXPECT_TRUE(subtask->isCompleted());
    EXPECT_EQ(subtask->modifiedAt(), m_clock.now());
    EXPECT_EQ(stranger->title(), u"Elsewhere"_s);
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(SubtasksControllerTest, TheListIsRepublishedOnlyWhenTheSubtasksChange)
{
    TaskItem *parent = task(u"Move"_s).build();
    TaskItem *first = task(u"Pack"_s).subtaskOf(parent).sortOrder(0).build();
    m_subtasks.setTask(parent);
    // The spy starts after setTask, so the first publication is not counted.
    QSignalSpy published(&m_subtasks, &SubtasksController::subtasksChanged);

    parent->setTitle(u"Move house"_s);
    parent->setNotes(u"Keys on Friday"_s);
    EXPECT_EQ(published.size(), 0);

    ASSERT_TRUE(m_subtasks.addSubtask(u"Clean"_s));
    // The count is read without settling, so the signal has to arrive within the call, and once
    // per change.
    EXPECT_EQ(published.size(), 1);
    ASSERT_EQ(m_subtasks.subtasks().size(), 2);

    m_subtasks.deleteSubtask(first);
    EXPECT_EQ(published.size(), 2);
    EXPECT_EQ(m_subtasks.subtasks().size(), 1);
}
} // namespace
