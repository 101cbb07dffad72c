#include "app/window/accessiblebuttonactions.h"

#include "app/window/accessibleattached.h"

#include <QAccessible>

// Asked before Qt Quick's own factory; it builds no interface, it only hooks the button's actions
// up before Qt Quick builds one.
QAccessibleInterface *AccessibleButtonActions::hook(const QString &, QObject *object)
{
    if (object == nullptr || !object->inherits("QQuickAbstractButton")
        || object->findChild<AccessibleButtonActions *>(QString(), Qt::FindDirectChildrenOnly)) {
        return nullptr;
    }
    QObject *attached = AccessibleAttached::find(*object);
    if (attached == nullptr)
        return nullptr;
    auto *actions = new AccessibleButtonActions(*object);
    QObject::connect(attached, SIGNAL(pressAction()), actions, SLOT(click()));
    // Only what can be checked offers Toggle; a push button that did would read as a switch.
    if (object->property("checkable").toBool())
        QObject::connect(attached, SIGNAL(toggleAction()), actions, SLOT(click()));
    return nullptr;
}

AccessibleButtonActions::AccessibleButtonActions(QObject &button)
    : QObject(&button)
{
}

void AccessibleButtonActions::install()
{
    QAccessible::installFactory(&AccessibleButtonActions::hook);
}

void AccessibleButtonActions::click()
{
    QObject *button = parent();
    if (!button->property("enabled").toBool())
        return;
    if (button->property("checkable").toBool()) {
        QMetaObject::invokeMethod(button, "toggle");
        QMetaObject::invokeMethod(button, "toggled");
    }
    QMetaObject::invokeMethod(button, "clicked");
}
