#pragma once

#include <QList>

class TaskItem;

// Where a new task goes in the custom order.
namespace TaskSortOrder {
// One below the smallest sort order of all tasks, so the new task comes first; -1 for none.
[[nodiscard]] double aboveAll(const QList<TaskItem *> &tasks);
} // namespace TaskSortOrder
