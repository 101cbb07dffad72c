/*
 * Builds the whole planner from one random sequence with a fixed seed, so the same `taskCount` and
 * `now` give the same planner, and a larger one begins with the tasks of a smaller one. Adding,
 * removing or moving a draw changes the tasks after it.
 */
#include "bench/support/generatedplanner.h"

#include <random>

using namespace Qt::StringLiterals;

GeneratedPlanner generatePlanner(int taskCount, const QDateTime &now)
{
    std::mt19937 random(20261212);
    // `bound` must be above zero, as it divides.
    auto below = [&random](int bound) { return int(random() % unsigned(bound)); };

    GeneratedPlanner planner;
    planner.now = now;
    for (int i = 0; i < 8; ++i)
        planner.folders.append(u"Folder %1"_s.arg(i));
    // List 0 stays outside the folders; list 9 goes to folder 1, as 9 % 8 = 1.
    for (int i = 0; i < 50; ++i)
        planner.lists.append(i == 0 ? GeneratedList { u"Inbox"_s } : GeneratedList { u"List %1"_s.arg(i), i % 8 });
    for (int i = 0; i < 200; ++i)
        planner.tags.append(u"tag%1"_s.arg(i));

    // Holds top-level tasks only, so a subtask never gets subtasks of its own.
    QList<int> parents;
    planner.tasks.reserve(taskCount);
    for (int i = 0; i < taskCount; ++i) {
        const bool isSubtask = !parents.isEmpty() && below(5) == 0;
        GeneratedTask task;
        // Whole hours from -4368 to 4391, so from 182 days before `now` to just under 183 after.
        if (below(4) != 0)
            task.due = now.addSecs(qint64(below(365 * 24) - 182 * 24) * 3600);
        // In the order GCC evaluated these when they were one constructor call's arguments, so the
        // tasks stay those the earlier measurements were taken over.
        task.priority = below(4);
        // A task without a due date makes no draw here.
        task.hasDueTime = task.due && below(3) == 0;
        if (below(3) == 0)
            task.notes = u"Some notes"_s;
        task.title = u"Task %1 %2"_s.arg(i).arg(below(1000));
        if (isSubtask) {
            task.parent = parents[below(int(parents.size()))];
            task.list = planner.tasks[task.parent].list;
        } else {
            task.list = below(int(planner.lists.size()));
            parents.append(i);
        }
        if (below(3) == 0) {
            const int tagCount = 1 + below(3);
            for (int t = 0; t < tagCount; ++t) {
                // A tag drawn twice is kept once, so three draws can leave fewer than three tags.
                const int tag = below(int(planner.tags.size()));
                if (!task.tags.contains(tag))
                    task.tags.append(tag);
            }
        }
        if (below(10) == 0)
            task.comment = u"A comment"_s;
        task.completed = below(5) == 0;
        planner.tasks.append(task);
    }
    return planner;
}
