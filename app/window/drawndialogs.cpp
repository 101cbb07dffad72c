/*
 * Finds the file or folder dialog drawn in a window by walking the visible items, then reaches its
 * parts by name. The result of shownIn() goes to partsOf(), and that result to part(); both pass
 * null on, so the calls chain without checks between them.
 */
#include "app/window/drawndialogs.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

namespace {
QObject *shownUnder(const QQuickItem &root)
{
    for (QQuickItem *item : root.childItems()) {
        if (!item->isVisible())
            continue;
        // The QObject parent is what is tested here, while the walk itself goes by visual
        // children.
        QObject *owner = item->parent();
        if (owner && (owner->inherits("QQuickFileDialogImpl") || owner->inherits("QQuickFolderDialogImpl")))
            return owner;
        if (QObject *found = shownUnder(*item))
            return found;
    }
    return nullptr;
}
} // namespace

QQuickWindow *DrawnDialogs::windowWhileOpen(const QObject &dialog)
{
    return dialog.property("visible").toBool() ? dialog.property("parentWindow").value<QQuickWindow *>() : nullptr;
}

QObject *DrawnDialogs::shownIn(const QQuickWindow &window)
{
    return window.contentItem() ? shownUnder(*window.contentItem()) : nullptr;
}

QObject *DrawnDialogs::attachedOf(QObject *object, const QObject *typeHolder, const char *typeName)
{
    const QMetaObject *type = typeHolder->metaObject();
    // Climbs from the most derived class, since the object may be of a type derived from the named
    // one.
    while (type && qstrcmp(type->className(), typeName) != 0)
        type = type->superClass();
    // The false asks only for an attached object that exists already; none is made.
    return type ? qmlAttachedPropertiesObject(object, qmlAttachedPropertiesFunction(object, type), false) : nullptr;
}

QObject *DrawnDialogs::partsOf(QObject *dialog)
{
    if (!dialog)
        return nullptr;
    QObject *parts = attachedOf(dialog, dialog, "QQuickFileDialogImpl");
    return parts ? parts : attachedOf(dialog, dialog, "QQuickFolderDialogImpl");
}

QQuickItem *DrawnDialogs::part(const QObject *parts, const char *name)
{
    return parts ? qobject_cast<QQuickItem *>(parts->property(name).value<QObject *>()) : nullptr;
}
