#include "app/tasks/taskboardcontroller.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskboarddrop.h"
#include "core/services/tasks/taskdragpayload.h"
#include "core/services/tasks/taskgroup.h"
#include "core/services/tasks/tasklistsection.h"
#include "platform/store/modelcontext.h"

TaskBoardController::TaskBoardController(ModelContext &context, const ThemeManager &theme,
                                         const TaskRowPresenter &presenter, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_theme(theme)
    , m_presenter(presenter)
{
}

void TaskBoardController::showGroups(const QList<TaskGroup> &groups)
{
    QList<TaskBoardColumn *> columns;
    for (const TaskGroup &group : groups) {
        const auto existing = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                           [&group](const TaskBoardColumn *c) { return c->groupID() == group.id; });
        TaskBoardColumn *column =
            existing != m_columns.cend() ? *existing : new TaskBoardColumn(group.id, m_presenter, this);
        column->show(group, TaskGroupTint::color(group, m_theme));
        columns.append(column);
    }
    const bool changed = columns != m_columns;
    for (TaskBoardColumn *column : std::as_const(m_columns)) {
        if (!columns.contains(column))
            column->deleteLater();
    }
    m_columns = columns;
    if (changed)
        Q_EMIT columnsChanged();
}

void TaskBoardController::refreshTasks(const std::function<bool(const PersistentModel &)> &changed)
{
    for (TaskBoardColumn *column : std::as_const(m_columns))
        column->model()->refreshRoles(changed);
}

void TaskBoardController::refreshAll()
{
    for (TaskBoardColumn *column : std::as_const(m_columns))
        column->model()->refreshRoles();
}

void TaskBoardController::drop(const QString &payload, const QString &groupID)
{
    const QList<TaskList *> lists = m_context.fetch<TaskList>().valueOr({});
    const QList<Tag *> tags = m_context.fetch<Tag>().valueOr({});
    for (TaskItem *task : TaskDragPayload::decode(payload, m_context))
        TaskBoardDrop::apply(*task, groupID, lists, tags, m_context);
}
