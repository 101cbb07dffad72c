/*
 * Keeps the board's columns in step with the groups handed to showGroups(), and one current card
 * in step with the application's selected task. A selection made elsewhere comes in through
 * followSelection(); an arrow key goes out through moveCurrent(), which sets the card and then
 * selects its task. After the groups change, followCurrent() finds the card again by its task or
 * picks a successor from the remembered place. Places index m_columns, so m_columns has to be
 * replaced before either follow method runs.
 */
#include "app/tasks/taskboardcontroller.h"

#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskboarddrop.h"
#include "core/services/tasks/taskdragpayload.h"
#include "core/services/tasks/taskgroup.h"
#include "core/services/tasks/tasklistsection.h"
#include "platform/store/modelcontext.h"

TaskBoardController::TaskBoardController(ModelContext &context, AppState &appState, const ThemeManager &theme,
                                         const TaskRowPresenter &presenter, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
    , m_theme(theme)
    , m_presenter(presenter)
{
    connect(&appState, &AppState::selectedTaskIDChanged, this, &TaskBoardController::followSelection);
}

void TaskBoardController::showGroups(const QList<TaskGroup> &groups)
{
    QList<TaskBoardColumn *> columns;
    for (const TaskGroup &group : groups) {
        // Columns are matched by group id, so a group that is still shown keeps its column object
        // and model even when its position has changed.
        const auto existing = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                           [&group](const TaskBoardColumn *c) { return c->groupID() == group.id; });
        TaskBoardColumn *column =
            existing != m_columns.cend() ? *existing : new TaskBoardColumn(group.id, m_presenter, this);
        column->show(group, TaskGroupTint::color(group, m_theme));
        columns.append(column);
    }
    // Compares the pointers in order: a column gained, lost or moved counts as a change, new cards
    // in the same columns do not.
    const bool changed = columns != m_columns;
    // deleteLater() keeps a dropped column alive until control is back in the event loop, as views
    // may hold it until they have handled columnsChanged().
    for (TaskBoardColumn *column : std::as_const(m_columns)) {
        if (!columns.contains(column))
            column->deleteLater();
    }
    m_columns = columns;
    if (changed)
        Q_EMIT columnsChanged();
    // With no current card, the selected task may have just arrived on the board and is looked
    // for.
    if (m_current.taskID.isNull())
        followSelection();
    else
        followCurrent();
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

void TaskBoardController::setHasKeys(bool hasKeys)
{
    if (m_hasKeys == hasKeys)
        return;
    m_hasKeys = hasKeys;
    Q_EMIT hasKeysChanged();
    // The card that took the place of one that left while a menu had the keys is selected now.
    if (m_hasKeys)
        selectCurrent();
}

void TaskBoardController::forgetCurrent()
{
    if (m_current.taskID.isNull() && !m_current.place.isValid())
        return;
    m_current = {};
    Q_EMIT currentChanged();
}

void TaskBoardController::moveCurrent(int columns, int rows)
{
    const TaskBoardPlace to = TaskBoardNavigation::step(counts(), m_current.place, columns, rows);
    if (!to.isValid())
        return;
    // Selecting the task runs followSelection() through the signal; the comparison in setCurrent()
    // keeps a card that is already current from being announced twice.
    setCurrent(to);
    selectCurrent();
}

void TaskBoardController::clearCurrent()
{
    // Forgotten explicitly, because followSelection() leaves the current card alone when the
    // selection is cleared.
    forgetCurrent();
    m_appState.setSelectedTaskID(std::nullopt);
}

void TaskBoardController::followSelection()
{
    const std::optional<QUuid> selected = m_appState.selectedTaskID();
    if (!selected)
        return;
    if (const TaskBoardPlace place = placeOf(*selected); place.isValid())
        setCurrent(place);
    else
        forgetCurrent();
}

void TaskBoardController::followCurrent()
{
    if (const TaskBoardPlace place = placeOf(m_current.taskID); place.isValid()) {
        setCurrent(place);
        return;
    }
    // Its column stands where it stood, or, gone, leaves its place to the one after it.
    const auto column = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                     [this](const TaskBoardColumn *c) { return c->groupID() == m_current.groupID; });
    // When the group is gone, its old index now names the column that followed it. An index past
    // the end is brought back by successor(): column 2 of 3 removed leaves two columns, and the
    // search starts at column 1.
    const int columnIndex = column != m_columns.cend() ? int(column - m_columns.cbegin()) : m_current.place.column;
    const TaskBoardPlace next = TaskBoardNavigation::successor(counts(), { columnIndex, m_current.place.row });
    if (!next.isValid()) {
        forgetCurrent();
        return;
    }
    setCurrent(next);
    // Without the keys only the current card moves and the selection stays; setHasKeys(true)
    // selects the card later.
    if (m_hasKeys)
        selectCurrent();
}

void TaskBoardController::setCurrent(const TaskBoardPlace &place)
{
    // The place has to lie within the present columns and rows, since both are indexed without a
    // check here.
    const TaskItem *task = taskAt(place);
    const Current current { task->id(), m_columns[place.column]->groupID(), place };
    if (current.taskID == m_current.taskID && current.place == m_current.place && current.groupID == m_current.groupID)
        return;
    m_current = current;
    Q_EMIT currentChanged();
}

void TaskBoardController::selectCurrent()
{
    if (m_current.taskID.isNull() || m_appState.selectedTaskID() == m_current.taskID)
        return;
    m_appState.setSelectedTaskID(m_current.taskID);
}

TaskBoardPlace TaskBoardController::placeOf(const QUuid &taskID) const
{
    const TaskItem *task = taskID.isNull() ? nullptr : m_context.find<TaskItem>(taskID);
    if (!task)
        return {};
    for (qsizetype column = 0; column < m_columns.size(); ++column) {
        if (const int row = m_columns[column]->model()->rowOf(task); row >= 0)
            return { int(column), row };
    }
    return {};
}

TaskItem *TaskBoardController::taskAt(const TaskBoardPlace &place) const
{
    return TaskListModel::taskOf(m_columns[place.column]->model()->rows().at(place.row));
}

QList<int> TaskBoardController::counts() const
{
    QList<int> counts;
    counts.reserve(m_columns.size());
    for (const TaskBoardColumn *column : m_columns)
        counts.append(column->count());
    return counts;
}
