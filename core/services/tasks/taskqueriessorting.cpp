/*
 * Sorts and sections tasks along one path: both sorts go through group(), so TaskGrouping alone
 * decides the order.
 */
#include "core/services/tasks/taskgrouping.h"
#include "core/services/tasks/taskqueries.h"

QList<TaskItem *> TaskQueries::defaultSort(const QList<TaskItem *> &tasks)
{
    return applySort(tasks, TaskSortMode::Custom);
}

QList<TaskItem *> TaskQueries::applySort(const QList<TaskItem *> &tasks, TaskSortMode mode)
{
    // constFirst() needs a first group, so None must give one even for no tasks.
    return group(tasks, TaskGroupMode::None, mode).constFirst().tasks;
}

QList<TaskGroup> TaskQueries::group(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort)
{
    TaskGrouping grouping(mode, sort);
    grouping.reset(tasks);
    return grouping.groups();
}
