/*
 * Answers which tasks block which by looking up the ids in dependencyIDs in the context, and walks
 * subtasks through their direct links. A blocker counts only while it is open, that is neither
 * completed nor in the trash. The walks over several levels keep their own stack and a visited
 * set, so they end even on looped data. No task is changed here; the one outside effect is the
 * notice posted for a dependent that a finished task frees.
 */
#include "core/services/tasks/taskdependencyhelper.h"

#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "platform/notifications/notificationcenter.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {
bool isOpenTask(const TaskItem &task)
{
    return !task.isCompleted() && !task.isInTrash();
}

// Whether every blocker of the dependent is finished, counting the one just finished as such.
bool isFreedBy(const TaskItem &dependent, const TaskItem &finished, const ModelContext &context)
{
    const QList<QUuid> ids = dependent.dependencyIDs();
    return std::none_of(ids.cbegin(), ids.cend(), [&](const QUuid &id) {
        // Skipped by id, so the answer is the same whether or not the finished task is already
        // marked completed. A dependent of A and B is freed by finishing A only if B is not open.
        if (id == finished.id())
            return false;
        const TaskItem *blocker = context.find<TaskItem>(id);
        return blocker && isOpenTask(*blocker);
    });
}
} // namespace

QList<TaskItem *> TaskDependencyHelper::dependencies(const TaskItem &task, const ModelContext &context)
{
    QList<TaskItem *> found;
    for (const QUuid &id : task.dependencyIDs()) {
        if (TaskItem *blocker = context.find<TaskItem>(id))
            found.append(blocker);
    }
    return found;
}

QList<TaskItem *> TaskDependencyHelper::incompleteDependencies(const TaskItem &task, const ModelContext &context)
{
    QList<TaskItem *> open = dependencies(task, context);
    open.removeIf([](const TaskItem *blocker) { return !isOpenTask(*blocker); });
    return open;
}

bool TaskDependencyHelper::isBlocked(const TaskItem &task, const ModelContext &context)
{
    // A completed task does not count as blocked, whatever its blockers; the second test spares
    // the lookups for tasks without links.
    if (task.isCompleted() || task.dependencyIDs().isEmpty())
        return false;
    return !incompleteDependencies(task, context).isEmpty();
}

bool TaskDependencyHelper::concernsBlocking(const TaskItem &task, const ModelChanges &changes)
{
    const EntityType &type = TaskItem::staticEntityType();
    if (!changes.touches(type))
        return false;
    const QList<QUuid> ids = task.dependencyIDs();
    const auto concerns = [&](const PersistentModel *record, const QUuid &id) {
        return record == &task || ids.contains(id);
    };
    // Insertions matter because an id that named no task becomes a real link once its task
    // arrives.
    const QList<PersistentModel *> &inserted = changes.inserted(type);
    const QList<ModelChanges::Update> &updated = changes.updated(type);
    const QList<ModelChanges::Deletion> &deleted = changes.deleted(type);
    // The pointer of a deleted record is only compared, not followed; its id comes from the
    // deletion itself.
    return std::any_of(inserted.cbegin(), inserted.cend(),
                       [&](const PersistentModel *record) { return concerns(record, record->id()); })
        || std::any_of(updated.cbegin(), updated.cend(),
                       [&](const ModelChanges::Update &update) { return concerns(update.record, update.record->id()); })
        || std::any_of(deleted.cbegin(), deleted.cend(),
                       [&](const ModelChanges::Deletion &deletion) { return concerns(deletion.record, deletion.id); });
}

QList<TaskItem *> TaskDependencyHelper::descendants(const TaskItem &task)
{
    // Its own stack, since a chain can be far deeper than the call stack, and a visited set, so
    // that no link can make the walk go round.
    QList<TaskItem *> found;
    // Starting with the task itself keeps a loop that leads back to it from listing it as its own
    // descendant.
    QSet<const TaskItem *> seen { &task };
    QList<TaskItem *> stack = task.subtasks();
    // The stack is taken from its end, so subtasks go on in reverse to come off in order. For
    // subtasks A and B, where A has A1, it holds B, A; taking A adds A1, and the result is A, A1,
    // B.
    std::reverse(stack.begin(), stack.end());
    while (!stack.isEmpty()) {
        TaskItem *next = stack.takeLast();
        if (seen.contains(next))
            continue;
        seen.insert(next);
        found.append(next);
        const QList<TaskItem *> subtasks = next->subtasks();
        std::copy(subtasks.crbegin(), subtasks.crend(), std::back_inserter(stack));
    }
    return found;
}

QSet<QUuid> TaskDependencyHelper::descendantIDs(const TaskItem &task)
{
    QSet<QUuid> ids;
    for (const TaskItem *descendant : descendants(task))
        ids.insert(descendant->id());
    return ids;
}

// Walks from the candidate through its blockers and theirs. Meeting the target means that it
// already blocks the candidate, so the new link would close a loop: if C waits on B and B on A,
// making C a blocker of A finds B, then A, and returns true.
bool TaskDependencyHelper::wouldCreateCycle(const TaskItem &candidate, const TaskItem &target,
                                            const ModelContext &context)
{
    QList<QUuid> stack = candidate.dependencyIDs();
    QSet<QUuid> visited;
    while (!stack.isEmpty()) {
        const QUuid id = stack.takeLast();
        if (id == target.id())
            return true;
        if (visited.contains(id))
            continue;
        visited.insert(id);
        // An id without a task ends its branch, as there is nothing to follow.
        if (const TaskItem *next = context.find<TaskItem>(id))
            stack.append(next->dependencyIDs());
    }
    return false;
}

void TaskDependencyHelper::notifyUnblockedDependents(const TaskItem &finished, const QList<TaskItem *> &allTasks,
                                                     const ModelContext &context,
                                                     const NotificationPresentation &presentation)
{
    if (!presentation.shows)
        return;
    NotificationCenter &center = NotificationCenter::current();
    for (const TaskItem *dependent : allTasks) {
        // Only tasks the caller passes in are considered, so a dependent missing from allTasks
        // gets no notice even if it is now free.
        if (!isOpenTask(*dependent) || !dependent->dependencyIDs().contains(finished.id()))
            continue;
        if (!isFreedBy(*dependent, finished, context))
            continue;
        const QString title = dependent->title().isEmpty()
            ? QCoreApplication::translate("TaskDependencyHelper", "Untitled")
            : dependent->title();
        // The notice id joins the dependent's id and the finished task's, so the same pair gives
        // the same id again while another blocker gives a different one.
        center.add({ u"unblocked-"_s + UuidText::format(dependent->id()) + u'-' + UuidText::format(finished.id()),
                     QCoreApplication::translate("TaskDependencyHelper", "Task unblocked"),
                     QCoreApplication::translate("TaskDependencyHelper", "“%1” is unblocked").arg(title),
                     presentation.playsSound, std::nullopt });
    }
}

UserAccount *taskAccount(const std::optional<QUuid> &assigneeID, const QList<UserAccount *> &accounts)
{
    // Null has two meanings for the caller: the task is unassigned, or its assignee is not among
    // the accounts.
    if (!assigneeID)
        return nullptr;
    const auto found = std::find_if(accounts.cbegin(), accounts.cend(),
                                    [&assigneeID](const UserAccount *account) { return account->id() == *assigneeID; });
    return found == accounts.cend() ? nullptr : *found;
}
