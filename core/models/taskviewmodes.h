#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>

// How a task view orders its tasks, sections them and lays them out; chosen per view and kept
// by the preferences store under the view's sidebar id.
namespace TaskSortModes {
Q_NAMESPACE
// Custom is pinned first, then sortOrder, due date, priority and creation.
enum class TaskSortMode { Custom, Date, Title, Priority };
Q_ENUM_NS(TaskSortMode)

inline constexpr std::array all { TaskSortMode::Custom, TaskSortMode::Date, TaskSortMode::Title,
                                  TaskSortMode::Priority };
[[nodiscard]] QString toString(TaskSortMode mode);
[[nodiscard]] std::optional<TaskSortMode> fromString(QStringView text);
} // namespace TaskSortModes
using TaskSortMode = TaskSortModes::TaskSortMode;

namespace TaskGroupModes {
Q_NAMESPACE
enum class TaskGroupMode { None, Priority, List, Date, Tag };
Q_ENUM_NS(TaskGroupMode)

inline constexpr std::array all { TaskGroupMode::None, TaskGroupMode::Priority, TaskGroupMode::List,
                                  TaskGroupMode::Date, TaskGroupMode::Tag };
[[nodiscard]] QString toString(TaskGroupMode mode);
[[nodiscard]] std::optional<TaskGroupMode> fromString(QStringView text);
} // namespace TaskGroupModes
using TaskGroupMode = TaskGroupModes::TaskGroupMode;

namespace TaskViewLayouts {
Q_NAMESPACE
enum class TaskViewLayout { List, Board };
Q_ENUM_NS(TaskViewLayout)

inline constexpr std::array all { TaskViewLayout::List, TaskViewLayout::Board };
[[nodiscard]] QString toString(TaskViewLayout layout);
[[nodiscard]] std::optional<TaskViewLayout> fromString(QStringView text);
} // namespace TaskViewLayouts
using TaskViewLayout = TaskViewLayouts::TaskViewLayout;
