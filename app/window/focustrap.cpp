#include "app/window/focustrap.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

FocusTrap::FocusTrap(QObject *popup)
    : AttachedKeyFilter(popup, "openedChanged()")
{
}

QQuickItem *FocusTrap::scope() const
{
    const auto *content = owner()->property("contentItem").value<QQuickItem *>();
    return content ? content->parentItem() : nullptr;
}

QQuickWindow *FocusTrap::shownWindow() const
{
    QQuickItem *item = scope();
    return owner()->property("opened").toBool() && item ? item->window() : nullptr;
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

bool FocusTrap::filterKey(const QKeyEvent &key)
{
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    // Ctrl+Tab and Alt+Tab belong to the views and the desktop.
    if (!tab || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QQuickItem *item = scope();
    if (!item)
        return false;
    QQuickItem *from = window()->activeFocusItem();
    if (!from)
        from = item;
    // A menu or popover opened from the sheet keeps its own keys.
    const QQuickItem *overlay = item->parentItem();
    if (!item->isAncestorOf(from) && from != item && overlay && overlay->isAncestorOf(from))
        return false;
    const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
    // Where the focus goes by itself inside the sheet, the sheet's own key handling decides.
    if (QQuickItem *next = from->nextItemInFocusChain(forward); next && item->isAncestorOf(next))
        return false;
    if (QQuickItem *next = nextInside(*item, from, forward))
        next->forceActiveFocus(Qt::TabFocusReason);
    return true;
}
