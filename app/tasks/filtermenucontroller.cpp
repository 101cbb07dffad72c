/*
 * Reads the sidebar selection afresh on each call to decide what the filter control shows, and
 * holds no record between calls. The getters ask filter(), which turns the selected id into a
 * stored record, and fall back to the new-filter wording or an empty value when it gives null. One
 * signal, filterChanged, covers all the properties.
 */
#include "app/tasks/filtermenucontroller.h"

#include "core/models/savedfilter.h"
#include "core/services/shell/appstate.h"
#include "core/services/sidebar/sidebaroperations.h"
#include "core/support/colorhex.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

using namespace Qt::StringLiterals;

FilterMenuController::FilterMenuController(ModelContext &context, AppState &appState, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_appState(appState)
{
    connect(&context, &ModelContext::changesPublished, this, &FilterMenuController::onChangesPublished);
    connect(&appState, &AppState::sidebarSelectionChanged, this, &FilterMenuController::filterChanged);
}

void FilterMenuController::onChangesPublished(const ModelChanges &changes)
{
    // An edited name, icon or colour leaves the selection as it is, so the store's changes have to
    // be heard as well.
    if (changes.touches(SavedFilter::staticEntityType()))
        Q_EMIT filterChanged();
}

SavedFilter *FilterMenuController::filter() const
{
    const SidebarItem selection = m_appState.sidebarSelection();
    if (selection.kind() != SidebarItem::Kind::Filter)
        return nullptr;
    // A selection without a record id looks up the null id; callers must expect null here too.
    return m_context.find<SavedFilter>(selection.recordID().value_or(QUuid()));
}

QString FilterMenuController::filterIcon() const
{
    const SavedFilter *shown = filter();
    return shown ? shown->icon() : QString();
}

QColor FilterMenuController::filterColor() const
{
    const SavedFilter *shown = filter();
    // A default QColor is invalid, not black, so no filter can be told from a black one.
    return shown ? ColorHex::color(shown->colorHex()) : QColor();
}

QString FilterMenuController::symbol() const
{
    return filter() ? u"line.3.horizontal.decrease.circle.fill"_s : u"line.3.horizontal.decrease.circle"_s;
}

QString FilterMenuController::toolTip() const
{
    return filter() ? tr("Edit or delete this filter") : tr("New saved filter…");
}

QString FilterMenuController::accessibleName() const
{
    return filter() ? tr("Filter options") : tr("New saved filter");
}

void FilterMenuController::deleteFilter()
{
    if (SavedFilter *shown = filter())
        SidebarOperations::deleteFilter(*shown, m_appState, m_context);
}
