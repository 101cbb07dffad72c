#pragma once

#include "core/models/taskviewmodes.h"

#include <QList>
#include <QString>
#include <optional>

class ModelContext;
class Tag;
class TaskItem;
class TaskList;

// Where a task dragged to a new place in the task list goes. Dropped in another section it
// joins that section's group, as on the board; in the custom order it then takes a sort order
// between its new neighbours. Any other order is worked out from the tasks' values, so there
// the place within the section does not matter.
namespace TaskReorder {
// A sort order strictly between the neighbours' (either may be missing at an end of the
// section); none when they leave no room.
[[nodiscard]] std::optional<double> orderBetween(std::optional<double> above, std::optional<double> below);

// A task dropped at a place in a section of the list.
struct Drop {
    QString fromSectionID;
    QString sectionID;
    QList<TaskItem *> sectionTasks; // in display order; the task itself is passed over
    qsizetype position; // among the section's other tasks
};

// Moves the task to the drop's place. A section that does not take tasks ("date-overdue",
// "list-none") leaves it where it was. When the neighbours leave no room, the section is
// numbered again one apart. Saves; the edits reach sync through the change sets.
void drop(TaskItem &task, const Drop &drop, TaskSortMode sort, const QList<TaskList *> &lists, const QList<Tag *> &tags,
          ModelContext &context);
} // namespace TaskReorder
