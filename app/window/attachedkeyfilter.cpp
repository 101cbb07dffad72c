/*
 * Keeps an event filter on the window that shownWindow() names, and moves or drops it through
 * update() when the owner's signal fires or enabled changes. Key presses sent to that window go to
 * filterKey(), and a true from it stops them there.
 */
#include "app/window/attachedkeyfilter.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QQuickWindow>

AttachedKeyFilter::AttachedKeyFilter(QObject *owner, const char *shownSignal)
    : QObject(owner)
    , m_owner(owner)
{
    // A plain object to attach to has nothing to follow.
    const int shown = owner->metaObject()->indexOfSignal(shownSignal);
    if (shown >= 0)
        connect(owner, owner->metaObject()->method(shown), this,
                staticMetaObject.method(staticMetaObject.indexOfSlot("update()")));
}

void AttachedKeyFilter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    update();
    Q_EMIT enabledChanged();
}

void AttachedKeyFilter::update()
{
    QQuickWindow *window = m_enabled ? shownWindow() : nullptr;
    if (window == m_window)
        return;
    // Null also once the window was destroyed, so no dead window is asked to drop the filter.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool AttachedKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    return event->type() == QEvent::KeyPress && watched == m_window && filterKey(*static_cast<QKeyEvent *>(event));
}
