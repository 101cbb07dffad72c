/*
 * Wraps Qt Quick's accessible node of an object and passes each query on to it, so a subclass
 * overrides just the answers it changes. The header's factory calls takesOver() first, then
 * quickNodeOf(), which queries the same object again to get the node to wrap. A file-wide flag
 * marks that inner query.
 */
#include "app/window/accessiblequicknode.h"

#include <QAccessible>
#include <QObject>

namespace {
// Set while Qt Quick's factory builds a node one of ours takes over.
bool s_buildingQuickNode = false;
} // namespace

bool AccessibleQuickNode::takesOver(const QString &className, const QObject &object)
{
    // Qt asks about an object's own class, then each base class in turn: for a B derived from A,
    // the name "B" matches here and "A" does not.
    return !s_buildingQuickNode && className == QLatin1StringView(object.metaObject()->className());
}

// Asked first for the object, Qt Quick's factory builds its node, which the cache holds until
// ours takes its place there.
QAccessibleInterface *AccessibleQuickNode::quickNodeOf(QObject &object)
{
    // The query below comes back to our factory for the same object; with the flag up it declines,
    // where otherwise it would call itself without end.
    s_buildingQuickNode = true;
    QAccessibleInterface *quick = QAccessible::queryAccessibleInterface(&object);
    s_buildingQuickNode = false;
    return quick;
}

AccessibleQuickNode::AccessibleQuickNode(QAccessibleInterface &quick)
    : m_quick(quick)
    , m_quickID(QAccessible::uniqueId(&quick))
{
}

AccessibleQuickNode::~AccessibleQuickNode()
{
    // Deleted by id, through Qt's cache that holds the node: a plain delete would leave the cache
    // pointing at freed memory.
    QAccessible::deleteAccessibleInterface(m_quickID);
}

bool AccessibleQuickNode::isValid() const
{
    return m_quick.isValid();
}

QObject *AccessibleQuickNode::object() const
{
    return m_quick.object();
}

QWindow *AccessibleQuickNode::window() const
{
    return m_quick.window();
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleQuickNode::relations(QAccessible::Relation match) const
{
    return m_quick.relations(match);
}

QAccessibleInterface *AccessibleQuickNode::focusChild() const
{
    return m_quick.focusChild();
}

QAccessibleInterface *AccessibleQuickNode::childAt(int x, int y) const
{
    return m_quick.childAt(x, y);
}

QAccessibleInterface *AccessibleQuickNode::parent() const
{
    return m_quick.parent();
}

QAccessibleInterface *AccessibleQuickNode::child(int index) const
{
    return m_quick.child(index);
}

int AccessibleQuickNode::childCount() const
{
    return m_quick.childCount();
}

int AccessibleQuickNode::indexOfChild(const QAccessibleInterface *child) const
{
    return m_quick.indexOfChild(child);
}

QString AccessibleQuickNode::text(QAccessible::Text type) const
{
    return m_quick.text(type);
}

void AccessibleQuickNode::setText(QAccessible::Text type, const QString &text)
{
    m_quick.setText(type, text);
}

QRect AccessibleQuickNode::rect() const
{
    return m_quick.rect();
}

QAccessible::Role AccessibleQuickNode::role() const
{
    return m_quick.role();
}

QAccessible::State AccessibleQuickNode::state() const
{
    return m_quick.state();
}

QColor AccessibleQuickNode::foregroundColor() const
{
    return m_quick.foregroundColor();
}

QColor AccessibleQuickNode::backgroundColor() const
{
    return m_quick.backgroundColor();
}

void *AccessibleQuickNode::interface_cast(QAccessible::InterfaceType type)
{
    // The interface returned comes from Qt Quick's node, so its actions and values bypass a
    // subclass's overrides unless this is overridden too.
    return m_quick.interface_cast(type);
}

void AccessibleQuickNode::virtual_hook(int id, void *data)
{
    m_quick.virtual_hook(id, data);
}
