#include "core/services/sidebar/sidebarcountkeeper.h"

#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/tasks/recordprefetch.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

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
    compactSlots();
}

bool SidebarCountKeeper::needsRecount(const ModelChanges &changes)
{
    // A list's or tag's links to its tasks show on the tasks too, and names, colours and places
    // count nothing. What the counts go by may move every task: a list's or tag's id or deletion,
    // a list's sharing or Inbox mark, and any saved filter's criteria, arrival or deletion.
    const auto countedChange = [&changes](const EntityType &type, const QList<QByteArray> &countedFields) {
        const QList<ModelChanges::Update> &updated = changes.updated(type);
        return !changes.deleted(type).isEmpty()
            || std::any_of(updated.cbegin(), updated.cend(), [&countedFields](const ModelChanges::Update &update) {
                   return update.properties.hasFieldChanges() && update.properties.containsAny(countedFields);
               });
    };
    static const QList<QByteArray> listFields { QByteArrayLiteral("id"), QByteArrayLiteral("isInbox"),
                                                QByteArrayLiteral("isShared") };
    static const QList<QByteArray> tagFields { QByteArrayLiteral("id") };
    static const QList<QByteArray> filterFields { QByteArrayLiteral("id"), QByteArrayLiteral("criteriaData") };
    const EntityType &filters = SavedFilter::staticEntityType();
    return !changes.inserted(filters).isEmpty() || countedChange(filters, filterFields)
        || countedChange(TaskList::staticEntityType(), listFields) || countedChange(Tag::staticEntityType(), tagFields);
}

void SidebarCountKeeper::recount(const std::optional<QUuid> &localAccountID, const TaskDayWindow &days)
{
    m_rules = std::make_unique<SidebarCountRules>(m_context.fetch<SavedFilter>().valueOr({}), ViewScope::Combined,
                                                  localAccountID, days);
    m_slotCounts = {};
    const QList<TaskItem *> tasks = m_context.fetch<TaskItem>().valueOr({});
    std::vector<KeptShareTable::Entry> shares;
    shares.reserve(size_t(tasks.size()));
    m_slots.clear();
    m_slots.reserve(size_t(tasks.size()));
    m_replacedSlots = 0;
    forEachPrefetchedWithLinks(tasks, [this, &shares](const TaskItem *task) {
        shareOf(*task);
        if (m_share.isEmpty())
            return;
        const KeptShare share { quint32(m_slots.size()), quint32(m_shareSlots.size()), m_share.flags,
                                TaskQueries::isInScope(ViewScope::Shared, *task) };
        m_slots.insert(m_slots.end(), m_shareSlots.cbegin(), m_shareSlots.cend());
        m_slotCounts.add(ViewScope::Combined, share.flags, m_shareSlots);
        m_slotCounts.add(share.isShared ? ViewScope::Shared : ViewScope::Personal, share.flags, m_shareSlots);
        shares.push_back({ task, share });
    });
    m_shares.assign(shares);
    for (const ViewScope scope : ViewScopes::all)
        m_counts[size_t(scope)] = m_slotCounts.counts(scope);
}

void SidebarCountKeeper::shareOf(const TaskItem &task)
{
    m_rules->shareOf(task, m_share);
    m_shareSlots.clear();
    m_slotCounts.appendSlots(m_share, m_shareSlots);
}

std::span<const SidebarSlotCounts::Slot> SidebarCountKeeper::slotsOf(const KeptShare &share) const
{
    return std::span(m_slots).subspan(share.at, share.size);
}

void SidebarCountKeeper::add(const KeptShare &share, int sign)
{
    const std::span<const SidebarSlotCounts::Slot> shareSlots = slotsOf(share);
    m_slotCounts.addTo(m_counts[size_t(ViewScope::Combined)], share.flags, shareSlots, sign);
    m_slotCounts.addTo(m_counts[size_t(share.isShared ? ViewScope::Shared : ViewScope::Personal)], share.flags,
                       shareSlots, sign);
}

void SidebarCountKeeper::updateShare(const TaskItem &task, bool isGone)
{
    if (isGone) {
        m_share.clear();
        m_shareSlots.clear();
    } else {
        shareOf(task);
    }
    const bool isShared = !m_share.isEmpty() && TaskQueries::isInScope(ViewScope::Shared, task);
    if (const KeptShare *previous = m_shares.find(&task)) {
        const std::span<const SidebarSlotCounts::Slot> previousSlots = slotsOf(*previous);
        if (previous->flags == m_share.flags && previous->isShared == isShared
            && std::equal(previousSlots.begin(), previousSlots.end(), m_shareSlots.cbegin(), m_shareSlots.cend()))
            return;
        add(*previous, -1);
        m_replacedSlots += previous->size;
        m_shares.erase(&task);
    }
    if (!m_share.isEmpty()) {
        const KeptShare share { quint32(m_slots.size()), quint32(m_shareSlots.size()), m_share.flags, isShared };
        m_slots.insert(m_slots.end(), m_shareSlots.cbegin(), m_shareSlots.cend());
        add(share, 1);
        m_shares.insert(&task, share);
    }
}

void SidebarCountKeeper::compactSlots()
{
    constexpr size_t leeway = 4096;
    if (m_replacedSlots < leeway || m_replacedSlots < m_slots.size() / 2)
        return;
    std::vector<SidebarSlotCounts::Slot> kept;
    kept.reserve(m_slots.size() - m_replacedSlots);
    m_shares.forEach([this, &kept](KeptShare &share) {
        const std::span<const SidebarSlotCounts::Slot> shareSlots = slotsOf(share);
        share.at = quint32(kept.size());
        kept.insert(kept.end(), shareSlots.begin(), shareSlots.end());
    });
    m_slots = std::move(kept);
    m_replacedSlots = 0;
}
