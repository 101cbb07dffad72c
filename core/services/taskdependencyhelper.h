#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

class TaskItem;
class UserAccount;

// Blocking between tasks. A link is only an id in TaskItem::dependencyIDs, resolved against the
// tasks the calling view holds: nothing is fetched, and an id that names none of them is no link.
namespace TaskDependencyHelper {
// The blockers named by the task, in the order of its ids; ids without a task are skipped.
[[nodiscard]] QList<TaskItem *> dependencies(const TaskItem &task, const QList<TaskItem *> &allTasks);
// The blockers that are neither completed nor in the trash.
[[nodiscard]] QList<TaskItem *> incompleteDependencies(const TaskItem &task, const QList<TaskItem *> &allTasks);
[[nodiscard]] bool isBlocked(const TaskItem &task, const QList<TaskItem *> &allTasks);
// The ids of the task's subtasks at every depth.
[[nodiscard]] QSet<QUuid> descendantIDs(const TaskItem &task);
// Whether making the candidate a blocker of the target would close a loop of blockers.
[[nodiscard]] bool wouldCreateCycle(const TaskItem &candidate, const TaskItem &target,
                                    const QList<TaskItem *> &allTasks);
// Announces each open task of allTasks that the finished task was the last open blocker of.
void notifyUnblockedDependents(const TaskItem &finished, const QList<TaskItem *> &allTasks);
} // namespace TaskDependencyHelper

// The account that took a task: the first of the accounts with the assignee's id.
[[nodiscard]] UserAccount *taskAccount(const std::optional<QUuid> &assigneeID, const QList<UserAccount *> &accounts);
