#include "core/services/sidebar/sidebarcounts.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/recordprefetch.h"

using namespace Qt::StringLiterals;

namespace {
void addToCount(QHash<QUuid, int> &counts, const QUuid &id, int sign)
{
    int &count = counts[id];
    count += sign;
    if (count == 0)
        counts.remove(id);
}
} // namespace

void SidebarTaskCounts::clear()
{
    flags = 0;
    list = {};
    tags.clear();
    filters.clear();
}

SidebarCounts SidebarCounts::compute(const QList<TaskItem *> &tasks, const QList<SavedFilter *> &filters,
                                     ViewScope scope, const std::optional<QUuid> &localAccountID,
                                     const TaskDayWindow &days)
{
    const SidebarCountRules rules(filters, scope, localAccountID, days);
    SidebarCounts counts;
    SidebarTaskCounts share;
    forEachPrefetched(tasks, [&](const TaskItem *task) {
        rules.shareOf(*task, share);
        counts.add(share);
    });
    return counts;
}

void SidebarCounts::add(const SidebarTaskCounts &task, int sign)
{
    const auto flagged = [&task, sign](SidebarTaskCounts::Flag flag) { return (task.flags & flag) ? sign : 0; };
    today += flagged(SidebarTaskCounts::Today);
    next7 += flagged(SidebarTaskCounts::Next7);
    inbox += flagged(SidebarTaskCounts::Inbox);
    all += flagged(SidebarTaskCounts::All);
    completed += flagged(SidebarTaskCounts::Completed);
    trash += flagged(SidebarTaskCounts::Trash);
    if (!task.list.isNull())
        addToCount(lists, task.list, sign);
    for (const QUuid &tag : task.tags)
        addToCount(tags, tag, sign);
    for (const QUuid &filter : task.filters)
        addToCount(filters, filter, sign);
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
        m_matchers.append({ filter->id(), TaskQueries::FilterMatcher(criteria, localAccountID) });
    }
}

void SidebarCountRules::shareOf(const TaskItem &task, SidebarTaskCounts &share) const
{
    share.clear();
    if (!TaskQueries::isInScope(m_scope, task))
        return;
    if (task.parentTask())
        return;
    if (task.isInTrash()) {
        share.flags = SidebarTaskCounts::Trash;
        return;
    }
    for (const auto &[id, matcher] : m_matchers) {
        if (matcher.matches(task))
            share.filters.append(id);
    }
    if (task.isCompleted()) {
        share.flags = SidebarTaskCounts::Completed;
        return;
    }
    share.flags = SidebarTaskCounts::All;
    if (const std::optional<qint64> due = TaskDayWindow::due(task)) {
        if (m_days.isDueByToday(*due))
            share.flags |= SidebarTaskCounts::Today;
        if (m_days.isDueInNext7Days(*due))
            share.flags |= SidebarTaskCounts::Next7;
    }
    const TaskList *list = task.list();
    if (!list || list->isInbox())
        share.flags |= SidebarTaskCounts::Inbox;
    if (list)
        share.list = list->id();
    for (const Tag *tag : task.tags())
        share.tags.append(tag->id());
}
