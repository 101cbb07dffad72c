/*
 * Passes on the children of Qt Quick's window node without those a sheet keeps from the reader.
 * Count, index and lookup build the same filtered list anew at each call, so they agree with one
 * another as long as the sheet's hold stays the same.
 */
#include "app/window/accessiblewindownode.h"

#include "app/window/accessiblesheet.h"

#include <QQuickItem>

void AccessibleWindowNode::install()
{
    installFactory<AccessibleWindowNode>();
}

bool AccessibleWindowNode::wants(const QObject &object)
{
    return object.inherits("QQuickWindow");
}

bool AccessibleWindowNode::keptFromReader(const QAccessibleInterface &node)
{
    const auto *item = qobject_cast<const QQuickItem *>(node.object());
    // A node whose object is no Quick item stays in reach.
    return item != nullptr && AccessibleSheet::keepsFromReader(*item);
}

QList<QAccessibleInterface *> AccessibleWindowNode::reachable() const
{
    QList<QAccessibleInterface *> children;
    const int count = quick().childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = quick().child(i);
        if (child != nullptr && !keptFromReader(*child))
            children.append(child);
    }
    return children;
}

QAccessibleInterface *AccessibleWindowNode::childAt(int x, int y) const
{
    QAccessibleInterface *child = quick().childAt(x, y);
    return child != nullptr && keptFromReader(*child) ? nullptr : child;
}

QAccessibleInterface *AccessibleWindowNode::child(int index) const
{
    // An index outside the filtered list gives null.
    return reachable().value(index);
}

int AccessibleWindowNode::childCount() const
{
    return static_cast<int>(reachable().size());
}

int AccessibleWindowNode::indexOfChild(const QAccessibleInterface *child) const
{
    // A child that is left out gives -1, as an unknown one does.
    return static_cast<int>(reachable().indexOf(child));
}
