/*
 * Sends a focus event for the item with the keys once its window becomes active or accessibility
 * turns on. Both paths queue tell, which looks at the state afresh and compares the item with the
 * last focus the update filter let through.
 */
#include "app/window/accessiblewindowfocus.h"

#include "app/window/accessibleupdatefilter.h"

#include <QQuickItem>
#include <QQuickWindow>

void AccessibleWindowFocus::follow(QQuickWindow &window)
{
    new AccessibleWindowFocus(window);
}

AccessibleWindowFocus::AccessibleWindowFocus(QQuickWindow &window)
    : QObject(&window)
    , m_window(window)
{
    connect(&window, &QWindow::activeChanged, this, &AccessibleWindowFocus::windowActiveChanged);
    QAccessible::installActivationObserver(this);
}

AccessibleWindowFocus::~AccessibleWindowFocus()
{
    QAccessible::removeActivationObserver(this);
}

void AccessibleWindowFocus::accessibilityActiveChanged(bool active)
{
    if (active)
        tellLater();
}

void AccessibleWindowFocus::windowActiveChanged()
{
    if (m_window.isActive())
        tellLater();
    else
        AccessibleUpdateFilter::forgetFocus();
}

void AccessibleWindowFocus::tellLater()
{
    QMetaObject::invokeMethod(this, &AccessibleWindowFocus::tell, Qt::QueuedConnection);
}

void AccessibleWindowFocus::tell()
{
    QQuickItem *keys = m_window.activeFocusItem();
    // Things may have changed while the call was queued: the window may have lost the keys, or the
    // item's focus been told.
    if (keys == nullptr || !m_window.isActive() || !QAccessible::isActive()
        || AccessibleUpdateFilter::lastFocus() == keys) {
        return;
    }
    QAccessibleEvent event(keys, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
