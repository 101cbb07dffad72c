#pragma once

#include "core/services/sidebar/sidebarcounts.h"

#include <QHash>
#include <memory>

class ModelChanges;
class ModelContext;

// The sidebar's counts kept by difference: a published change moves them by what its tasks add
// now against what they added before, so an edit costs what it changes. Every task is counted
// again only when the difference cannot follow: another scope, day or local account, a saved
// filter's change, or a list's or tag's own change.
class SidebarCountKeeper {
public:
    explicit SidebarCountKeeper(ModelContext &context);

    // The counts in that scope as of now.
    [[nodiscard]] const SidebarCounts &counts(ViewScope scope);
    // Follows one change set of the context.
    void follow(const ModelChanges &changes);

private:
    [[nodiscard]] static bool needsRecount(const ModelChanges &changes);
    void recount(ViewScope scope, const std::optional<QUuid> &localAccountID, const TaskDayWindow &days);
    // Replaces the task's share with what it adds now; gone, it adds nothing.
    void updateShare(const TaskItem &task, bool isGone);

    ModelContext &m_context;
    // The rules the counts were made by; none until the first count or after a change that
    // calls for a full one.
    std::unique_ptr<SidebarCountRules> m_rules;
    SidebarCounts m_counts;
    QHash<const TaskItem *, SidebarTaskCounts> m_shares; // the tasks that add something
    SidebarTaskCounts m_share; // reused room for one task's share
};
