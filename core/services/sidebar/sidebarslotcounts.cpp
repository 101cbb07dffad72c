/*
 * Gives each record a small number, its slot, and turns tallies kept by slot back into counts by
 * id. Slots collected for a task's share go to the inline add, which only bumps arrays, and counts
 * folds those arrays into hashes at the end. addTo instead adjusts hashes already written, so its
 * slots must come from this same object.
 */
#include "core/services/sidebar/sidebarslotcounts.h"

#include "core/models/savedfilter.h"
#include "core/models/tasklist.h"

#include <algorithm>
#include <bit>

void SidebarSlotCounts::appendSlots(const SidebarTaskCounts &share, std::vector<Slot> &shareSlots)
{
    if (share.list)
        shareSlots.push_back(slotOf(*share.list, Kind::List));
    for (const PersistentModel *tag : share.tags)
        shareSlots.push_back(slotOf(*tag, Kind::Tag));
    for (const SavedFilter *filter : share.filters)
        shareSlots.push_back(slotOf(*filter, Kind::Filter));
}

SidebarCounts SidebarSlotCounts::counts(ViewScope scope) const
{
    // Every counted task is on one side only, so the combined counts are the sums of both.
    std::span<const Side> sides(m_sides);
    if (scope != ViewScope::Combined)
        sides = sides.subspan(scope == ViewScope::Shared ? 1 : 0, 1);
    SidebarCounts counts;
    std::vector<int> bySlot(m_records.size());
    for (const Side &side : sides) {
        for (size_t flags = 0; flags < side.byFlags.size(); ++flags)
            counts.addFlags(quint8(flags), side.byFlags[flags]);
        // A side's array may be shorter than m_records, as it grows only when a later slot is
        // added to it, but it is never longer, so the sum's index stays in range.
        for (size_t slot = 0; slot < side.bySlot.size(); ++slot)
            bySlot[slot] += side.bySlot[slot];
    }
    for (size_t slot = 0; slot < bySlot.size(); ++slot) {
        if (bySlot[slot] != 0)
            countsOf(counts, m_records[slot].kind).insert(m_records[slot].id, bySlot[slot]);
    }
    return counts;
}

void SidebarSlotCounts::addTo(SidebarCounts &counts, quint8 flags, std::span<const Slot> shareSlots, int sign) const
{
    counts.addFlags(flags, sign);
    for (const Slot slot : shareSlots) {
        const Record &record = m_records[slot];
        QHash<QUuid, int> &byID = countsOf(counts, record.kind);
        // An absent id starts at 0 here. An entry back at 0 is removed, as counts leaves zeros out
        // too; the reference is dead after that.
        int &count = byID[record.id];
        count += sign;
        if (count == 0)
            byID.remove(record.id);
    }
}

SidebarSlotCounts::Slot SidebarSlotCounts::newSlot(const PersistentModel &record, Kind kind)
{
    const auto slot = Slot(m_records.size());
    m_records.push_back({ &record, record.id(), kind });
    // The new record is already counted: the 33rd gives 66 > 64, so the table grows to
    // bit_ceil(132) = 256 buckets with a shift of 56. The shift must be set before the records are
    // placed again.
    if (2 * m_records.size() > m_slotBuckets.size()) {
        const size_t buckets = std::max<size_t>(64, std::bit_ceil(4 * m_records.size()));
        m_slotBuckets.assign(buckets, {});
        m_slotShift = 64 - std::countr_zero(buckets);
        for (size_t each = 0; each < m_records.size(); ++each)
            placeSlot(m_records[each].record, Slot(each));
    } else {
        placeSlot(&record, slot);
    }
    return slot;
}

void SidebarSlotCounts::placeSlot(const PersistentModel *record, Slot slot)
{
    const size_t mask = m_slotBuckets.size() - 1;
    size_t bucket = addressBucket(record, m_slotShift);
    // At least half the buckets are empty, so the probe ends. Duplicates are not checked: slotOf
    // has already searched for the record.
    while (m_slotBuckets[bucket].record)
        bucket = (bucket + 1) & mask;
    m_slotBuckets[bucket] = { record, slot };
}

QHash<QUuid, int> &SidebarSlotCounts::countsOf(SidebarCounts &counts, Kind kind)
{
    switch (kind) {
    case Kind::List:
        return counts.lists;
    case Kind::Tag:
        return counts.tags;
    case Kind::Filter:
        break;
    }
    return counts.filters;
}
