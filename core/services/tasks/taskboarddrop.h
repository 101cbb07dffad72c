#pragma once

#include <QList>
#include <QString>

class ModelContext;
class Tag;
class TaskItem;
class TaskList;

// What a task becomes when it is dropped on a board column: the column's group id names a
// priority, a list, a due day or a tag. Ids it does not understand, and columns that only
// display ("date-overdue", "list-none"), leave the task as it is.
namespace TaskBoardDrop {
// Whether the group's column takes drops: every one but those that only display.
[[nodiscard]] bool accepts(const QString &groupID);
void apply(TaskItem &task, const QString &groupID, const QList<TaskList *> &lists, const QList<Tag *> &tags,
           ModelContext &context);
} // namespace TaskBoardDrop
