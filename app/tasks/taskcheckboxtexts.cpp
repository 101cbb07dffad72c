/*
 * Picks the checkbox wording from a task's state; completion is tested first, so a blocked task
 * that is already completed is still offered as one to mark incomplete.
 */
#include "app/tasks/taskcheckboxtexts.h"

#include "core/models/taskitem.h"
#include "platform/textbounds.h"

QString TaskCheckboxTexts::help(bool completed, bool wontDo, bool blocked)
{
    if (completed)
        return wontDo ? tr("Won't do. Mark incomplete") : tr("Mark incomplete");
    return blocked ? tr("Blocked by other tasks") : tr("Complete");
}

QString TaskCheckboxTexts::accessibleName(const TaskItem &task, bool blocked)
{
    // An empty title would leave the spoken name without any task in it.
    const QString title = task.title().isEmpty() ? tr("Untitled") : TextBounds::shown(task.title());
    if (task.isCompleted())
        return tr("Mark %1 incomplete").arg(title);
    return blocked ? tr("Complete %1, blocked by other tasks").arg(title) : tr("Complete %1").arg(title);
}
