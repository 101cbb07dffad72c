/*
 * Merges several Inboxes of the user's own into one. settle() fetches them, picks the one to keep,
 * and for each other list first sorts out the untouched welcome tasks, then moves the rest, and
 * removes that list last. Whether a welcome task was edited is read from its history in the outbox
 * index, so that index must cover the edits made so far.
 */
#include "core/services/sync/inboxelection.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "core/services/tasks/taskservice.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
// Whether the task, and every subtask of it, is a welcome task as seeded that no device edited.
bool isUntouchedWelcome(const TaskItem &task, SyncOutboxIndex &outbox)
{
    // Both tests are needed: the task must read as seeded, and its history must show no field
    // edited. A task without subtasks passes on its own, while one edited subtask, however deep,
    // keeps the whole tree.
    if (!TaskService::readsAsSeeded(task)
        || !outbox.historyOf(SyncKind::task.toString(), task.id()).clock.ownFields().isEmpty())
        return false;
    const QList<TaskItem *> subtasks = task.subtasks();
    return std::all_of(subtasks.cbegin(), subtasks.cend(),
                       [&outbox](const TaskItem *subtask) { return isUntouchedWelcome(*subtask, outbox); });
}
} // namespace

bool InboxElection::settle(ModelContext &context, SyncOutboxIndex &outbox)
{
    FetchDescriptor<TaskList> inboxes;
    // A partner's Inbox is never the user's.
    inboxes.predicate = [](const TaskList &list) { return list.isInbox() && !list.receivedFromPartner(); };
    const auto fetched = context.fetch(inboxes);
    if (!fetched.isOk()) {
        qCWarning(lcSync, "the Inboxes could not be read: %s", qUtf8Printable(fetched.error()));
        return false;
    }
    const QList<TaskList *> &lists = fetched.value();
    if (lists.size() < 2)
        return false;
    TaskList *kept = *std::min_element(lists.cbegin(), lists.cend(),
                                       [](const TaskList *a, const TaskList *b) { return a->id() < b->id(); });
    for (TaskList *other : lists) {
        if (other == kept)
            continue;
        // A copy of the list, so moving and removing tasks below does not disturb the loops over
        // it.
        const QList<TaskItem *> tasks = other->tasks();
        QList<TaskItem *> welcome;
        for (TaskItem *task : tasks) {
            if (!task->parentTask() && isUntouchedWelcome(*task, outbox))
                welcome.append(task);
        }
        for (TaskItem *task : tasks) {
            // Climbs to the top-level task, because welcome holds top-level tasks alone. A subtask
            // thus shares the fate of its root: it moves when the root moves and stays behind when
            // the root is to be removed.
            const TaskItem *root = task;
            while (root->parentTask())
                root = root->parentTask();
            if (!welcome.contains(root))
                task->setList(kept);
        }
        // Its subtasks go with it.
        for (TaskItem *task : std::as_const(welcome))
            context.remove(task);
        // Comes after the moves, when the tasks to be kept already belong to the other list.
        context.remove(other);
    }
    qCInfo(lcSync, "kept the first Inbox of %lld", qlonglong(lists.size()));
    return true;
}
