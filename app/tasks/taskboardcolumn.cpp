/*
 * Fills one board column from a task group and reports when its heading or card count changes;
 * show() may be called again and again on the same column, which keeps its model.
 */
#include "app/tasks/taskboardcolumn.h"

#include "core/services/tasks/taskboarddrop.h"
#include "core/services/tasks/taskgroup.h"

using namespace Qt::StringLiterals;

TaskBoardColumn::TaskBoardColumn(const QString &groupID, const TaskRowPresenter &presenter, QObject *parent)
    : QObject(parent)
    , m_groupID(groupID)
    , m_model(presenter)
{
    connect(&m_model, &TaskListModel::countChanged, this, &TaskBoardColumn::changed);
}

void TaskBoardColumn::show(const TaskGroup &group, const QColor &tint)
{
    QList<ListRow> rows;
    rows.reserve(group.tasks.size());
    for (TaskItem *task : group.tasks)
        rows.append(ListRow::of(task, m_groupID));
    m_model.setRows(rows);
    // Compared first, so that replacing the cards alone does not signal a new heading; a new count
    // is announced through countChanged.
    if (m_title != group.title || m_tint != tint) {
        m_title = group.title;
        m_tint = tint;
        Q_EMIT changed();
    }
}

bool TaskBoardColumn::acceptsDrops() const
{
    return TaskBoardDrop::accepts(m_groupID);
}

QString TaskBoardColumn::emptyText() const
{
    return acceptsDrops() ? tr("Drop tasks here") : tr("No tasks");
}
