/*
 * Builds the matrix view from a flat task list and applies the edits made in it. For display,
 * tasks are filtered, given a numeric key, put into the quadrant of their priority and sorted
 * there. Moving or adding a task works the other way, turning a quadrant into the priority to
 * write. The conversion in both directions belongs to MatrixQuadrants, so nothing here depends on
 * which number a quadrant stands for.
 */
#include "core/services/matrix/eisenhowermatrix.h"

#include "core/models/taskitem.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/capture/quickaddparser.h"
#include "core/services/capture/quickaddtask.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdragpayload.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <algorithm>
#include <limits>
#include <vector>

bool EisenhowerMatrix::isShown(const TaskItem &task)
{
    // A subtask is left out because its parent link is set, whatever state the parent is in.
    return !task.isCompleted() && !task.isInTrash() && !task.parentTask();
}

EisenhowerMatrix::OrderKey EisenhowerMatrix::orderKey(const TaskItem &task)
{
    OrderKey key;
    // Without a due date the key keeps its defaults, undated and a due value of 0. Epoch
    // milliseconds compare instants, so the time zone a date is held in does not matter.
    if (const auto due = task.dueDate()) {
        key.undated = false;
        key.due = due->toMSecsSinceEpoch();
    }
    key.sortOrder = task.sortOrder();
    // A task without a creation time counts as the oldest.
    const QDateTime created = task.createdAt();
    key.created = created.isValid() ? created.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    return key;
}

int EisenhowerMatrix::compareKeys(const OrderKey &a, const OrderKey &b)
{
    // Decided first because the due value of an undated task is only a placeholder 0. Two undated
    // tasks tie on it and go on to the sort order.
    if (a.undated != b.undated)
        return a.undated ? 1 : -1;
    if (a.due != b.due)
        return a.due < b.due ? -1 : 1;
    if (a.sortOrder != b.sortOrder)
        return a.sortOrder < b.sortOrder ? -1 : 1;
    if (a.created != b.created)
        return a.created < b.created ? -1 : 1;
    // A tie is possible, so a caller that needs a fixed order must break it, as grid() does by
    // insertion order.
    return 0;
}

int EisenhowerMatrix::compare(const TaskItem &a, const TaskItem &b)
{
    return compareKeys(orderKey(a), orderKey(b));
}

EisenhowerMatrix::Grid EisenhowerMatrix::grid(const QList<TaskItem *> &allTasks)
{
    // Keeps the key beside its task so that the sort reads plain values instead of asking the task
    // again at each comparison.
    struct Placed {
        OrderKey key;
        qint64 insertionOrder;
        TaskItem *task;
    };
    std::array<std::vector<Placed>, 4> placed;
    Grid grid;
    for (TaskItem *task : allTasks) {
        if (!isShown(*task))
            continue;
        // Counted before the quadrant lookup, so a task with priority 5 raises the count yet
        // appears in no quadrant.
        ++grid.openCount;
        if (const auto quadrant = MatrixQuadrants::ofPriority(task->priority()))
            placed[size_t(*quadrant)].push_back({ orderKey(*task), task->insertionOrder(), task });
    }
    for (size_t q = 0; q < placed.size(); ++q) {
        // std::sort does not keep equal elements in place, so the insertion order decides ties and
        // the result does not vary with the input order.
        std::sort(placed[q].begin(), placed[q].end(), [](const Placed &a, const Placed &b) {
            const int order = compareKeys(a.key, b.key);
            return order != 0 ? order < 0 : a.insertionOrder < b.insertionOrder;
        });
        QList<TaskItem *> &tasks = grid.quadrants[q];
        tasks.reserve(qsizetype(placed[q].size()));
        for (const Placed &entry : placed[q])
            tasks.append(entry.task);
    }
    return grid;
}

double EisenhowerMatrix::nextSortOrder(const QList<TaskItem *> &quadrantTasks)
{
    if (quadrantTasks.isEmpty())
        return 1;
    // The tasks arrive sorted by due date first, so the last one need not have the largest sort
    // order and the whole list is searched.
    const auto largest =
        std::max_element(quadrantTasks.cbegin(), quadrantTasks.cend(),
                         [](const TaskItem *a, const TaskItem *b) { return a->sortOrder() < b->sortOrder(); });
    return (*largest)->sortOrder() + 1;
}

int EisenhowerMatrix::assign(const QString &dragText, MatrixQuadrant quadrant, ModelContext &context)
{
    const int priority = MatrixQuadrants::priorityOf(quadrant);
    int moved = 0;
    for (TaskItem *task : TaskDragPayload::decode(dragText, context)) {
        // Skipping these avoids a needless edit through TaskActions and keeps them out of the
        // count. Dropping three tasks of which one is already there returns 2.
        if (task->priority() == priority)
            continue;
        TaskActions::setPriority(*task, priority, context);
        ++moved;
    }
    return moved;
}

// Parses the line against the current time and calendar, inserts the task, and then schedules its
// notifications and logs it. The quadrant decides the priority, even if the line names another.
TaskItem *EisenhowerMatrix::add(const QString &line, MatrixQuadrant quadrant, double sortOrder, ModelContext &context)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    const ParsedQuickAdd parsed = QuickAddParser::parse(trimmed, Clock::now(), Calendar::current());
    auto *task = context.insert(new TaskItem(QuickAddTask::titleOf(parsed, trimmed), QString(), parsed.dueDate,
                                             parsed.hasDueTime, MatrixQuadrants::priorityOf(quadrant),
                                             QuickAddTask::inbox(context), sortOrder));
    // Set before the notification and log calls, so both are handed the finished task.
    task->setRecurrenceRule(parsed.recurrence);
    NotificationService::reschedule(*task);
    ActivityLogger::logTask(*task, ActivityLogger::Action::created, QString(), context);
    return task;
}
