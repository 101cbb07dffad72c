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

bool EisenhowerMatrix::isShown(const TaskItem &task)
{
    return !task.isCompleted() && !task.isInTrash() && !task.parentTask();
}

int EisenhowerMatrix::compare(const TaskItem &a, const TaskItem &b)
{
    const auto aDue = a.dueDate();
    const auto bDue = b.dueDate();
    if (aDue.has_value() != bDue.has_value())
        return aDue ? -1 : 1;
    if (aDue && *aDue != *bDue)
        return *aDue < *bDue ? -1 : 1;
    if (a.sortOrder() != b.sortOrder())
        return a.sortOrder() < b.sortOrder() ? -1 : 1;
    if (a.createdAt() != b.createdAt())
        return a.createdAt() < b.createdAt() ? -1 : 1;
    return 0;
}

QList<TaskItem *> EisenhowerMatrix::tasks(MatrixQuadrant quadrant, const QList<TaskItem *> &allTasks)
{
    const int priority = MatrixQuadrants::priorityOf(quadrant);
    QList<TaskItem *> shown;
    for (TaskItem *task : allTasks) {
        if (task->priority() == priority && isShown(*task))
            shown.append(task);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const TaskItem *a, const TaskItem *b) { return compare(*a, *b) < 0; });
    return shown;
}

qsizetype EisenhowerMatrix::openCount(const QList<TaskItem *> &allTasks)
{
    return std::count_if(allTasks.cbegin(), allTasks.cend(), [](const TaskItem *task) { return isShown(*task); });
}

double EisenhowerMatrix::nextSortOrder(const QList<TaskItem *> &quadrantTasks)
{
    if (quadrantTasks.isEmpty())
        return 1;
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
        if (task->priority() == priority)
            continue;
        TaskActions::setPriority(*task, priority, context);
        ++moved;
    }
    return moved;
}

TaskItem *EisenhowerMatrix::add(const QString &line, MatrixQuadrant quadrant, double sortOrder, ModelContext &context)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return nullptr;
    const ParsedQuickAdd parsed = QuickAddParser::parse(trimmed, Clock::now(), Calendar::current());
    auto *task = context.insert(new TaskItem(QuickAddTask::titleOf(parsed, trimmed), QString(), parsed.dueDate,
                                             parsed.hasDueTime, MatrixQuadrants::priorityOf(quadrant),
                                             QuickAddTask::inbox(context), sortOrder));
    task->setRecurrenceRule(parsed.recurrence);
    NotificationService::reschedule(*task);
    ActivityLogger::logTask(*task, ActivityLogger::Action::created, QString(), context);
    return task;
}
