#pragma once

#include "core/models/viewscope.h"
#include "core/services/tasks/taskdaywindow.h"
#include "core/services/tasks/taskqueries.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QVarLengthArray>
#include <optional>

class PersistentModel;
class SavedFilter;
class TaskItem;
class TaskList;

// What one task adds to the sidebar's counts; nothing for a subtask or a task outside the scope.
// Records are referred to, not copied, so filling one for every task allocates nothing.
struct SidebarTaskCounts {
    enum Flag : quint8 { Today = 1, Next7 = 2, Inbox = 4, All = 8, Completed = 16, Trash = 32 };

    quint8 flags = 0;
    bool isShared = false; // in the shared scope
    // The due date the day rules judged, in milliseconds since 1970; none without one or when no
    // day rule applies (a trashed task), so that another day cannot change the share.
    std::optional<qint64> due;
    const TaskList *list = nullptr; // none without a list
    QVarLengthArray<const PersistentModel *, 4> tags;
    QVarLengthArray<const SavedFilter *, 4> filters;

    [[nodiscard]] bool isEmpty() const { return flags == 0 && filters.isEmpty(); }
    void clear();
};

// The number on every row of the Tasks sidebar, from one pass over the tasks in the sharing
// scope. Only top-level tasks count; "open" means neither trashed nor completed. A record
// missing from a map counts 0, and no map keeps a 0.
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

    // Adds the figures a task's flags stand for that many times; -1 takes them away.
    void addFlags(quint8 flags, int times);

    friend bool operator==(const SidebarCounts &, const SidebarCounts &) = default;
};

// The rules of the counts for one scope, day and set of saved filters: the one place that says
// what a task adds, for a full count and for a count kept by difference alike.
class SidebarCountRules {
public:
    SidebarCountRules(const QList<SavedFilter *> &filters, ViewScope scope, const std::optional<QUuid> &localAccountID,
                      const TaskDayWindow &days);

    // Fills share with what the task adds; share keeps its lists' room between tasks.
    void shareOf(const TaskItem &task, SidebarTaskCounts &share) const;

    [[nodiscard]] ViewScope scope() const { return m_scope; }
    [[nodiscard]] const std::optional<QUuid> &localAccountID() const { return m_localAccountID; }
    [[nodiscard]] const TaskDayWindow &days() const { return m_days; }
    // Whether a share can change with the time of day, not only with the task: a filter of
    // overdue tasks, whose due times pass.
    [[nodiscard]] bool followsTheClock() const { return m_followsTheClock; }

private:
    QList<std::pair<const SavedFilter *, TaskQueries::FilterMatcher>> m_matchers;
    ViewScope m_scope;
    std::optional<QUuid> m_localAccountID;
    TaskDayWindow m_days;
    bool m_followsTheClock = false;
};
