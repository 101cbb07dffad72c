/*
 * Sees each event of the application and swallows a Shortcut event when the nearest item owning
 * its receiver is not visible.
 */
#include "app/window/hiddenshortcutfilter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>

HiddenShortcutFilter::HiddenShortcutFilter(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HiddenShortcutFilter::~HiddenShortcutFilter()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool HiddenShortcutFilter::eventFilter(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::Shortcut && isOutOfSight(watched);
}

bool HiddenShortcutFilter::isOutOfSight(const QObject *shortcut)
{
    for (const QObject *owner = shortcut; owner; owner = owner->parent()) {
        // The first item settles it, as isVisible() is already false under a hidden ancestor.
        if (const auto *item = qobject_cast<const QQuickItem *>(owner))
            return !item->isVisible();
    }
    // Without an owning item the shortcut counts as in sight.
    return false;
}
