#include "app/detail/subtaskscontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/taskitem.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskservice.h"
#include "platform/clock.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
// A deleted subtask takes its own subtasks along, and with them their reminders.
void cancelRemindersOfTree(const TaskItem &task)
{
    NotificationService::cancelReminders(task);
    for (const TaskItem *subtask : task.subtasks())
        cancelRemindersOfTree(*subtask);
}
} // namespace

SubtasksController::SubtasksController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
    , m_firstRows(new LiveQueryModel(this))
    , m_laterRows(new LiveQueryModel(this))
{
    connect(this, &TaskSection::taskEdited, this, &SubtasksController::publishSubtasks);
}

void SubtasksController::publishSubtasks()
{
    const QList<TaskItem *> sorted = subtasks();
    if (sorted == m_published)
        return;
    m_published = sorted;
    m_firstRows->setRows(ListRow::ofEach(sorted.mid(0, firstPageSize)));
    m_laterRows->setRows(ListRow::ofEach(sorted.mid(firstPageSize)));
    Q_EMIT subtasksChanged();
}

QList<TaskItem *> SubtasksController::subtasks() const
{
    return task() ? task()->sortedSubtasks() : QList<TaskItem *>();
}

bool SubtasksController::hasProgress() const
{
    return task() && task()->subtaskProgress();
}

QString SubtasksController::progressText() const
{
    const auto progress = task() ? task()->subtaskProgress() : std::nullopt;
    return progress ? QStringLiteral("%1/%2").arg(progress->done).arg(progress->total) : QString();
}

double SubtasksController::progress() const
{
    const auto progress = task() ? task()->subtaskProgress() : std::nullopt;
    return progress && progress->total > 0 ? double(progress->done) / progress->total : 0.0;
}

bool SubtasksController::addSubtask(const QString &title)
{
    TaskItem *parent = task();
    const QString trimmed = title.trimmed();
    if (!parent || trimmed.isEmpty())
        return false;
    const QList<TaskItem *> existing = parent->subtasks();
    double sortOrder = 0;
    if (!existing.isEmpty()) {
        const auto last =
            std::max_element(existing.cbegin(), existing.cend(),
                             [](const TaskItem *a, const TaskItem *b) { return a->sortOrder() < b->sortOrder(); });
        sortOrder = (*last)->sortOrder() + 1;
    }
    auto *subtask = new TaskItem(trimmed, {}, std::nullopt, false, 0, parent->list(), sortOrder);
    subtask->setParentTask(parent);
    context().insert(subtask);
    parent->setModifiedAt(Clock::now());
    return true;
}

void SubtasksController::deleteSubtask(TaskItem *subtask)
{
    if (!isMine(subtask))
        return;
    TaskItem *parent = task();
    cancelRemindersOfTree(*subtask);
    context().remove(subtask);
    parent->setModifiedAt(Clock::now());
}

void SubtasksController::toggleCompleted(TaskItem *subtask)
{
    if (isMine(subtask))
        TaskService::toggleCompleted(*subtask, context());
}

void SubtasksController::rename(TaskItem *subtask, const QString &title)
{
    if (!isMine(subtask) || subtask->title() == title)
        return;
    subtask->setTitle(title);
    subtask->setModifiedAt(Clock::now());
}

bool SubtasksController::isMine(const TaskItem *subtask) const
{
    return subtask && task() && subtask->parentTask() == task();
}
