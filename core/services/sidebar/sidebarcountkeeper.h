#pragma once

#include "core/services/sidebar/sidebarcounts.h"

#include <QHash>
#include <array>
#include <memory>

class ModelChanges;
class ModelContext;

// The sidebar's counts in every scope, kept by difference: a published change moves them by what
// its tasks add now against what they added before, so an edit costs what it changes and a
// switch of scope costs nothing. Every task is counted again only when the difference cannot
// follow: another day or local account, a saved filter's change, or a list's or tag's own change.
class SidebarCountKeeper {
public:
    explicit SidebarCountKeeper(ModelContext &context);

    // The counts in that scope as of now.
    [[nodiscard]] const SidebarCounts &counts(ViewScope scope);
    // Follows one change set of the context.
    void follow(const ModelChanges &changes);

private:
    // What a task adds in the combined scope, and which of the other two it belongs to.
    struct KeptShare {
        SidebarTaskCounts counts;
        bool isShared = false;

        friend bool operator==(const KeptShare &, const KeptShare &) = default;
    };

    [[nodiscard]] static bool needsRecount(const ModelChanges &changes);
    void recount(const std::optional<QUuid> &localAccountID, const TaskDayWindow &days);
    void shareOf(const TaskItem &task);
    void add(const KeptShare &share, int sign);
    // Replaces the task's share with what it adds now; gone, it adds nothing.
    void updateShare(const TaskItem &task, bool isGone);

    ModelContext &m_context;
    // The combined scope's rules the counts were made by; none until the first count or after a
    // change that calls for a full one.
    std::unique_ptr<SidebarCountRules> m_rules;
    std::array<SidebarCounts, ViewScopes::all.size()> m_counts; // by scope
    QHash<const TaskItem *, KeptShare> m_shares; // the tasks that add something
    KeptShare m_share; // reused room for one task's share
};
