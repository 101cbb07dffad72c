/*
 * Finds an item's Accessible object by class name among its direct children, or attaches one
 * through QML's attached-property functions.
 */
#include "app/window/accessibleattached.h"

#include <QMetaType>
#include <QObject>
#include <QtQml/qqml.h>

QObject *AccessibleAttached::find(const QObject &item)
{
    for (QObject *child : item.children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

QObject *AccessibleAttached::of(QObject &item)
{
    if (QObject *attached = find(item))
        return attached;
    // Both statics keep their first answer, so Qt Quick must be loaded before the first call that
    // gets here.
    static const QMetaObject *const type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (type == nullptr)
        return nullptr;
    static const QQmlAttachedPropertiesFunc attach = qmlAttachedPropertiesFunction(nullptr, type);
    return qmlAttachedPropertiesObject(&item, attach, true);
}
