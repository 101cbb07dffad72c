/*
 * Covers the list row of the detail panel: what it shows for a task in a list and for one in none,
 * and how a task is moved. The row reads the task given to setTask, and moveTo() writes the new
 * list to that task and to its subtask.
 */
#include "app/detail/tasklistrowcontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskListRowControllerTest : public DetailFixture {
protected:
    TaskListRowController m_listRow { context() };
};

TEST_F(TaskListRowControllerTest, TheRowShowsTheTasksListOrTheInbox)
{
    auto *errands = context().insert(new TaskList(u"Errands"_s, u"2F9E44"_s, u"cart"_s));
    TaskItem *listed = task(u"Milk"_s).in(errands).build();
    TaskItem *loose = task(u"Idea"_s).build();

    m_listRow.setTask(listed);
    EXPECT_EQ(m_listRow.name(), u"Errands"_s);
    EXPECT_EQ(m_listRow.symbol(), u"cart"_s);
    EXPECT_EQ(m_listRow.color(), QColor(0x2F, 0x9E, 0x44));

    // A task without a list is shown with the Inbox's own name, symbol and colour, so the row is
    // not left blank.
    m_listRow.setTask(loose);
    EXPECT_EQ(m_listRow.name(), u"Inbox"_s);
    EXPECT_EQ(m_listRow.symbol(), u"tray"_s);
    EXPECT_EQ(m_listRow.color(), QColor(0x47, 0x72, 0xFA));
}

TEST_F(TaskListRowControllerTest, MovingTakesTheSubtasksAlongAndIgnoresNoList)
{
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    TaskItem *t = task(u"Trip"_s).build();
    TaskItem *subtask = task(u"Pack"_s).subtaskOf(t).build();
    m_listRow.setTask(t);

    m_listRow.moveTo(nullptr);
    EXPECT_EQ(t->list(), nullptr);

    m_listRow.moveTo(errands);
    EXPECT_EQ(t->list(), errands);
    EXPECT_EQ(subtask->list(), errands);
    // Starts as false, so a menu that marks no entry fails just like one that marks another list.
    bool marked = false;
    for (const QVariant &choice : m_listRow.choices()) {
        const auto entry = choice.value<MenuChoice>();
        if (entry.isCurrent)
            marked = entry.value.value<QObject *>() == errands;
    }
    EXPECT_TRUE(marked);
}
} // namespace
