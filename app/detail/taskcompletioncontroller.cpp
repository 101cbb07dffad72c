/*
 * Toggles the shown task's completion and holds back a blocked open one until it is confirmed. A
 * refused click adds a shake and raises the confirm flag; completeAnyway() then lowers the flag
 * and toggles without looking at the block again, while dismissConfirmation() just lowers it.
 */
#include "app/detail/taskcompletioncontroller.h"

#include "app/tasks/taskcheckboxtexts.h"
#include "core/models/taskitem.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskindex.h"

TaskCompletionController::TaskCompletionController(ModelContext &context, TaskIndex &index,
                                                   const SettingsStore &settings, QObject *parent)
    : TaskSection(context, parent)
    , m_index(index)
    , m_settings(settings)
{
}

bool TaskCompletionController::isBlocked() const
{
    return task() && TaskDependencyHelper::isBlocked(*task(), context());
}

void TaskCompletionController::resetViewState()
{
    m_shakes = 0;
    setConfirmBlockedComplete(false);
    // Sent even if the count was already 0, unlike the flag's signal, which needs a change.
    Q_EMIT shakesChanged();
}

void TaskCompletionController::setConfirmBlockedComplete(bool confirm)
{
    if (m_confirmBlockedComplete == confirm)
        return;
    m_confirmBlockedComplete = confirm;
    Q_EMIT confirmBlockedCompleteChanged();
}

void TaskCompletionController::toggleCompleted()
{
    // Dereferences task() unchecked, so callers have to test it first.
    TaskActions::toggleCompleted(*task(), context(), m_index.dependentTasks(), m_settings.notificationPresentation());
}

void TaskCompletionController::toggleCompletedFromHeader()
{
    if (!task())
        return;
    // A completed task passes even when blocked, so it can be reopened.
    if (!task()->isCompleted() && isBlocked()) {
        // A count, not a flag, so a further refused click still signals a change while the
        // question is open.
        ++m_shakes;
        Q_EMIT shakesChanged();
        setConfirmBlockedComplete(true);
        return;
    }
    toggleCompleted();
}

void TaskCompletionController::completeAnyway()
{
    setConfirmBlockedComplete(false);
    if (task())
        toggleCompleted();
}

void TaskCompletionController::dismissConfirmation()
{
    setConfirmBlockedComplete(false);
}

void TaskCompletionController::markWontDo()
{
    if (task())
        TaskActions::markWontDo(*task(), context(), m_index.dependentTasks(), m_settings.notificationPresentation());
}

QString TaskCompletionController::checkboxHelp(bool completed, bool wontDo, bool blocked)
{
    return TaskCheckboxTexts::help(completed, wontDo, blocked);
}

QString TaskCompletionController::checkboxAccessibleName(TaskItem *task, bool blocked)
{
    return task ? TaskCheckboxTexts::accessibleName(*task, blocked) : QString();
}
