#pragma once

#include "core/models/filtercriteria.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskviewmodes.h"
#include "core/models/viewscope.h"
#include "core/services/tasks/taskdaywindow.h"
#include "core/services/tasks/taskgroup.h"
#include "core/support/searchneedle.h"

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
// The local account (LocalAccount) decides the assignment filters; without one every assigned
// task counts both as assigned to the local user and to the partner.
namespace TaskQueries {
// A saved filter's criteria prepared for one pass over many tasks: the day boundaries and the
// folded text are taken once, when the matcher is made.
class FilterMatcher {
public:
    FilterMatcher(const FilterCriteria &criteria, const std::optional<QUuid> &localAccountID,
                  const TaskDayWindow &window = TaskDayWindow());

    [[nodiscard]] bool matches(const TaskItem &task) const;

private:
    [[nodiscard]] bool matchesDateScope(const TaskItem &task) const;
    [[nodiscard]] bool matchesSharing(const TaskItem &task) const;

    FilterCriteria m_criteria;
    SearchNeedle m_text;
    std::optional<QUuid> m_localAccountID;
    TaskDayWindow m_window;
};

// Whether one task is shown by a sidebar selection within a scope; tasks() and applyScope() ask
// this of every task, a view that follows edits asks it of the tasks that changed.
class ViewMatcher {
public:
    ViewMatcher(const SidebarItem &selection, ViewScope scope, const QList<SavedFilter *> &filters,
                const std::optional<QUuid> &localAccountID);

    [[nodiscard]] bool matches(const TaskItem &task) const;
    // The tasks that match, in their order.
    [[nodiscard]] QList<TaskItem *> select(const QList<TaskItem *> &tasks) const;

private:
    [[nodiscard]] bool isSelected(const TaskItem &task) const;
    [[nodiscard]] bool isInScope(const TaskItem &task) const;

    SidebarItem::Kind m_kind;
    QUuid m_recordID;
    ViewScope m_scope;
    // A saved-filter selection whose filter is gone shows nothing.
    std::optional<FilterMatcher> m_filter;
    TaskDayWindow m_window;
};

[[nodiscard]] QList<TaskItem *> tasks(const SidebarItem &selection, const QList<TaskItem *> &allTasks,
                                      const QList<SavedFilter *> &filters, const std::optional<QUuid> &localAccountID);
[[nodiscard]] QList<TaskItem *> applyScope(ViewScope scope, const QList<TaskItem *> &tasks);
[[nodiscard]] bool isInScope(ViewScope scope, const TaskItem &task);
[[nodiscard]] QString title(const SidebarItem &selection, const QList<TaskList *> &lists, const QList<Tag *> &tags,
                            const QList<SavedFilter *> &filters);

[[nodiscard]] QList<TaskItem *> defaultSort(const QList<TaskItem *> &tasks);
[[nodiscard]] QList<TaskItem *> applySort(const QList<TaskItem *> &tasks, TaskSortMode mode);
[[nodiscard]] QList<TaskGroup> group(const QList<TaskItem *> &tasks, TaskGroupMode mode, TaskSortMode sort);
} // namespace TaskQueries
