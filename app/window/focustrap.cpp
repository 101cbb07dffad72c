#include "app/window/focustrap.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

FocusTrap::FocusTrap(QObject *popup)
    : QObject(popup)
    , m_popup(popup)
{
    // Any popup has "opened"; a plain object to attach to has nothing to keep.
    if (popup->metaObject()->indexOfSignal("openedChanged()") >= 0)
        connect(popup, SIGNAL(openedChanged()), this, SLOT(update()));
}

void FocusTrap::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    update();
    Q_EMIT enabledChanged();
}

QQuickItem *FocusTrap::scope() const
{
    const auto *content = m_popup->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

void FocusTrap::update()
{
    QQuickItem *item = scope();
    QQuickWindow *window = m_enabled && m_popup->property("opened").toBool() && item ? item->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

QQuickItem *FocusTrap::nextInside(const QQuickItem &scope, QQuickItem *from, bool forward)
{
    // The chain runs through the whole window and comes back round; the bound only guards
    // against a chain that never does.
    constexpr int longestChain = 100000;
    QQuickItem *item = from;
    for (int step = 0; item && step < longestChain; ++step) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            break;
        if (scope.isAncestorOf(item))
            return item;
    }
    return from && scope.isAncestorOf(from) ? from : nullptr;
}

bool FocusTrap::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || watched != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    // Ctrl+Tab and Alt+Tab belong to the views and the desktop.
    if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QQuickItem *item = scope();
    if (!item)
        return false;
    QQuickItem *from = m_window->activeFocusItem();
    if (!from)
        from = item;
    // A menu or popover opened from the sheet keeps its own keys.
    const QQuickItem *overlay = item->parentItem();
    if (!item->isAncestorOf(from) && from != item && overlay && overlay->isAncestorOf(from))
        return false;
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    // Where the focus goes by itself inside the sheet, the sheet's own key handling decides.
    if (QQuickItem *next = from->nextItemInFocusChain(forward); next && item->isAncestorOf(next))
        return false;
    if (QQuickItem *next = nextInside(*item, from, forward))
        next->forceActiveFocus(Qt::TabFocusReason);
    return true;
}
