#include "core/services/sidebar/sidebarcountkeeper.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/recordprefetch.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

SidebarCountKeeper::SidebarCountKeeper(ModelContext &context)
    : m_context(context)
{
}

const SidebarCounts &SidebarCountKeeper::counts(ViewScope scope)
{
    const std::optional<QUuid> localAccountID = ActivityLogger::currentAccountID(m_context);
    const TaskDayWindow days;
    if (!m_rules || m_rules->followsTheClock() || m_rules->localAccountID() != localAccountID
        || m_rules->days().startOfToday() != days.startOfToday())
        recount(localAccountID, days);
    return m_counts[size_t(scope)];
}

void SidebarCountKeeper::follow(const ModelChanges &changes)
{
    if (!m_rules)
        return;
    if (needsRecount(changes)) {
        m_rules.reset();
        return;
    }
    const EntityType &tasks = TaskItem::staticEntityType();
    for (const PersistentModel *record : changes.inserted(tasks))
        updateShare(*static_cast<const TaskItem *>(record), false);
    for (const ModelChanges::Update &update : changes.updated(tasks))
        updateShare(*static_cast<const TaskItem *>(update.record), false);
    for (const ModelChanges::Deletion &deletion : changes.deleted(tasks))
        updateShare(*static_cast<const TaskItem *>(deletion.record), true);
}

bool SidebarCountKeeper::needsRecount(const ModelChanges &changes)
{
    // A list's or tag's links to its tasks show on the tasks too; its own fields (sharing, the
    // Inbox mark) and its deletion may move every task it holds.
    const auto ownChange = [&changes](const EntityType &type) {
        const QList<ModelChanges::Update> &updated = changes.updated(type);
        return !changes.deleted(type).isEmpty()
            || std::any_of(updated.cbegin(), updated.cend(),
                           [](const ModelChanges::Update &update) { return update.properties.hasFieldChanges(); });
    };
    return changes.touches(SavedFilter::staticEntityType()) || ownChange(TaskList::staticEntityType())
        || ownChange(Tag::staticEntityType());
}

void SidebarCountKeeper::recount(const std::optional<QUuid> &localAccountID, const TaskDayWindow &days)
{
    m_rules = std::make_unique<SidebarCountRules>(m_context.fetch<SavedFilter>().valueOr({}), ViewScope::Combined,
                                                  localAccountID, days);
    m_counts = {};
    const QList<TaskItem *> tasks = m_context.fetch<TaskItem>().valueOr({});
    m_shares.clear();
    m_shares.reserve(tasks.size());
    forEachPrefetched(tasks, [this](const TaskItem *task) {
        shareOf(*task);
        if (m_share.counts.isEmpty())
            return;
        add(m_share, 1);
        m_shares.insert(task, m_share);
    });
}

void SidebarCountKeeper::shareOf(const TaskItem &task)
{
    m_rules->shareOf(task, m_share.counts);
    m_share.isShared = !m_share.counts.isEmpty() && TaskQueries::isInScope(ViewScope::Shared, task);
}

void SidebarCountKeeper::add(const KeptShare &share, int sign)
{
    m_counts[size_t(ViewScope::Combined)].add(share.counts, sign);
    m_counts[size_t(share.isShared ? ViewScope::Shared : ViewScope::Personal)].add(share.counts, sign);
}

void SidebarCountKeeper::updateShare(const TaskItem &task, bool isGone)
{
    if (isGone)
        m_share = {};
    else
        shareOf(task);
    const auto previous = m_shares.find(&task);
    const bool hadShare = previous != m_shares.end();
    if (hadShare && *previous == m_share)
        return;
    if (hadShare) {
        add(*previous, -1);
        m_shares.erase(previous);
    }
    if (!m_share.counts.isEmpty()) {
        add(m_share, 1);
        m_shares.insert(&task, m_share);
    }
}
