/*
 * Covers completing a task, closing it as won't do, and holding completion back while a task it
 * depends on is still open. A refused toggle adds a shake and raises a question; the answer either
 * drops the question or completes the task anyway. Shakes and question belong to the task shown,
 * so setTask clears them.
 */
#include "app/detail/taskcompletioncontroller.h"

#include "core/models/taskitem.h"
#include "core/services/tasks/taskindex.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskCompletionControllerTest : public DetailFixture {
protected:
    // A task that waits on an open one, shown.
    TaskItem *showBlocked()
    {
        TaskItem *blocker = task(u"Blocker"_s).build();
        TaskItem *blocked = task(u"Blocked"_s).build();
        // The link is held by ID, and the blocker stays open in these tests, so the task stays
        // blocked.
        blocked->setDependencyIDs({ blocker->id() });
        m_completion.setTask(blocked);
        return blocked;
    }

    TaskIndex m_taskIndex { context() };
    TaskCompletionController m_completion { context(), m_taskIndex, m_settings };
};

TEST_F(TaskCompletionControllerTest, ABlockedTaskIsRefusedUntilConfirmed)
{
    TaskItem *t = showBlocked();

    m_completion.toggleCompletedFromHeader();
    EXPECT_FALSE(t->isCompleted());
    EXPECT_EQ(m_completion.shakes(), 1);
    EXPECT_TRUE(m_completion.confirmBlockedComplete());

    m_completion.dismissConfirmation();
    EXPECT_FALSE(t->isCompleted());
    EXPECT_TRUE(activities().isEmpty());

    m_completion.toggleCompletedFromHeader();
    // The refusal and its dismissal logged nothing, so the single entry checked below comes from
    // completing the task here.
    m_completion.completeAnyway();
    EXPECT_TRUE(t->isCompleted());
    EXPECT_FALSE(m_completion.confirmBlockedComplete());
    EXPECT_EQ(activities(), QStringList { u"completed: "_s });
}

// Another task starts without the shakes or the question the last one left.
TEST_F(TaskCompletionControllerTest, AnotherTaskStartsWithoutTheLastOnesRefusal)
{
    showBlocked();
    m_completion.toggleCompletedFromHeader();
    m_completion.toggleCompletedFromHeader();
    ASSERT_EQ(m_completion.shakes(), 2);
    // The spies start after both refusals, so the one signal each counts comes from setTask, even
    // though the shakes fall from 2 to 0 at once.
    QSignalSpy shakes(&m_completion, &TaskCompletionController::shakesChanged);
    QSignalSpy question(&m_completion, &TaskCompletionController::confirmBlockedCompleteChanged);

    m_completion.setTask(task(u"Other"_s).build());

    EXPECT_EQ(m_completion.shakes(), 0);
    EXPECT_FALSE(m_completion.confirmBlockedComplete());
    EXPECT_EQ(shakes.size(), 1);
    EXPECT_EQ(question.size(), 1);
}

TEST_F(TaskCompletionControllerTest, WontDoClosesTheTaskAndLogsIt)
{
    TaskItem *t = task(u"Plan"_s).build();
    // With no task set, the call does nothing and logs nothing.
    m_completion.markWontDo();
    EXPECT_TRUE(activities().isEmpty());

    m_completion.setTask(t);
    m_completion.markWontDo();

    EXPECT_TRUE(t->isCompleted());
    EXPECT_TRUE(t->wontDo());
    EXPECT_EQ(activities(), QStringList { u"completed: won't do"_s });
}
} // namespace
