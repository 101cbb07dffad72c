/*
 * Keeps running totals per scope by remembering the share each counted task last added and
 * applying the difference when the task or the clock moves. counts() is the way in for readers: it
 * builds everything anew when there are no rules or the account differs, and otherwise moves the
 * totals to the present time. follow() takes change sets and either updates the shares of the
 * tasks in them or drops the rules, which leaves the full count to the next counts(). A share is a
 * small record in m_shares plus a run of slots in m_slots, so the two must change together.
 */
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

namespace {
// The due dates between where each boundary of the day rules was and where it is now, joined
// where they meet: only a task due on one of them can count elsewhere in the new window.
class MovedDueSpans {
public:
    // A boundary moved from 100 to 200 changes sides for due dates 100 to 199: 100 was not before
    // it and now is, while 200 is not before it either way. Hence a span leaves out its end.
    // Moving back from 200 to 100 gives the same span.
    void add(qint64 before, qint64 after)
    {
        // An unmoved boundary would give a span that holds nothing, yet isEmpty() would then be
        // false and cost a walk over the shares.
        if (before != after)
            m_spans.push_back({ std::min(before, after), std::max(before, after) });
    }
    void join()
    {
        // Sorted by start, a span can meet only the last joined one, so one pass is enough. Spans
        // 10 to 20, 20 to 25 and 40 to 50 become 10 to 25 and 40 to 50. The larger end is kept
        // because a later span may lie inside an earlier one.
        std::sort(m_spans.begin(), m_spans.end());
        std::vector<std::pair<qint64, qint64>> joined;
        for (const auto &span : m_spans) {
            if (!joined.empty() && span.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, span.second);
            else
                joined.push_back(span);
        }
        m_spans = std::move(joined);
    }
    [[nodiscard]] bool isEmpty() const { return m_spans.empty(); }
    [[nodiscard]] bool contains(qint64 due) const
    {
        return std::any_of(m_spans.cbegin(), m_spans.cend(),
                           [due](const auto &span) { return span.first <= due && due < span.second; });
    }

private:
    std::vector<std::pair<qint64, qint64>> m_spans; // from, up to and not including
};
} // namespace

SidebarCountKeeper::SidebarCountKeeper(ModelContext &context)
    : m_context(context)
{
}

// The reference points into m_counts, which later calls of counts() and follow() change in place,
// so a caller that compares old and new figures must keep a copy.
const SidebarCounts &SidebarCountKeeper::counts(ViewScope scope)
{
    const std::optional<QUuid> localAccountID = ActivityLogger::currentAccountID(m_context);
    const TaskDayWindow days;
    if (!m_rules || m_rules->localAccountID() != localAccountID)
        recount(localAccountID, days);
    else
        followTheClock(days);
    return m_counts[size_t(scope)];
}

void SidebarCountKeeper::follow(const ModelChanges &changes)
{
    // Without rules there is nothing to keep in step: the coming recount reads the tasks as they
    // then stand.
    if (!m_rules)
        return;
    if (needsRecount(changes)) {
        // The totals are left stale, but without rules counts() rebuilds them before it returns
        // any. Several such changes in a row therefore cost one recount.
        m_rules.reset();
        return;
    }
    const EntityType &tasks = TaskItem::staticEntityType();
    for (const PersistentModel *record : changes.inserted(tasks))
        updateShare(*static_cast<const TaskItem *>(record), false);
    for (const ModelChanges::Update &update : changes.updated(tasks))
        updateShare(*static_cast<const TaskItem *>(update.record), false);
    // A deleted task is not judged by the rules; its address is enough to find the share to take
    // away.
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
    // A new filter may match tasks that are not in the change set, so its arrival alone calls for
    // a recount.
    return !changes.inserted(filters).isEmpty() || countedChange(filters, filterFields)
        || countedChange(TaskList::staticEntityType(), listFields) || countedChange(Tag::staticEntityType(), tagFields);
}

void SidebarCountKeeper::recount(const std::optional<QUuid> &localAccountID, const TaskDayWindow &days)
{
    // Combined rules leave no task out for its sharing. The isShared mark of each share then tells
    // which narrower scope it counts in, so one pass serves them all.
    m_rules = std::make_unique<SidebarCountRules>(m_context.fetch<SavedFilter>().valueOr({}), ViewScope::Combined,
                                                  localAccountID, days);
    m_slotCounts = {};
    // The tasks in load order, which is also their order in memory; each is read once, and its
    // share goes straight into the table.
    const QList<PersistentModel *> &tasks = m_context.records(TaskItem::staticEntityType());
    m_shares.reset(size_t(tasks.size()));
    m_slots.clear();
    m_slots.reserve(size_t(tasks.size()));
    m_replacedSlots = 0;
    m_nextDue = std::numeric_limits<qint64>::max();
    // The index bucket of each share lies anywhere; it is asked for a few tasks ahead.
    constexpr qsizetype bucketDistance = 8;
    qsizetype visited = 0;
    forEachPrefetchedWithList<TaskItem>(tasks, &TaskItem::prefetchTagLinks, [&](const TaskItem *task) {
        // The bound keeps the look ahead inside the list: with 10 tasks the first call asks for
        // index 9, and the second, at 2 + 8 = 10, asks for nothing.
        if (++visited + bucketDistance < tasks.size())
            m_shares.prefetch(static_cast<const TaskItem *>(tasks[visited + bucketDistance]));
        shareOf(*task);
        if (m_share.isEmpty())
            return;
        // Taken before the slots are appended, because keptShare() records the present end of
        // m_slots as the start. With 7 slots stored and 3 to come, the share is at 7 with size 3.
        const KeptShare share = keptShare();
        if (share.due >= days.now())
            m_nextDue = std::min(m_nextDue, share.due);
        m_slots.insert(m_slots.end(), m_shareSlots.cbegin(), m_shareSlots.cend());
        m_slotCounts.add(share.isShared, share.flags, m_shareSlots);
        m_shares.append(task, share);
    });
    for (const ViewScope scope : ViewScopes::all)
        m_counts[size_t(scope)] = m_slotCounts.counts(scope);
}

void SidebarCountKeeper::followTheClock(const TaskDayWindow &days)
{
    // This refers into m_rules, so everything needed from the old window is read before the rules
    // are replaced below.
    const TaskDayWindow &before = m_rules->days();
    const std::array<qint64, 10> boundariesBefore = before.dayBoundaries();
    const std::array<qint64, 10> boundaries = days.dayBoundaries();
    const bool nowMoved = m_rules->followsTheClock() && before.now() != days.now();
    if (boundariesBefore == boundaries && !nowMoved)
        return;
    // With the old now at 1000 and m_nextDue at 1500, a call at 1500 adds no span for the time,
    // and a call at 1501 adds 1000 to 1501, which holds that task. A clock set back adds one too,
    // since due dates already passed may lie ahead again.
    MovedDueSpans moved;
    for (size_t i = 0; i < boundaries.size(); ++i)
        moved.add(boundariesBefore[i], boundaries[i]);
    // The time passing matters only once it passes a due date.
    if (nowMoved && (days.now() < before.now() || days.now() > m_nextDue))
        moved.add(before.now(), days.now());
    moved.join();
    const std::optional<QUuid> localAccountID = m_rules->localAccountID();
    // updateShare() judges by m_rules, so the new rules must be in place before it runs. They are
    // replaced even when no span moved, so that the next call measures from this window.
    m_rules = std::make_unique<SidebarCountRules>(m_context.fetch<SavedFilter>().valueOr({}), ViewScope::Combined,
                                                  localAccountID, days);
    if (moved.isEmpty())
        return;
    // Gathered first, because updateShare() inserts into and erases from m_shares, which must not
    // happen during the walk.
    std::vector<const TaskItem *> movedTasks;
    // Found anew from two sides: the walk covers the shares left alone, and updateShare() those
    // judged again.
    m_nextDue = std::numeric_limits<qint64>::max();
    m_shares.forEach([&](const TaskItem *task, const KeptShare &share) {
        if (share.due == KeptShare::noDue)
            return;
        if (moved.contains(share.due))
            movedTasks.push_back(task);
        else if (share.due >= days.now())
            m_nextDue = std::min(m_nextDue, share.due);
    });
    for (const TaskItem *task : movedTasks)
        updateShare(*task, false);
    compactSlots();
}

void SidebarCountKeeper::shareOf(const TaskItem &task)
{
    m_rules->shareOf(task, m_share);
    m_shareSlots.clear();
    m_slotCounts.appendSlots(m_share, m_shareSlots);
}

// Trash is the highest flag, so twice its value bounds every combination: 2 * 32 = 64 needs at
// least 6 bits. A flag added above Trash must take its place here.
static_assert(2 * SidebarTaskCounts::Trash <= 1 << KeptShare::flagBits, "a kept share holds every set of flags");

KeptShare SidebarCountKeeper::keptShare() const
{
    return { quint32(m_slots.size()), quint32(m_shareSlots.size()), m_share.flags, m_share.isShared,
             m_share.due.value_or(KeptShare::noDue) };
}

std::span<const SidebarSlotCounts::Slot> SidebarCountKeeper::slotsOf(const KeptShare &share) const
{
    return std::span(m_slots).subspan(share.at, share.size);
}

// A share counts in the combined scope and in either the shared or the personal one. Its slots are
// read from m_slots, so those of a new share must be stored before this is called.
void SidebarCountKeeper::add(const KeptShare &share, int sign)
{
    const std::span<const SidebarSlotCounts::Slot> shareSlots = slotsOf(share);
    m_slotCounts.addTo(m_counts[size_t(ViewScope::Combined)], share.flags, shareSlots, sign);
    m_slotCounts.addTo(m_counts[size_t(share.isShared ? ViewScope::Shared : ViewScope::Personal)], share.flags,
                       shareSlots, sign);
}

// Takes the old share off and puts the new one on, where there is one. An open task in a list, due
// yesterday, has flags 8 + 1 = 9; completed, it has 16, so all and today fall by one and completed
// rises by one.
void SidebarCountKeeper::updateShare(const TaskItem &task, bool isGone)
{
    if (isGone) {
        m_share.clear();
        m_shareSlots.clear();
    } else {
        shareOf(task);
    }
    // The share's start is the present end of m_slots, so nothing may be appended between here and
    // the insertion below.
    const KeptShare share = m_share.isEmpty() ? KeptShare {} : keptShare();
    if (share.due >= m_rules->days().now())
        m_nextDue = std::min(m_nextDue, share.due);
    if (KeptShare *previous = m_shares.find(&task)) {
        const std::span<const SidebarSlotCounts::Slot> previousSlots = slotsOf(*previous);
        if (previous->flags == share.flags && previous->isShared == share.isShared
            && std::equal(previousSlots.begin(), previousSlots.end(), m_shareSlots.cbegin(), m_shareSlots.cend())) {
            // The same counts; the due date the next day goes by may still have moved.
            previous->due = share.due;
            return;
        }
        // The old figures must come off while the share and its slots can still be reached, before
        // erase(). The slots themselves stay behind in m_slots as unused room, which
        // m_replacedSlots adds up.
        add(*previous, -1);
        m_replacedSlots += previous->size;
        m_shares.erase(&task);
    }
    if (!m_share.isEmpty()) {
        m_slots.insert(m_slots.end(), m_shareSlots.cbegin(), m_shareSlots.cend());
        add(share, 1);
        m_shares.insert(&task, share);
    }
}

void SidebarCountKeeper::compactSlots()
{
    // Copying waits until it frees enough: of 10000 slots, 4999 unused ones stay and 5000 are
    // dropped, while of 6000 slots, 3000 unused ones stay because they are fewer than the leeway.
    constexpr size_t leeway = 4096;
    if (m_replacedSlots < leeway || m_replacedSlots < m_slots.size() / 2)
        return;
    std::vector<SidebarSlotCounts::Slot> kept;
    kept.reserve(m_slots.size() - m_replacedSlots);
    m_shares.forEach([this, &kept](const TaskItem *, KeptShare &share) {
        // Looked up by the old start before that is overwritten. The new starts fit only the new
        // vector, so m_slots is replaced after the walk.
        const std::span<const SidebarSlotCounts::Slot> shareSlots = slotsOf(share);
        share.at = quint32(kept.size());
        kept.insert(kept.end(), shareSlots.begin(), shareSlots.end());
    });
    m_slots = std::move(kept);
    m_replacedSlots = 0;
}
