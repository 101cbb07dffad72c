/*
 * Checks where a dragged task lands: the sort order it gets from its new neighbours and the group
 * it joins when it changes section. TaskReorder::orderBetween is tested alone as plain arithmetic,
 * then TaskReorder::drop is run on stored tasks, where it also has to save and, if there is no
 * room, renumber the section.
 */
#include "core/services/tasks/taskreorder.h"

#include "core/models/taskitem.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskReorderTest : public ServicesFixture {
protected:
    TaskItem *task(const QString &title, double order, int priority = 0)
    {
        return TaskBuilder(context()).titled(title).sortOrder(order).priority(priority).build();
    }
    // The list in others is the target section without the dragged task, and position is an index
    // into that list, so a position equal to its size means the end.
    void drop(TaskItem *t, const QString &from, const QString &to, const QList<TaskItem *> &others, qsizetype position,
              TaskSortMode sort = TaskSortMode::Custom)
    {
        TaskReorder::drop(*t, { from, to, others, position }, sort, {}, {}, context());
    }
};

// Two neighbours give their mean, (1 + 2) / 2 = 1.5; a single one gives its own order minus or
// plus 1. An empty result tells the caller that no order fits strictly between.
TEST(TaskReorderOrderTest, TakesTheMiddleOrOneBeyondAnEndAndNothingWithoutRoom)
{
    const struct {
        const char *name;
        std::optional<double> above;
        std::optional<double> below;
        std::optional<double> expected;
    } cases[] = {
        { "between", 1, 2, 1.5 },
        { "at the top", std::nullopt, 3, 2 },
        { "at the end", 4, std::nullopt, 5 },
        { "equal neighbours", 2, 2, std::nullopt },
        { "neighbours out of order", 3, 1, std::nullopt },
        { "no neighbours", std::nullopt, std::nullopt, std::nullopt },
        { "no number between", 1, std::nextafter(1.0, 2.0), std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaskReorder::orderBetween(c.above, c.below), c.expected);
    }
}

TEST_F(TaskReorderTest, ADropInTheSameSectionTakesAnOrderBetweenItsNeighbours)
{
    const struct {
        const char *name;
        int dragged;
        qsizetype position;
        double expected;
    } cases[] = {
        { "last to the top", 2, 0, -1 },
        { "first between the others", 0, 1, 1.5 },
        { "first to the end", 0, 2, 3 },
        { "back to its own place", 1, 1, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Orders 0, 1 and 2. Dragging C to the top gives 0 - 1 = -1, and dragging A between B and
        // C gives 1.5.
        const QList<TaskItem *> tasks { task(u"A"_s, 0), task(u"B"_s, 1), task(u"C"_s, 2) };
        // Saved first, so that a clean context at the end shows that drop saved its own change.
        ASSERT_TRUE(context().save().isOk());
        QList<TaskItem *> others = tasks;
        others.removeAt(c.dragged);

        drop(tasks[c.dragged], u"prio-0"_s, u"prio-0"_s, others, c.position);

        EXPECT_EQ(tasks[c.dragged]->sortOrder(), c.expected);
        EXPECT_FALSE(context().hasChanges());
    }
}

// All three orders are 5, so there is no number between the neighbours. The section is counted up
// from 5 in its new sequence: 5, 6, 7.
TEST_F(TaskReorderTest, NeighboursWithoutRoomAreNumberedAgainAroundTheDroppedTask)
{
    TaskItem *first = task(u"first"_s, 5);
    TaskItem *second = task(u"second"_s, 5);
    TaskItem *dragged = task(u"dragged"_s, 5);

    drop(dragged, u"group-none"_s, u"group-none"_s, { first, second }, 1);

    EXPECT_EQ(first->sortOrder(), 5);
    EXPECT_EQ(dragged->sortOrder(), 6);
    EXPECT_EQ(second->sortOrder(), 7);
    EXPECT_FALSE(context().hasChanges());
}

// Joining prio-3 sets the priority, and under custom sorting also the order, 10 - 1 = 9. Under
// title sorting the order stays 20, as position has no meaning there. An overdue section cannot be
// joined, so nothing changes.
TEST_F(TaskReorderTest, ADropInAnotherSectionJoinsItsGroupWhereTheSectionTakesTasks)
{
    const struct {
        const char *name;
        QString section;
        TaskSortMode sort;
        int priority;
        double order;
    } cases[] = {
        { "custom order", u"prio-3"_s, TaskSortMode::Custom, 3, 9 },
        { "title order keeps the order", u"prio-3"_s, TaskSortMode::Title, 3, 20 },
        { "a section that only displays", u"date-overdue"_s, TaskSortMode::Custom, 0, 20 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *high = task(u"high"_s, 10, 3);
        TaskItem *dragged = task(u"dragged"_s, 20);

        drop(dragged, u"prio-0"_s, c.section, { high }, 0, c.sort);

        EXPECT_EQ(dragged->priority(), c.priority);
        EXPECT_EQ(dragged->sortOrder(), c.order);
    }
}
} // namespace
