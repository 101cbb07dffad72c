#include "app/window/accessiblenoticeitem.h"

AccessibleNoticeItem::AccessibleNoticeItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setSize({ 1, 1 });
    setVisible(false);
}

void AccessibleNoticeItem::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    // The reader is told of the notice as it shows, and reads its name then: the name first. A
    // notice shown already shows again, so its new text is said too.
    Q_EMIT textChanged();
    if (isVisible())
        setVisible(false);
    updateShown();
}

void AccessibleNoticeItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window && m_declaredIn.isNull()) {
        // Not while the item is being placed.
        QMetaObject::invokeMethod(this, &AccessibleNoticeItem::leavePopup, Qt::QueuedConnection);
    }
}

void AccessibleNoticeItem::leavePopup()
{
    if (!m_declaredIn.isNull())
        return;
    QQuickItem *popup = parentItem();
    while (popup && !popup->inherits("QQuickPopupItem"))
        popup = popup->parentItem();
    if (popup == nullptr || popup->parentItem() == nullptr)
        return;
    m_declaredIn = parentItem();
    connect(m_declaredIn, &QQuickItem::visibleChanged, this, &AccessibleNoticeItem::updateShown);
    setParentItem(popup->parentItem());
    updateShown();
}

void AccessibleNoticeItem::updateShown()
{
    setVisible(!m_text.isEmpty() && (m_declaredIn.isNull() || m_declaredIn->isVisible()));
}
