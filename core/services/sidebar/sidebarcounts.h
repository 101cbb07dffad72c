#pragma once

#include "core/models/viewscope.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <optional>

class SavedFilter;
class TaskDayWindow;
class TaskItem;

// The number on every row of the Tasks sidebar, from one pass over the tasks in the sharing
// scope. Only top-level tasks count; "open" means neither trashed nor completed. A record
// missing from a map counts 0.
struct SidebarCounts {
    int today = 0; // open, due today or earlier
    int next7 = 0; // open, due on one of the seven days from today
    int inbox = 0; // open, without a list or in the Inbox
    int all = 0; // open
    int completed = 0; // completed, not trashed
    int trash = 0;
    QHash<QUuid, int> lists; // open tasks per list
    QHash<QUuid, int> tags; // open tasks per tag
    QHash<QUuid, int> filters; // tasks each saved filter matches, completed ones included

    [[nodiscard]] static SidebarCounts compute(const QList<TaskItem *> &tasks, const QList<SavedFilter *> &filters,
                                               ViewScope scope, const std::optional<QUuid> &localAccountID,
                                               const TaskDayWindow &days);

    friend bool operator==(const SidebarCounts &, const SidebarCounts &) = default;
};
