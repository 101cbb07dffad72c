/*
 * Finds the sort order that puts a new task first; tasks at 3, -2 and 5 give -3.
 */
#include "core/services/tasks/tasksortorder.h"

#include "core/models/taskitem.h"

#include <algorithm>

double TaskSortOrder::aboveAll(const QList<TaskItem *> &tasks)
{
    if (tasks.isEmpty())
        return -1;
    const auto smallest = std::min_element(tasks.cbegin(), tasks.cend(), [](const TaskItem *a, const TaskItem *b) {
        return a->sortOrder() < b->sortOrder();
    });
    return (*smallest)->sortOrder() - 1;
}
