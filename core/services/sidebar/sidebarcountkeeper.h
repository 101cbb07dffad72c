#pragma once

#include "core/services/sidebar/keptsharetable.h"
#include "core/services/sidebar/sidebarslotcounts.h"

#include <array>
#include <memory>
#include <vector>

class ModelChanges;
class ModelContext;

// The sidebar's counts in every scope, kept by difference: a published change moves them by what
// its tasks add now against what they added before, so an edit costs what it changes and a
// switch of scope costs nothing. Another day, or the time passing a due time that a saved filter
// of overdue tasks looks at, asks again only of the tasks due between the old and new day
// boundaries. Every task is counted again only when the difference cannot follow: another local
// account, a saved filter's criteria, arrival or deletion, a list's sharing or Inbox mark, or a
// list's or tag's deletion.
class SidebarCountKeeper {
public:
    explicit SidebarCountKeeper(ModelContext &context);

    // The counts in that scope as of now.
    [[nodiscard]] const SidebarCounts &counts(ViewScope scope);
    // Follows one change set of the context.
    void follow(const ModelChanges &changes);

private:
    [[nodiscard]] static bool needsRecount(const ModelChanges &changes);
    void recount(const std::optional<QUuid> &localAccountID, const TaskDayWindow &days);
    // Moves the counts to another day window by the shares of the tasks due between its
    // boundaries and those of the window they were made in.
    void followTheClock(const TaskDayWindow &days);
    // Fills m_share and m_shareSlots with what the task adds now.
    void shareOf(const TaskItem &task);
    // m_share as the table keeps it, its slots to go at the end of m_slots.
    [[nodiscard]] KeptShare keptShare() const;
    [[nodiscard]] std::span<const SidebarSlotCounts::Slot> slotsOf(const KeptShare &share) const;
    void add(const KeptShare &share, int sign);
    // Replaces the task's share with what it adds now; gone, it adds nothing.
    void updateShare(const TaskItem &task, bool isGone);
    // Drops the slots of replaced shares once they outnumber those in use.
    void compactSlots();

    ModelContext &m_context;
    // The combined scope's rules the counts were made by; none until the first count or after a
    // change that calls for a full one.
    std::unique_ptr<SidebarCountRules> m_rules;
    std::array<SidebarCounts, ViewScopes::all.size()> m_counts; // by scope
    SidebarSlotCounts m_slotCounts;
    KeptShareTable m_shares; // of the tasks that add something
    std::vector<SidebarSlotCounts::Slot> m_slots; // every kept share's slots, one after another
    size_t m_replacedSlots = 0; // in m_slots, no longer any share's
    // No kept share is due from the rules' now on until this instant, so the time may pass up
    // to it without asking any task again.
    qint64 m_nextDue = KeptShare::noDue;
    // Reused room for one task's share.
    SidebarTaskCounts m_share;
    std::vector<SidebarSlotCounts::Slot> m_shareSlots;
};
