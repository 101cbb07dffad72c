#pragma once

#include "platform/notifications/notificationdelegate.h"

#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

class ModelChanges;
class ModelContext;
class TaskItem;
class UserAccount;

// Blocking between tasks. A link is only an id in TaskItem::dependencyIDs, looked up by id among
// the context's tasks, so a question about one task touches only the tasks it names; an id that
// names no task is no link.
namespace TaskDependencyHelper {
// The blockers named by the task, in the order of its ids; ids without a task are skipped.
[[nodiscard]] QList<TaskItem *> dependencies(const TaskItem &task, const ModelContext &context);
// The blockers that are neither completed nor in the trash.
[[nodiscard]] QList<TaskItem *> incompleteDependencies(const TaskItem &task, const ModelContext &context);
[[nodiscard]] bool isBlocked(const TaskItem &task, const ModelContext &context);
// Whether the changes may alter the task's blockers or whether it is blocked: the task itself,
// or a task that one of its ids names, came, changed or went.
[[nodiscard]] bool concernsBlocking(const TaskItem &task, const ModelChanges &changes);
// The task's subtasks at every depth, each once, parents before their subtasks, in the order of
// each task's subtasks.
[[nodiscard]] QList<TaskItem *> descendants(const TaskItem &task);
// The ids of the task's subtasks at every depth.
[[nodiscard]] QSet<QUuid> descendantIDs(const TaskItem &task);
// Whether making the candidate a blocker of the target would close a loop of blockers.
[[nodiscard]] bool wouldCreateCycle(const TaskItem &candidate, const TaskItem &target, const ModelContext &context);
// Announces each open task of allTasks that the finished task was the last open blocker of, as
// the presentation says: not at all when it does not show.
void notifyUnblockedDependents(const TaskItem &finished, const QList<TaskItem *> &allTasks, const ModelContext &context,
                               const NotificationPresentation &presentation);
} // namespace TaskDependencyHelper

// The account that took a task: the first of the accounts with the assignee's id.
[[nodiscard]] UserAccount *taskAccount(const std::optional<QUuid> &assigneeID, const QList<UserAccount *> &accounts);
