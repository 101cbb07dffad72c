#pragma once

#include "core/services/sidebar/addressbuckets.h"
#include "core/services/sidebar/sidebarcounts.h"

#include <QHash>
#include <array>
#include <span>
#include <vector>

class PersistentModel;

// The sidebar's counts in every scope as a pass over all tasks adds them up. Each list, tag and
// saved filter stands for a small number, its slot, given when it is first seen, so the pass adds
// to arrays instead of hashing ids, and a task's share is kept as a few slots. A share is added
// once, to its side, personal or shared; the combined scope is both sides, summed when the counts
// by id are written, once, at the end.
class SidebarSlotCounts {
public:
    using Slot = quint32;

    // Appends the slots of the share's list, tags and saved filters.
    void appendSlots(const SidebarTaskCounts &share, std::vector<Slot> &shareSlots);
    // Adds a share to the counts of its side.
    void add(bool isShared, quint8 flags, std::span<const Slot> shareSlots)
    {
        Side &side = m_sides[isShared ? 1 : 0];
        ++side.byFlags[flags];
        for (const Slot slot : shareSlots) {
            if (slot >= side.bySlot.size())
                side.bySlot.resize(m_records.size());
            ++side.bySlot[slot];
        }
    }
    // What was added in the scope, by id.
    [[nodiscard]] SidebarCounts counts(ViewScope scope) const;
    // Moves counts kept by id by a share, taking it away with a sign of -1.
    void addTo(SidebarCounts &counts, quint8 flags, std::span<const Slot> shareSlots, int sign) const;

private:
    enum class Kind : quint8 { List, Tag, Filter };
    struct Record {
        const PersistentModel *record; // only its address: a deleted one makes the keeper count anew
        QUuid id;
        Kind kind;
    };

    // What the shares of one side added: how many had each set of flags, and how many named each
    // slot.
    struct Side {
        std::array<int, 2 * SidebarTaskCounts::Trash> byFlags {}; // every set of flags
        std::vector<int> bySlot;
    };

    struct SlotBucket {
        const PersistentModel *record = nullptr; // none in an empty bucket
        Slot slot = 0;
    };

    // Every task asks for a few slots, so the lookup is a probe of a small table that stays in
    // the cache rather than a hash of the address.
    [[nodiscard]] Slot slotOf(const PersistentModel &record, Kind kind)
    {
        if (!m_slotBuckets.empty()) {
            const size_t mask = m_slotBuckets.size() - 1;
            for (size_t bucket = addressBucket(&record, m_slotShift);; bucket = (bucket + 1) & mask) {
                const SlotBucket &found = m_slotBuckets[bucket];
                if (found.record == &record)
                    return found.slot;
                if (!found.record)
                    break;
            }
        }
        return newSlot(record, kind);
    }
    [[nodiscard]] Slot newSlot(const PersistentModel &record, Kind kind);
    void placeSlot(const PersistentModel *record, Slot slot);
    [[nodiscard]] static QHash<QUuid, int> &countsOf(SidebarCounts &counts, Kind kind);

    std::vector<SlotBucket> m_slotBuckets; // a power of two of them at most half full, or none
    int m_slotShift = 64;
    std::vector<Record> m_records; // by slot
    std::array<Side, 2> m_sides; // personal, shared
};
