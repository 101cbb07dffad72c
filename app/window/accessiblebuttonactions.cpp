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
    // A screen reader running while the window loads asks for a button as soon as it announces
    // its first state, before QML attached anything, and Qt keeps the interface it builds then:
    // the button gets its Accessible object now, or it would never answer the actions. Making
    // one announces the item, which asks this hook again; that call leaves it to this one.
    static bool attaching = false;
    if (attaching)
        return nullptr;
    QObject *attached = AccessibleAttached::find(*object);
    if (attached == nullptr) {
        attaching = true;
        attached = AccessibleAttached::of(*object);
        attaching = false;
    }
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
