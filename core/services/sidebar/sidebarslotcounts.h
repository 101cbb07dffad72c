#pragma once

#include "core/services/sidebar/sidebarcounts.h"

#include <QHash>
#include <array>
#include <span>
#include <vector>

class PersistentModel;

// The sidebar's counts in every scope as a pass over all tasks adds them up. Each list, tag and
// saved filter stands for a small number, its slot, given when it is first seen, so the pass adds
// to arrays instead of hashing ids, and a task's share is kept as a few slots. The counts by id are
// written once, at the end.
class SidebarSlotCounts {
public:
    using Slot = quint32;

    // Appends the slots of the share's list, tags and saved filters.
    void appendSlots(const SidebarTaskCounts &share, std::vector<Slot> &shareSlots);
    // Adds a share to the counts in the scope.
    void add(ViewScope scope, quint8 flags, std::span<const Slot> shareSlots);
    // What was added in the scope, by id.
    [[nodiscard]] SidebarCounts counts(ViewScope scope) const;
    // Moves counts kept by id by a share, taking it away with a sign of -1.
    void addTo(SidebarCounts &counts, quint8 flags, std::span<const Slot> shareSlots, int sign) const;

private:
    enum class Kind : quint8 { List, Tag, Filter };
    struct Record {
        QUuid id;
        Kind kind;
    };

    [[nodiscard]] Slot slotOf(const PersistentModel &record, Kind kind);
    [[nodiscard]] static QHash<QUuid, int> &countsOf(SidebarCounts &counts, Kind kind);

    QHash<const PersistentModel *, Slot> m_slots;
    std::vector<Record> m_records; // by slot
    std::array<SidebarCounts, ViewScopes::all.size()> m_flagCounts; // by scope, without the maps
    std::array<std::vector<int>, ViewScopes::all.size()> m_slotCounts; // by scope, then slot
};
