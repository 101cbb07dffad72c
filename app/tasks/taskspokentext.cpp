/*
 * Joins the facts that apply to a task with commas for a screen reader, so a plain open task
 * without due date, priority or list gives an empty text.
 */
#include "app/tasks/taskspokentext.h"

#include "app/tasks/prioritychoices.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/support/datehelpers.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString TaskSpokenText::description(const TaskItem &task, bool withList, qsizetype openBlockers)
{
    QStringList parts;
    // Only one state is spoken: "Won't do" goes before "Completed", and blockers are mentioned for
    // an open task alone.
    if (task.wontDo())
        parts.append(tr("Won't do"));
    else if (task.isCompleted())
        parts.append(tr("Completed"));
    else if (openBlockers > 0)
        parts.append(tr("Blocked by %n task(s)", nullptr, int(openBlockers)));
    if (const auto due = task.dueDate()) {
        const QString day = DateHelpers::taskDueLabel(*due, task.hasDueTime());
        // A completed task past its date reads "Due", not "Overdue".
        parts.append(!task.isCompleted() && task.isOverdue() ? tr("Overdue, due %1").arg(day) : tr("Due %1").arg(day));
    }
    if (task.priority() > 0)
        parts.append(tr("%1 priority").arg(PriorityChoices::nameOf(task.priority())));
    if (const TaskList *list = task.list(); list && withList)
        parts.append(tr("in %1").arg(list->name()));
    return parts.join(u", "_s);
}

QString TaskSpokenText::completed(const TaskItem &task)
{
    return tr("Completed %1").arg(task.title().isEmpty() ? tr("Untitled") : task.title());
}
