#include "core/services/sidebar/sidebarcounts.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskdaywindow.h"
#include "core/services/tasks/taskqueries.h"

SidebarCounts SidebarCounts::compute(const QList<TaskItem *> &tasks, const QList<SavedFilter *> &filters,
                                     ViewScope scope, const std::optional<QUuid> &localAccountID,
                                     const TaskDayWindow &days)
{
    // Criteria are decoded once per count, not once per task.
    QList<std::pair<QUuid, TaskQueries::FilterMatcher>> matchers;
    matchers.reserve(filters.size());
    for (const SavedFilter *filter : filters)
        matchers.append({ filter->id(), TaskQueries::FilterMatcher(filter->criteria(), localAccountID) });

    SidebarCounts counts;
    for (const TaskItem *task : TaskQueries::applyScope(scope, tasks)) {
        if (task->parentTask())
            continue;
        if (task->isInTrash()) {
            ++counts.trash;
            continue;
        }
        for (const auto &[id, matcher] : std::as_const(matchers)) {
            if (matcher.matches(*task))
                ++counts.filters[id];
        }
        if (task->isCompleted()) {
            ++counts.completed;
            continue;
        }
        ++counts.all;
        if (const std::optional<qint64> due = TaskDayWindow::due(*task)) {
            if (days.isDueByToday(*due))
                ++counts.today;
            if (days.isDueInNext7Days(*due))
                ++counts.next7;
        }
        const TaskList *list = task->list();
        if (!list || list->isInbox())
            ++counts.inbox;
        if (list)
            ++counts.lists[list->id()];
        for (const Tag *tag : task->tags())
            ++counts.tags[tag->id()];
    }
    return counts;
}
