/*
 * Publishes the shown task's subtasks to two row models and edits them through the model context.
 * An edit of the task, or a published change that concerns its subtasks, runs refresh(), which
 * sets the rows only if the subtasks or their order differ from m_published but announces progress
 * either way. The editing methods leave the rows alone and rely on those signals. Deleting,
 * toggling and renaming pass isMine() first, so a subtask of another task is ignored.
 */
#include "app/detail/subtaskscontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/taskitem.h"
#include "core/services/tasks/notificationservice.h"
#include "core/services/tasks/taskdependencyhelper.h"
#include "core/services/tasks/taskservice.h"
#include "platform/clock.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
// A deleted subtask takes its own subtasks along, and with them their reminders.
void cancelRemindersOfTree(const TaskItem &task)
{
    NotificationService::cancelReminders(task);
    for (const TaskItem *subtask : TaskDependencyHelper::descendants(task))
        NotificationService::cancelReminders(*subtask);
}
} // namespace

SubtasksController::SubtasksController(ModelContext &context, QObject *parent)
    : TaskSection(context, parent)
    , m_firstRows(new LiveQueryModel(this))
    , m_laterRows(new LiveQueryModel(this))
{
    connect(this, &TaskSection::taskEdited, this, &SubtasksController::refresh);
    connect(&context, &ModelContext::changesPublished, this, &SubtasksController::onChangesPublished);
}

void SubtasksController::refresh()
{
    publishSubtasks();
    Q_EMIT progressChanged();
}

void SubtasksController::onChangesPublished(const ModelChanges &changes)
{
    if (task() && concernsSubtasks(changes))
        refresh();
}

bool SubtasksController::concernsSubtasks(const ModelChanges &changes) const
{
    const EntityType &tasks = TaskItem::staticEntityType();
    // A subtask that moved to another parent or went away is still among the published ones.
    const auto concerns = [this](const PersistentModel *record) {
        // The cast holds because the changes scanned below are asked for by TaskItem's entity
        // type.
        const auto *subtask = static_cast<const TaskItem *>(record);
        // The parent test finds subtasks that are new or have just moved here, which m_published
        // does not hold yet.
        return subtask->parentTask() == task()
            || std::any_of(m_published.cbegin(), m_published.cend(),
                           [subtask](const QPointer<TaskItem> &shown) { return shown.data() == subtask; });
    };
    const auto &updated = changes.updated(tasks);
    const auto &deleted = changes.deleted(tasks);
    return std::any_of(changes.inserted(tasks).cbegin(), changes.inserted(tasks).cend(), concerns)
        || std::any_of(updated.cbegin(), updated.cend(),
                       [&concerns](const ModelChanges::Update &update) { return concerns(update.record); })
        || std::any_of(deleted.cbegin(), deleted.cend(),
                       [&concerns](const ModelChanges::Deletion &deletion) { return concerns(deletion.record); });
}

void SubtasksController::publishSubtasks()
{
    const QList<TaskItem *> sorted = subtasks();
    // Given both ends, std::equal also compares lengths, so one subtask more or fewer counts as a
    // difference. A published subtask that was destroyed reads as null and matches no live one.
    const bool same = std::equal(
        sorted.cbegin(), sorted.cend(), m_published.cbegin(), m_published.cend(),
        [](const TaskItem *shown, const QPointer<TaskItem> &published) { return shown == published.data(); });
    if (same)
        return;
    // Stored before the rows and the signal, so a publish set off by either finds the list
    // unchanged and stops.
    m_published = { sorted.cbegin(), sorted.cend() };
    // Of 30 subtasks the first model gets 24 and the later one 6; with 24 or fewer the later one
    // is set to an empty list.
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
    // Tests that there is a progress value at all, not that any subtask is done.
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
    // The cast comes before the division, so 2 of 5 gives 0.4 rather than an integer 0. A total of
    // 0 gives 0.0 instead of dividing by it.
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
        // Takes the highest order, not the count, so gaps do no harm: after 0, 1 and 5 the new
        // subtask gets 6. The first subtask gets 0.
        const auto last =
            std::max_element(existing.cbegin(), existing.cend(),
                             [](const TaskItem *a, const TaskItem *b) { return a->sortOrder() < b->sortOrder(); });
        sortOrder = (*last)->sortOrder() + 1;
    }
    auto *subtask = new TaskItem(trimmed, {}, std::nullopt, false, 0, parent->list(), sortOrder);
    // Linked before the insert, so the context receives the subtask with its parent already set.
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
    // Runs before the removal, because the walk needs the subtask and its descendants still in
    // place.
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
    // An unchanged title returns here, so the modification time moves only on a real edit.
    if (!isMine(subtask) || subtask->title() == title)
        return;
    subtask->setTitle(title);
    subtask->setModifiedAt(Clock::now());
}

bool SubtasksController::isMine(const TaskItem *subtask) const
{
    // Without the task() test, a top-level task would match when no task is shown, as both
    // pointers would be null. Callers also rely on it to use task() afterwards.
    return subtask && task() && subtask->parentTask() == task();
}
