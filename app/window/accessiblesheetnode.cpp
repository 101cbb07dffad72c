/*
 * Takes the state Qt Quick reports for a popup's item and overwrites its active bit with whether a
 * modal sheet is up with it.
 */
#include "app/window/accessiblesheetnode.h"

#include "app/window/accessiblesheet.h"

void AccessibleSheetNode::install()
{
    installFactory<AccessibleSheetNode>();
}

bool AccessibleSheetNode::wants(const QObject &object)
{
    return object.inherits("QQuickPopupItem");
}

QAccessible::State AccessibleSheetNode::state() const
{
    QAccessible::State state = quick().state();
    if (const QObject *item = object())
        state.active = AccessibleSheet::isUpWith(*item);
    return state;
}
