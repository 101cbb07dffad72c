#include "app/window/accessibleupdatefilter.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>

namespace {
// The handler that was there before ours, if any; none means the platform's bridge.
QAccessible::UpdateHandler s_next = nullptr;
bool s_installed = false;
QPointer<QObject> s_lastFocus;

void filter(QAccessibleEvent *event)
{
    if (!AccessibleUpdateFilter::passes(*event))
        return;
    if (event->type() == QAccessible::Focus)
        s_lastFocus = event->object();
    if (s_next) {
        s_next(event);
        return;
    }
    // Qt hands an event to the platform's bridge only while no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filter);
}
} // namespace

void AccessibleUpdateFilter::install()
{
    if (s_installed)
        return;
    s_installed = true;
    s_next = QAccessible::installUpdateHandler(&filter);
}

bool AccessibleUpdateFilter::passes(const QAccessibleEvent &event)
{
    // Nothing virtual is called: the item may be inside its destructor.
    const QObject *object = event.object();
    return object == nullptr || !object->isQuickItemType() || static_cast<const QQuickItem *>(object)->window();
}

const QObject *AccessibleUpdateFilter::lastFocus()
{
    return s_lastFocus;
}

void AccessibleUpdateFilter::forgetFocus()
{
    s_lastFocus = nullptr;
}
