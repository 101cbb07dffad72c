/*
 * Describes the list of the shown task, with one fallback for each value, and passes a move on to
 * TaskActions. Nothing is cached: each getter reads the task afresh, and views ask again on
 * detailChanged.
 */
#include "app/detail/tasklistrowcontroller.h"

#include "app/tasks/listchoices.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/colorhex.h"

using namespace Qt::StringLiterals;

TaskListRowController::TaskListRowController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
{
}

QString TaskListRowController::name() const
{
    // The same fallback covers a task in no list and no task at all.
    return task() && task()->list() ? task()->list()->name() : tr("Inbox");
}

QString TaskListRowController::symbol() const
{
    return task() && task()->list() ? task()->list()->icon() : u"tray"_s;
}

QColor TaskListRowController::color() const
{
    return ColorHex::color(task() && task()->list() ? task()->list()->colorHex() : u"4772FA"_s);
}

QVariantList TaskListRowController::choices() const
{
    return ListChoices::of(context(), task() ? task()->list() : nullptr);
}

void TaskListRowController::moveTo(TaskList *list)
{
    // A null list is ignored, so this cannot take a task out of its list.
    if (task() && list)
        TaskActions::move(*task(), *list, context());
}
