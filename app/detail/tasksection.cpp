/*
 * Holds the task for one section and carries its edits on as signals, moving the connection
 * whenever another task is set.
 */
#include "app/detail/tasksection.h"

#include "core/models/taskitem.h"

TaskSection::TaskSection(ModelContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

TaskItem *TaskSection::task() const
{
    return m_task;
}

void TaskSection::setTask(TaskItem *task)
{
    if (m_task == task)
        return;
    // Dropped first, or edits to the previous task would still be reported as edits to this one.
    disconnect(m_edits);
    m_task = task;
    if (task)
        m_edits = connect(task, &TaskItem::changed, this, &TaskSection::taskEdited);
    // View state is reset before the signals, so their handlers never see the old task's state.
    resetViewState();
    Q_EMIT taskChanged();
    // A different task means every field may read differently. detailChanged is not emitted here;
    // the panel does that through refreshDetail.
    Q_EMIT taskEdited();
}

void TaskSection::refreshDetail()
{
    Q_EMIT detailChanged();
}
