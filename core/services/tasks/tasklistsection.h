#pragma once

#include "core/models/taskviewmodes.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class SidebarItem;
class TaskItem;
class ThemeManager;
struct TaskGroup;

// One collapsible section of the task list: a stable id that the collapsed state is kept under,
// a heading (none: shown without a header), the heading's colour and its top-level tasks in order.
struct TaskListSection {
    QString id;
    std::optional<QString> title;
    QColor tint;
    QList<TaskItem *> tasks;

    friend bool operator==(const TaskListSection &, const TaskListSection &) = default;
};

// The colour of a task group's heading and board column.
namespace TaskGroupTint {
[[nodiscard]] QColor color(const TaskGroup &group, const ThemeManager &theme);
} // namespace TaskGroupTint

// The sections a task view shows for its tasks: the groups of the chosen grouping, completed
// tasks by the day they were finished, the trash by deletion, or one untitled section.
namespace TaskListSectionBuilder {
// None means no grouping; Completed and Trash are never grouped.
[[nodiscard]] QList<TaskListSection> sections(const QList<TaskItem *> &tasks, const SidebarItem &selection,
                                              TaskGroupMode group, TaskSortMode sort, const ThemeManager &theme);
// The sections of the groups of a view other than Completed and Trash: one per group that has
// tasks, each as sectionOf() shows it.
[[nodiscard]] QList<TaskListSection> sectionsOf(const QList<TaskGroup> &groups, const ThemeManager &theme);
// The section of one group, with its tasks; the group "all" of an ungrouped view is the untitled
// section "group-none".
[[nodiscard]] TaskListSection sectionOf(const TaskGroup &group, const ThemeManager &theme);
} // namespace TaskListSectionBuilder
