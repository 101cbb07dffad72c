/*
 * Keeps a row's current flag and, when it turns true while accessibility is active, sends a Focus
 * event for the row, its parent.
 */
#include "app/window/accessiblefocus.h"

#include <QAccessible>

AccessibleFocus::AccessibleFocus(QObject *row)
    : QObject(row)
{
}

void AccessibleFocus::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    Q_EMIT currentChanged();
    if (current && QAccessible::isActive()) {
        QAccessibleEvent event(parent(), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
