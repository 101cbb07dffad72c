/*
 * Carries the edits to a saved filter as plain values until they are saved. A draft starts blank
 * or as a copy made by of, the toggles change its criteria, and save writes it all into the
 * existing filter or a new one. Until then the stored filter is untouched.
 */
#include "core/services/sidebar/savedfilterdraft.h"

#include "core/models/savedfilter.h"
#include "core/services/shell/appstate.h"
#include "core/services/sidebar/sidebaroperations.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
template<typename T> void toggle(QList<T> &values, const T &value)
{
    // Removes the first match only, so the lists rely on holding each value once, which toggling
    // alone keeps true.
    if (const qsizetype at = values.indexOf(value); at >= 0)
        values.removeAt(at);
    else
        values.append(value);
}

// One above the largest sortOrder of the filters, or 0 for the first.
double nextSortOrder(ModelContext &context)
{
    // A failed fetch counts as no filters and gives 0.
    const QList<SavedFilter *> filters = context.fetch<SavedFilter>().valueOr({});
    if (filters.isEmpty())
        return 0;
    const auto last =
        std::max_element(filters.cbegin(), filters.cend(),
                         [](const SavedFilter *a, const SavedFilter *b) { return a->sortOrder() < b->sortOrder(); });
    // Gaps are not reused: orders 0, 1 and 4 give 5.
    return (*last)->sortOrder() + 1;
}
} // namespace

SavedFilterDraft SavedFilterDraft::of(const SavedFilter &filter)
{
    return { filter.name(), filter.icon(), filter.colorHex(), filter.criteria() };
}

bool SavedFilterDraft::canSave() const
{
    return SidebarOperations::validName(name).has_value();
}

void SavedFilterDraft::toggleList(const QUuid &listID)
{
    toggle(criteria.listIDs, listID);
}

void SavedFilterDraft::toggleTag(const QUuid &tagID)
{
    toggle(criteria.tagIDs, tagID);
}

void SavedFilterDraft::togglePriority(qint64 priority)
{
    toggle(criteria.priorities, priority);
}

SavedFilter *SavedFilterDraft::save(SavedFilter *existing, AppState &state, ModelContext &context) const
{
    const std::optional<QString> trimmed = SidebarOperations::validName(name);
    if (!trimmed)
        return nullptr;
    SavedFilter *target = existing;
    if (!target) {
        // Worked out before the insert, so the new filter cannot be among those fetched.
        const double sortOrder = nextSortOrder(context);
        target = context.insert(new SavedFilter(*trimmed));
        target->setSortOrder(sortOrder);
    }
    target->setName(*trimmed);
    target->setIcon(icon);
    target->setColorHex(colorHex);
    target->setCriteria(criteria);
    // A failed save is only logged and the filter is still returned, so a result other than null
    // does not prove it was stored.
    if (const StoreStatus saved = context.save(); !saved.isOk())
        qCWarning(lcStore, "saving a saved filter failed: %s", qUtf8Printable(saved.error()));
    // Only a new filter is selected in the sidebar; editing leaves the selection alone.
    if (!existing)
        state.setSidebarSelection(SidebarItem::filter(target->id()));
    return target;
}
