#include "app/window/accessiblesheetnode.h"

#include "app/window/accessiblesheet.h"

#include <QAccessible>

void AccessibleSheetNode::install()
{
    QAccessible::installFactory(&AccessibleSheetNode::create);
}

QAccessibleInterface *AccessibleSheetNode::create(const QString &className, QObject *object)
{
    return takeOver<AccessibleSheetNode>(className, object, object != nullptr && object->inherits("QQuickPopupItem"));
}

AccessibleSheetNode::AccessibleSheetNode(QAccessibleInterface &quick)
    : AccessibleQuickNode(quick)
{
}

QAccessible::State AccessibleSheetNode::state() const
{
    QAccessible::State state = quick().state();
    if (const QObject *item = object())
        state.active = AccessibleSheet::isUpWith(*item);
    return state;
}
