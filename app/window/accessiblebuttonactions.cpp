#include "app/window/accessiblebuttonactions.h"

#include <QAccessible>

namespace {
// The Accessible object QML attaches to the item it describes, as the item's child.
QObject *accessibleAttachedTo(const QObject &item)
{
    for (QObject *child : item.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

} // namespace

// Asked before Qt Quick's own factory; it builds no interface, it only hooks the button's actions
// up before Qt Quick builds one.
QAccessibleInterface *AccessibleButtonActions::hook(const QString &, QObject *object)
{
    if (object == nullptr || !object->inherits("QQuickAbstractButton")
        || object->findChild<AccessibleButtonActions *>(QString(), Qt::FindDirectChildrenOnly)) {
        return nullptr;
    }
    QObject *attached = accessibleAttachedTo(*object);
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
