/*
 * Holds a grouping that is kept up step by step against one built from scratch. Random edits go to
 * the tasks first; refile then moves the edited tasks within the grouping and reports each step,
 * which a mirror replays. After each round the kept groups, the mirror and a fresh
 * TaskQueries::group over the same visible tasks have to agree. Two smaller tests cover the
 * headings and the order of tasks that tie on every sort key.
 */
#include "core/services/tasks/taskgrouping.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskqueries.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/taskbuilder.h"

#include <QMap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin; tasks are created a minute apart.
class TaskGroupingTest : public ServicesFixture {
protected:
    TaskGroupingTest()
    {
        // The null entry at the end lets an edit take a task out of its list.
        m_lists = { context().insert(new TaskList(u"Home"_s, u"111111"_s, u"house"_s, 1)),
                    context().insert(new TaskList(u"Work"_s, u"222222"_s, u"briefcase"_s, 0)), nullptr };
        for (const QString &name : { u"Alpha"_s, u"beta"_s, u"Zed"_s, u"none"_s })
            m_tags.append(context().insert(new Tag(name, u"333333"_s)));
        // The numbers 0 to 23 apply each of the eight kinds of edit three times, with the values
        // 0, 1 and 2: i = 10 picks kind 2 with value 1.
        for (int i = 0; i < 24; ++i)
            edit(*task(u"Task %1"_s.arg(i)).build(), i);
    }

    // Hides the fixture's helper of the same name, so that creation times differ by 60 seconds and
    // tasks tie on that key only where a test sets the time itself.
    TaskBuilder task(const QString &title)
    {
        m_clock.advance(60);
        TaskBuilder builder(context());
        builder.titled(title).createdAt(m_clock.now());
        return builder;
    }

    // Changes one key of the task, the kind chosen by the number; completing takes it out of the view.
    void edit(TaskItem &t, quint32 n)
    {
        // The remainder chooses the kind and the quotient the value: n = 33 gives kind 1 and value
        // 4, a due date one day after today at hour 4. Dividing before the cast keeps the value
        // below 2^29, so it cannot turn negative as an int.
        const int pick = int(n % 8);
        const int value = int(n / 8);
        switch (pick) {
        case 0:
            // Priority 7 has no group, so grouping by priority also meets shown tasks that it must
            // leave out.
            t.setPriority(value % 5 == 4 ? 7 : value % 4);
            break;
        case 1:
            t.setDueDate(value % 4 == 3 ? std::nullopt : std::optional(day(value % 12 - 3, value % 24)));
            break;
        case 2:
            t.setIsPinned(!t.isPinned());
            break;
        case 3:
            // With only twelve titles, tasks can share one and the later sort keys have to decide.
            t.setTitle(u"Item %1"_s.arg(value % 12));
            break;
        case 4:
            t.setList(m_lists[value % m_lists.size()]);
            break;
        case 5:
            t.setTags(value % 5 == 4 ? QList<Tag *>() : QList<Tag *> { m_tags[value % m_tags.size()] });
            break;
        case 6:
            t.setIsCompleted(!t.isCompleted());
            break;
        case 7:
            t.setSortOrder(value % 6);
            break;
        }
    }

    [[nodiscard]] QList<TaskItem *> shown() const
    {
        QList<TaskItem *> tasks = allTasks();
        tasks.removeIf([](const TaskItem *t) { return t->isCompleted(); });
        return tasks;
    }

    QList<TaskList *> m_lists;
    QList<Tag *> m_tags;
};

// The groups as a view that follows only the reported steps shows them.
using Mirror = QMap<QString, QList<TaskItem *>>;

// Leaves empty groups out, since priority grouping returns its groups even without tasks, while a
// view that follows steps knows a group only once a task is in it. The map is sorted by id and
// says nothing about the order of the groups; comparing the group lists covers that.
Mirror mirrorOf(const QList<TaskGroup> &groups)
{
    Mirror mirror;
    for (const TaskGroup &group : groups) {
        if (!group.tasks.isEmpty())
            mirror.insert(group.id, group.tasks);
    }
    return mirror;
}

TEST_F(TaskGroupingTest, RefilingEditedTasksGivesTheGroupsOfAFreshGroupingAndReportsEachStep)
{
    // The fixed seed draws the same numbers on each run, so a failure can be repeated.
    QRandomGenerator random(11);
    // Has to state the same condition as shown(), from which the fresh grouping is built.
    const auto isShown = [](const TaskItem &t) { return !t.isCompleted(); };
    for (TaskGroupMode mode : TaskGroupModes::all) {
        for (TaskSortMode sort : TaskSortModes::all) {
            SCOPED_TRACE(TaskGroupModes::toString(mode).toStdString() + " by "
                         + TaskSortModes::toString(sort).toStdString());
            // Only the grouping and the mirror start anew here; the edited tasks carry over from
            // one pair of modes to the next.
            TaskGrouping grouping(mode, sort);
            grouping.reset(shown());
            Mirror mirror = mirrorOf(grouping.groups());
            // A task that moves has both places, and the removal comes first, so the new position
            // counts without the task. Moving t from 1 to 3 in a, t, b, c leaves a, b, c and then
            // appends t. A failed ASSERT leaves only this lambda, not the test.
            const auto replay = [&mirror](TaskItem *t, const std::optional<TaskGrouping::Place> &from,
                                          const std::optional<TaskGrouping::Place> &to) {
                if (from) {
                    ASSERT_TRUE(mirror.contains(from->groupID));
                    QList<TaskItem *> &tasks = mirror[from->groupID];
                    // value() gives null for a position out of range, so a wrong step fails here
                    // before removeAt uses it.
                    ASSERT_EQ(tasks.value(from->position), t);
                    tasks.removeAt(from->position);
                    if (tasks.isEmpty())
                        mirror.remove(from->groupID);
                }
                if (to) {
                    // The subscript creates the group when this is its first task.
                    QList<TaskItem *> &tasks = mirror[to->groupID];
                    ASSERT_LE(to->position, tasks.size());
                    tasks.insert(to->position, t);
                }
            };
            for (int round = 0; round < 6; ++round) {
                QList<TaskItem *> changed;
                for (int i = 0; i < 3; ++i) {
                    const QList<TaskItem *> tasks = allTasks();
                    // The same task can be drawn twice in a round, so refile has to cope with
                    // duplicates in its list.
                    TaskItem *t = tasks[random.bounded(int(tasks.size()))];
                    edit(*t, random.generate());
                    changed.append(t);
                }
                // Rounds 0, 2 and 4 add a task that the grouping has not seen yet.
                if (round % 2 == 0)
                    changed.append(task(u"New %1"_s.arg(round)).priority(round % 4).build());
                grouping.refile(changed, isShown, replay);

                const QList<TaskGroup> fresh = TaskQueries::group(shown(), mode, sort);
                EXPECT_EQ(grouping.groups(), fresh);
                EXPECT_EQ(mirror, mirrorOf(fresh));
                EXPECT_EQ(grouping.taskCount(), shown().size());
                // A changed task is in no group when it is completed or its priority has none.
                // placeOf then has to be empty, and both sides are null.
                for (TaskItem *t : changed) {
                    const bool inGroup = std::any_of(fresh.cbegin(), fresh.cend(),
                                                     [t](const TaskGroup &group) { return group.tasks.contains(t); });
                    const std::optional<TaskGrouping::Place> place = grouping.placeOf(t);
                    EXPECT_EQ(place ? mirror.value(place->groupID).value(place->position) : nullptr,
                              inGroup ? t : nullptr);
                }
            }
        }
    }
}

TEST_F(TaskGroupingTest, AHeadingIsTheGroupAsShownWithoutItsTasks)
{
    TaskGrouping grouping(TaskGroupMode::List, TaskSortMode::Custom);
    grouping.reset(shown());

    const QList<TaskGroup> groups = grouping.groups();
    QStringList shownIDs;
    for (const TaskGroup &group : groups) {
        shownIDs.append(group.id);
        EXPECT_EQ(grouping.heading(group.id), (TaskGroup { group.id, group.title, group.colorHex, {} }));
    }
    EXPECT_EQ(grouping.groupIDs(), shownIDs);
}

TEST_F(TaskGroupingTest, TasksEqualOnEveryKeyKeepTheirFilingOrderAfterAnEdit)
{
    // One shared creation time replaces the one-minute steps of task(), so that the two tasks tie.
    const QDateTime created = m_clock.now().addDays(1);
    TaskItem *first = task(u"Same"_s).createdAt(created).sortOrder(-5).build();
    TaskItem *second = task(u"Same"_s).createdAt(created).sortOrder(-5).build();
    TaskGrouping grouping(TaskGroupMode::None, TaskSortMode::Custom);
    grouping.reset(allTasks());

    // Raising the priority breaks the tie and lowering it restores it. The task must then return
    // to its place directly ahead of the second, not queue behind it like a newcomer.
    first->setPriority(3);
    grouping.refile({ first }, [](const TaskItem &) { return true; });
    first->setPriority(0);
    grouping.refile({ first }, [](const TaskItem &) { return true; });

    ASSERT_FALSE(grouping.groups().isEmpty());
    const QList<TaskItem *> order = grouping.groups().constFirst().tasks;
    EXPECT_EQ(order.indexOf(first) + 1, order.indexOf(second));
}
} // namespace
