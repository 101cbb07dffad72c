/*
 * Presents the shown task's focus estimate as a leaf count, a spoken name and a menu, and passes
 * changes to TaskActions and the start of a focus session to AppState. Only leaves() limits the
 * stored number; the name and the menu use it as it is.
 */
#include "app/detail/focusestimatecontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/tasks/taskactions.h"

using namespace Qt::StringLiterals;

FocusEstimateController::FocusEstimateController(ModelContext &context, AppState &appState, QObject *parent)
    : TaskSection(context, parent)
    , m_appState(appState)
{
}

int FocusEstimateController::leaves() const
{
    // A stored -2 gives 0 leaves, and anything above maximumLeaves gives maximumLeaves.
    return task() ? std::clamp(task()->estimatedPomos(), 0, maximumLeaves) : 0;
}

QString FocusEstimateController::accessibleName() const
{
    const int count = task() ? task()->estimatedPomos() : 0;
    return tr("Focus estimate: %1").arg(count == 0 ? tr("none") : QString::number(count));
}

QVariantList FocusEstimateController::choices() const
{
    const int current = task() ? task()->estimatedPomos() : 0;
    QList<MenuChoice> choices {
        MenuChoice(tr("None"), 0).withSymbol(current == 0 ? u"checkmark"_s : u"leaf"_s).markedCurrent(current == 0)
    };
    // Each entry's value is its own count, with 0 for "None". With an estimate of 3, only entry 3
    // gets the checkmark and is current.
    for (int count = 1; count <= maximumLeaves; ++count)
        choices.append(MenuChoice(QString::number(count), count)
                           .withSymbol(current == count ? u"checkmark"_s : u"leaf.fill"_s)
                           .markedCurrent(current == count));
    return MenuChoice::list(choices);
}

void FocusEstimateController::setEstimatedPomos(int count)
{
    if (task())
        TaskActions::setEstimatedPomos(*task(), count, context());
}

void FocusEstimateController::startFocus()
{
    if (task())
        m_appState.startFocus(task()->id());
}
