/*
 * Turns tasks into sidebar figures in two steps: the rules judge one task and fill a share, and
 * the slot counts add the shares up. compute() runs both over a whole list for one scope, while a
 * count kept by difference can apply the same rules to a single task. Filters, scope, account and
 * day are fixed when the rules are made, so a change in one of them calls for new rules.
 */
#include "core/services/sidebar/sidebarcounts.h"

#include "core/models/savedfilter.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sidebar/sidebarslotcounts.h"
#include "core/services/tasks/recordprefetch.h"

using namespace Qt::StringLiterals;

void SidebarTaskCounts::clear()
{
    flags = 0;
    isShared = false;
    due.reset();
    list = nullptr;
    tags.clear();
    filters.clear();
}

SidebarCounts SidebarCounts::compute(const QList<TaskItem *> &tasks, const QList<SavedFilter *> &filters,
                                     ViewScope scope, const std::optional<QUuid> &localAccountID,
                                     const TaskDayWindow &days)
{
    const SidebarCountRules rules(filters, scope, localAccountID, days);
    SidebarSlotCounts counts;
    SidebarTaskCounts share;
    std::vector<SidebarSlotCounts::Slot> shareSlots;
    forEachPrefetchedWithList<TaskItem>(tasks, &TaskItem::prefetchTagLinks, [&](const TaskItem *task) {
        rules.shareOf(*task, share);
        if (share.isEmpty())
            return;
        // appendSlots() adds to what is there, so the last task's slots must go first; the vector
        // is reused for its room.
        shareSlots.clear();
        counts.appendSlots(share, shareSlots);
        counts.add(share.isShared, share.flags, shareSlots);
    });
    return counts.counts(scope);
}

void SidebarCounts::addFlags(quint8 flags, int times)
{
    // Flags 11 are Today, Next7 and All, so with times at -1 those three figures fall by one and
    // the others get 0.
    const auto flagged = [flags, times](SidebarTaskCounts::Flag flag) { return (flags & flag) ? times : 0; };
    today += flagged(SidebarTaskCounts::Today);
    next7 += flagged(SidebarTaskCounts::Next7);
    inbox += flagged(SidebarTaskCounts::Inbox);
    all += flagged(SidebarTaskCounts::All);
    completed += flagged(SidebarTaskCounts::Completed);
    trash += flagged(SidebarTaskCounts::Trash);
}

SidebarCountRules::SidebarCountRules(const QList<SavedFilter *> &filters, ViewScope scope,
                                     const std::optional<QUuid> &localAccountID, const TaskDayWindow &days)
    : m_scope(scope)
    , m_localAccountID(localAccountID)
    , m_days(days)
{
    // Criteria are decoded once per count, not once per task.
    m_matchers.reserve(filters.size());
    for (const SavedFilter *filter : filters) {
        const FilterCriteria criteria = filter->criteria();
        m_followsTheClock = m_followsTheClock || criteria.dateScope == u"overdue";
        m_matchers.append({ filter, TaskQueries::FilterMatcher(criteria, localAccountID, days) });
    }
}

// The order of the tests decides what a task adds: a subtask or one outside the scope nothing, a
// trashed one its flag alone, a completed one its flag and filters, an open one everything.
void SidebarCountRules::shareOf(const TaskItem &task, SidebarTaskCounts &share) const
{
    share.clear();
    if (task.parentTask())
        return;
    // Kept in the share even in the combined scope, where it excludes nothing, so that the caller
    // can split the totals by it.
    const bool isShared = TaskQueries::isInScope(ViewScope::Shared, task);
    if (m_scope != ViewScope::Combined && isShared != (m_scope == ViewScope::Shared))
        return;
    share.isShared = isShared;
    if (task.isInTrash()) {
        share.flags = SidebarTaskCounts::Trash;
        return;
    }
    // Set before the completed test, since a filter may match a completed task by its date and
    // that match can change with the day.
    share.due = TaskDayWindow::due(task);
    for (const auto &[filter, matcher] : m_matchers) {
        if (matcher.matches(task))
            share.filters.append(filter);
    }
    if (task.isCompleted()) {
        share.flags = SidebarTaskCounts::Completed;
        return;
    }
    share.flags = SidebarTaskCounts::All;
    // The two flags overlap: a task due today gets both, 8 + 1 + 2 = 11, one due yesterday gets 8
    // + 1 = 9, and one due in three days gets 8 + 2 = 10.
    if (const std::optional<qint64> due = share.due) {
        if (m_days.isDueByToday(*due))
            share.flags |= SidebarTaskCounts::Today;
        if (m_days.isDueInNext7Days(*due))
            share.flags |= SidebarTaskCounts::Next7;
    }
    // A task without a list and one in the Inbox list both get the flag, but the second also names
    // its list in the share.
    const TaskList *list = task.list();
    if (!list || list->isInbox())
        share.flags |= SidebarTaskCounts::Inbox;
    share.list = list;
    for (const PersistentModel *tag : task.tagLinks())
        share.tags.append(tag);
}
