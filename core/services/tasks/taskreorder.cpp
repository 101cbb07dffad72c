/*
 * Moves a dragged task into its new section and, in the custom order, gives it a number between
 * its new neighbours. drop() first lets TaskBoardDrop change the task for the section, then
 * placeInOrder() asks orderBetween() for a free value and renumbers the section when there is
 * none. In the custom order one save at the end covers both steps.
 */
#include "core/services/tasks/taskreorder.h"

#include "core/models/taskitem.h"
#include "core/services/tasks/taskboarddrop.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
void setOrder(TaskItem &task, double order)
{
    // Skipping an equal value keeps the modified time of tasks that a renumbering leaves in place.
    if (task.sortOrder() == order)
        return;
    task.setSortOrder(order);
    task.setModifiedAt(Clock::now());
}

// Puts the task at the position in the custom order of the others, numbering them all again
// one apart from the first one's order when its neighbours leave no room.
void placeInOrder(TaskItem &task, QList<TaskItem *> others, qsizetype position)
{
    const auto orderAt = [&others](qsizetype i) {
        return i >= 0 && i < others.size() ? std::optional(others[i]->sortOrder()) : std::nullopt;
    };
    if (others.isEmpty())
        return;
    if (const auto order = TaskReorder::orderBetween(orderAt(position - 1), orderAt(position))) {
        setOrder(task, *order);
        return;
    }
    // Two tasks ordered 5 and 5 with a drop at position 1 become 5, 6, 7, the dropped one taking
    // 6.
    const double first = others.constFirst()->sortOrder();
    others.insert(position, &task);
    for (qsizetype i = 0; i < others.size(); ++i)
        setOrder(*others[i], first + double(i));
}
} // namespace

std::optional<double> TaskReorder::orderBetween(std::optional<double> above, std::optional<double> below)
{
    if (above && below) {
        // Between 1 and 2 this gives 1.5. Equal, reversed or adjacent doubles have no value
        // strictly between them, which the check below catches.
        const double middle = *above + (*below - *above) / 2;
        return *above < middle && middle < *below ? std::optional(middle) : std::nullopt;
    }
    if (above)
        return *above + 1;
    if (below)
        return *below - 1;
    return std::nullopt;
}

void TaskReorder::drop(TaskItem &task, const Drop &drop, TaskSortMode sort, const QList<TaskList *> &lists,
                       const QList<Tag *> &tags, ModelContext &context)
{
    if (drop.sectionID != drop.fromSectionID) {
        if (!TaskBoardDrop::accepts(drop.sectionID))
            return;
        TaskBoardDrop::apply(task, drop.sectionID, lists, tags, context);
    }
    if (sort != TaskSortMode::Custom)
        return;
    QList<TaskItem *> others = drop.sectionTasks;
    // The position counts the other tasks only, so the task leaves the list before the clamp.
    others.removeAll(&task);
    const qsizetype position = std::clamp<qsizetype>(drop.position, 0, others.size());
    placeInOrder(task, others, position);
    if (!context.hasChanges())
        return;
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "saving a reordered task failed: %s", qUtf8Printable(saved.error()));
}
