/*
 * Checks two answers that TaskIndex keeps while the store changes: the order number just above the
 * topmost task, and the tasks that depend on others. Most tests edit the store, call settle() and
 * compare the kept answer with one worked out anew, by a scan over all tasks or by a second index.
 * The edits come singly, inside a pull scope, in bulk and as a removal of every record.
 */
#include "core/services/tasks/taskindex.h"

#include "core/models/taskitem.h"
#include "core/services/sync/changesetrecorder.h"
#include "platform/store/modelcontext.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskIndexTest : public ServicesFixture {
protected:
    // One below the smallest order over every task in the store, worked out from scratch.
    [[nodiscard]] double aboveAllFromScratch() const
    {
        // Without tasks there is no smallest element to dereference, so that case answers first.
        // Otherwise orders 4 and 7, for example, give 3.
        const QList<TaskItem *> tasks = allTasks();
        if (tasks.isEmpty())
            return -1;
        return (*std::ranges::min_element(tasks, {}, &TaskItem::sortOrder))->sortOrder() - 1;
    }
    [[nodiscard]] TaskItem *ordered(const QString &title, double order) const
    {
        return task(title).sortOrder(order).build();
    }
    // The scope object lives until the function returns, so the whole edit runs inside the pull
    // and a later settle() runs outside it.
    void pulled(const std::function<void()> &edit)
    {
        const ChangeSetRecorder::PullScope pull(*m_engine.changeSetRecorder());
        edit();
    }
    // The link is kept on the dependent as the blocker's id; the blocker itself is not changed.
    [[nodiscard]] TaskItem *dependentOn(const QString &title, const TaskItem &blocker) const
    {
        TaskItem *dependent = task(title).build();
        dependent->setDependencyIDs({ blocker.id() });
        return dependent;
    }

    // Exists before a test adds its first task, so it has to follow the edits rather than find
    // their result when it is built.
    TaskIndex m_index { context() };
};

TEST_F(TaskIndexTest, TheKeptTopOrderIsTheSmallestOverAllTasksAfterEveryKindOfEdit)
{
    TaskItem *first = ordered(u"First"_s, 4);
    TaskItem *second = ordered(u"Second"_s, 7);
    settle();
    TaskItem *tied = nullptr;
    // The steps share one store and each starts from what the last one left, so their order
    // matters. The insert at -5 makes the answer -6, moving the second task to -9 makes it -10,
    // and raising that task to 100 brings back -6.
    const struct {
        const char *name;
        std::function<void()> edit;
    } steps[] = {
        { "an insert above every task", [&] { (void)ordered(u"Top"_s, -5); } },
        { "an insert below them all", [&] { (void)ordered(u"Bottom"_s, 50); } },
        { "another task moved to the top", [&] { second->setSortOrder(-9); } },
        { "the top task raised, the next one holds it", [&] { second->setSortOrder(100); } },
        { "the top task lowered further", [&] { second->setSortOrder(-30); } },
        { "a tie at the top, one of them raised",
          [&] {
              // Both tasks stand at -30 for a moment. Raising one must leave the answer at -31,
              // because the other still holds the top.
              tied = ordered(u"Tied"_s, -30);
              second->setSortOrder(60);
          } },
        { "the top task trashed still counts", [&] { tied->setIsInTrash(true); } },
        { "the top task deleted", [&] { context().remove(tied); } },
        { "a task deleted that was not the top", [&] { context().remove(first); } },
        { "a pull that inserts above every task", [&] { pulled([&] { (void)ordered(u"Pulled"_s, -70); }); } },
        { "a pull that raises the top task", [&] { pulled([&] { allTasks().constLast()->setSortOrder(80); }); } },
        { "many tasks at once",
          [&] {
              // The orders run from 200 down to 101, all larger than the -5 of the top task, so
              // the answer stays -6.
              for (int i = 0; i < 100; ++i)
                  (void)ordered(u"Bulk %1"_s.arg(i), 200 - i);
          } },
        { "every record deleted", [&] { context().removeAll(); } },
        { "the first task after that", [&] { (void)ordered(u"Fresh"_s, 3); } },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        settle();

        EXPECT_EQ(m_index.aboveAll(), aboveAllFromScratch());
    }
}

TEST_F(TaskIndexTest, AnEditOfTheSameTurnCountsForTheTopOrder)
{
    (void)ordered(u"Old top"_s, -2);
    settle();
    ASSERT_EQ(m_index.aboveAll(), -3);

    // Two tasks added one after the other before the loop turns, as a paste of lines does.
    (void)ordered(u"Added first"_s, m_index.aboveAll());
    // The first call answered -3, so the second has to count the task just added at -3 and answer
    // -4. If it waited for settle(), both tasks would get the same order.
    TaskItem *added = ordered(u"Added second"_s, m_index.aboveAll());

    EXPECT_EQ(added->sortOrder(), -4);
    EXPECT_EQ(m_index.aboveAll(), -5);
}

TEST_F(TaskIndexTest, WithoutTasksTheTopOrderIsMinusOne)
{
    EXPECT_EQ(m_index.aboveAll(), -1);
}

TEST_F(TaskIndexTest, TheKeptDependentsAreWhatAFreshIndexFindsAfterPullsBulkEditsAndAReset)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *kept = dependentOn(u"Kept"_s, *blocker);
    TaskItem *released = dependentOn(u"Released by a pull"_s, *blocker);
    settle();
    const struct {
        const char *name;
        std::function<void()> edit;
        // Left empty for a step that is compared with a fresh index only.
        std::function<QList<TaskItem *>()> expected;
    } steps[] = {
        { "a pull that inserts a dependent and clears another",
          [&] {
              pulled([&] {
                  (void)dependentOn(u"Pulled"_s, *blocker);
                  released->setDependencyIDs({});
              });
          },
          [&] {
              // Relies on allTasks() listing the task just pulled last.
              return QList<TaskItem *> { kept, allTasks().constLast() };
          } },
        { "more edits than are followed one by one",
          [&] {
              for (int i = 0; i < 100; ++i)
                  (void)dependentOn(u"Bulk %1"_s.arg(i), *blocker);
              // Removed in the same batch as the inserts, so the kept answer must drop this
              // pointer while it takes in a hundred others.
              context().remove(kept);
          },
          {} },
        { "every record deleted", [&] { context().removeAll(); }, [] { return QList<TaskItem *> {}; } },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        settle();

        const QList<TaskItem *> followed = m_index.dependentTasks();
        // Built after the step, so it reads the store as it now is. The order of the dependents is
        // left open, hence the unordered match.
        TaskIndex fresh { context() };
        EXPECT_THAT(followed, ::testing::UnorderedElementsAreArray(fresh.dependentTasks()));
        if (step.expected) {
            EXPECT_THAT(followed, ::testing::UnorderedElementsAreArray(step.expected()));
        }
    }
}
} // namespace
