/*
 * Runs the panel's task actions (duplicate, delete, pin, priority) on task models in the fixture's
 * store and checks what each leaves behind. A test builds its tasks, passes one to show(), calls
 * the action, and reads the result from the models, the activity log, the pending reminders or the
 * sync outbox. The selected task ID is both input and result: duplicating moves it to the copy,
 * deleting clears it.
 */
#include "app/detail/taskactionscontroller.h"

#include "app/menuchoice.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskActionsControllerTest : public DetailFixture {
protected:
    // The task as the panel would show it: selected.
    void show(TaskItem *task)
    {
        // Both calls are needed: the controller works on the task given to setTask, while the
        // selection is what duplicate() moves and deleteTask() clears.
        m_appState.setSelectedTaskID(task->id());
        m_actions.setTask(task);
    }

    TaskActionsController m_actions { context(), m_appState };
};

TEST_F(TaskActionsControllerTest, DuplicatingCopiesTheTaskAndItsLiveSubtasksEachQueuedForSync)
{
    auto *tag = context().insert(new Tag(u"home"_s));
    UserAccount *me = account(u"Ana"_s, true);
    // Sets values the copy must keep (order, tag, pin, reminder) beside ones it must drop
    // (completion, assignee, dependency), so that the expectations below can fail.
    TaskItem *source = task(u"Plan"_s)
                           .sortOrder(3)
                           .tagged(tag)
                           .pinned()
                           .shared()
                           .reminders({ 3600 })
                           .due(day(2, 9), true)
                           .assignedTo(me->id())
                           .completed()
                           .build();
    source->setDependencyIDs({ QUuid::createUuid() });
    task(u"Kept"_s).subtaskOf(source).sortOrder(1).completed().build();
    task(u"Binned"_s).subtaskOf(source).sortOrder(2).trashed().build();
    show(source);
    // With the outbox emptied after the setup, the changes read below come from duplicate() alone.
    startFromEmptyOutbox();

    m_actions.duplicate();

    ASSERT_TRUE(m_appState.selectedTaskID().has_value());
    TaskItem *copy = context().find<TaskItem>(*m_appState.selectedTaskID());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->title(), u"Plan"_s);
    // The copy sits just behind its source: 3 + 0.000001, close enough that a sibling at 4 would
    // still follow it.
    EXPECT_DOUBLE_EQ(copy->sortOrder(), 3.000001);
    EXPECT_EQ(copy->tags(), QList<Tag *> { tag });
    EXPECT_TRUE(copy->isPinned());
    EXPECT_FALSE(copy->isCompleted());
    EXPECT_FALSE(copy->assigneeID().has_value());
    EXPECT_TRUE(copy->dependencyIDs().isEmpty());
    // Of the two subtasks only the one outside the trash is copied, and its copy is open although
    // Kept was completed.
    ASSERT_EQ(titlesOf(copy->sortedSubtasks()), QStringList { u"Kept"_s });
    ASSERT_FALSE(copy->sortedSubtasks().isEmpty());
    TaskItem *copiedSubtask = copy->sortedSubtasks().constFirst();
    EXPECT_FALSE(copiedSubtask->isCompleted());
    ASSERT_FALSE(activities().isEmpty());
    EXPECT_EQ(activities().constLast(), u"created: duplicate of “Plan”"_s);
    const QList<Change> changes = settledOutbox();
    EXPECT_TRUE(changes.contains(Change { u"task"_s, copy->id(), u"upsert"_s }));
    EXPECT_TRUE(changes.contains(Change { u"task"_s, copiedSubtask->id(), u"upsert"_s }));
    // A reminder's key is the task ID followed by the reminder value, so 3600 ends in -3600. The
    // copy's own ID in front tells it from the source's reminder.
    EXPECT_TRUE(pendingReminders().contains(UuidText::format(copy->id()) + u"-3600"_s));
}

TEST_F(TaskActionsControllerTest, DeletingTrashesTheTaskCancelsEveryReminderAndClosesThePanel)
{
    TaskItem *t = task(u"Trip"_s).due(day(2, 9), true).reminders({ 0 }).build();
    TaskItem *subtask = task(u"Pack"_s).subtaskOf(t).due(day(1, 9), true).reminders({ 0 }).build();
    TaskItem *nested = task(u"Socks"_s).subtaskOf(subtask).due(day(1, 8), true).reminders({ 0 }).build();
    for (const TaskItem *each : { t, subtask, nested })
        scheduleReminders(each);
    // Without three reminders here, the empty list after the deletion would prove nothing.
    ASSERT_EQ(pendingReminders().size(), 3);
    show(t);

    m_actions.deleteTask();

    EXPECT_TRUE(t->isInTrash());
    EXPECT_TRUE(subtask->isInTrash());
    EXPECT_TRUE(pendingReminders().isEmpty());
    // The log gets one entry for the task deleted, none for the subtask trashed along with it.
    EXPECT_EQ(activities(), QStringList { u"deleted: "_s });
    EXPECT_FALSE(m_appState.selectedTaskID().has_value());
}

TEST_F(TaskActionsControllerTest, ThePinButtonSaysWhatAClickDoes)
{
    show(task(u"Plan"_s).build());
    struct Step {
        QString tooltip;
        QString accessibleName;
    };
    const Step steps[] = {
        { u"Pin"_s, u"Pin task"_s },
        { u"Unpin"_s, u"Unpin task"_s },
        { u"Pin"_s, u"Pin task"_s },
    };
    // Each step checks first and clicks after, so row two describes what the first click left and
    // row three shows that the second click undid it.
    for (const Step &step : steps) {
        SCOPED_TRACE(step.tooltip.toStdString());
        EXPECT_EQ(m_actions.pinTooltip(), step.tooltip);
        EXPECT_EQ(m_actions.pinAccessibleName(), step.accessibleName);
        m_actions.togglePin();
    }
}

TEST_F(TaskActionsControllerTest, ThePriorityMenuMarksTheCurrentLevelOnly)
{
    TaskItem *t = task(u"Plan"_s).priority(7).build();
    show(t);

    // A level outside the menu's is named None and marks no entry.
    EXPECT_EQ(m_actions.priorityName(), u"None"_s);
    for (const QVariant &choice : m_actions.priorityChoices())
        EXPECT_NE(choice.value<MenuChoice>().symbol, u"checkmark"_s);

    m_actions.setPriority(3);
    // Collecting every current entry, not just the first, also catches a menu that marks two
    // levels.
    QList<int> current;
    for (const QVariant &choice : m_actions.priorityChoices()) {
        const auto entry = choice.value<MenuChoice>();
        if (entry.isCurrent)
            current.append(entry.value.toInt());
    }
    EXPECT_EQ(current, QList<int> { 3 });
    EXPECT_EQ(m_actions.priorityName(), u"High"_s);
}
} // namespace
