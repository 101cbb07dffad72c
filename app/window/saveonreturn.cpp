#include "app/window/saveonreturn.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

SaveOnReturn::SaveOnReturn(QObject *dialog)
    : AttachedKeyFilter(dialog, "visibleChanged()")
{
}

QQuickWindow *SaveOnReturn::shownWindow() const
{
    return owner()->property("visible").toBool() ? owner()->property("parentWindow").value<QQuickWindow *>() : nullptr;
}

bool SaveOnReturn::filterKey(const QKeyEvent &key)
{
    const QQuickItem *focused = window()->activeFocusItem();
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || !focused
        || focused->objectName() != u"fileNameTextField"_s)
        return false;
    // The field takes the name as the key reaches it; the dialog is answered after that.
    QMetaObject::invokeMethod(owner(), "accept", Qt::QueuedConnection);
    return false;
}
