#pragma once

#include "filtercriteria.h"
#include "sidebaritem.h"
#include "taskgroup.h"
#include "taskviewmodes.h"
#include "viewscope.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class SavedFilter;
class Tag;
class TaskItem;
class TaskList;

// What every task view shows: the tasks of a sidebar selection, narrowed to a sharing scope,
// sorted and split into sections. Nothing here fetches or edits; results keep the input order
// unless they sort, and every sort is stable. Day rules use the current calendar and clock.
namespace TaskQueries {
// The local user's account id for the assignment filters; absent until the Inbox seed finds the
// local account or a sync session is set, and never cleared.
[[nodiscard]] std::optional<QUuid> localAccountID();
void setLocalAccountID(const std::optional<QUuid> &accountID);

[[nodiscard]] QList<TaskItem *> tasks(const SidebarItem &selection, const QList<TaskItem *> &allTasks,
                                      const QList<SavedFilter *> &filters);
[[nodiscard]] bool matches(const FilterCriteria &criteria, const TaskItem &task);
[[nodiscard]] QList<TaskItem *> applyScope(ViewScope scope, const QList<TaskItem *> &tasks);
[[nodiscard]] QString title(const SidebarItem &selection, const QList<TaskList *> &lists, const QList<Tag *> &tags,
                            const QList<SavedFilter *> &filters);

[[nodiscard]] QList<TaskItem *> defaultSort(const QList<TaskItem *> &tasks);
[[nodiscard]] QList<TaskItem *> applySort(const QList<TaskItem *> &tasks, TaskSortMode mode);
[[nodiscard]] QList<TaskGroup> group(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort);
} // namespace TaskQueries
