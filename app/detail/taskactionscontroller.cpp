/*
 * Turns the shown task's pin and priority into texts and menu choices, and passes the panel's
 * commands on to TaskActions. Without a task the commands do nothing and the texts read as for an
 * unpinned task of priority 0. Duplicating and deleting also set the app's selection, to the copy
 * or to none, once the action has run.
 */
#include "app/detail/taskactionscontroller.h"

#include "app/menuchoice.h"
#include "app/tasks/prioritychoices.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskactions.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace {
constexpr double duplicateOrderStep = 1e-6;
} // namespace

TaskActionsController::TaskActionsController(ModelContext &context, AppState &appState, QObject *parent)
    : TaskSection(context, parent)
    , m_appState(appState)
{
}

QString TaskActionsController::priorityName() const
{
    return PriorityChoices::nameOf(task() ? task()->priority() : 0);
}

bool TaskActionsController::isPinned() const
{
    return task() && task()->isPinned();
}

QString TaskActionsController::pinTooltip() const
{
    return isPinned() ? tr("Unpin") : tr("Pin");
}

QString TaskActionsController::pinAccessibleName() const
{
    return isPinned() ? tr("Unpin task") : tr("Pin task");
}

QVariantList TaskActionsController::priorityChoices() const
{
    QList<MenuChoice> choices;
    const int current = task() ? task()->priority() : 0;
    for (int level : { 3, 2, 1, 0 }) {
        // The checkmark wins over the flags: with a current level of 2 the symbols run flag.fill,
        // checkmark, flag.fill, flag. Without a task, level 0 is the one checked.
        const QString symbol = current == level ? u"checkmark"_s : level > 0 ? u"flag.fill"_s : u"flag"_s;
        choices.append(
            MenuChoice(PriorityChoices::nameOf(level), level).withSymbol(symbol).markedCurrent(current == level));
    }
    return MenuChoice::list(choices);
}

void TaskActionsController::togglePin()
{
    if (task())
        TaskActions::togglePin(*task(), context());
}

void TaskActionsController::setPriority(int level)
{
    if (task())
        TaskActions::setPriority(*task(), level, context());
}

void TaskActionsController::duplicate()
{
    if (!task())
        return;
    const TaskItem &copy =
        TaskActions::duplicate(*task(), { duplicateOrderStep, TaskActions::SubtaskCopy::Fresh }, context());
    m_appState.setSelectedTaskID(copy.id());
}

void TaskActionsController::copyTitle()
{
    if (task())
        QGuiApplication::clipboard()->setText(task()->title());
}

void TaskActionsController::deleteTask()
{
    if (!task())
        return;
    TaskActions::moveToTrash(*task(), context());
    // Cleared last, because the call above still dereferences task().
    m_appState.setSelectedTaskID(std::nullopt);
}
