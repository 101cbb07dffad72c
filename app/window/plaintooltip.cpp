/*
 * Reduces three inputs, the requested visibility, presses on the explained item and the end of QML
 * construction, to the `visible` property of one popup. Each input ends in showOrHide(), which
 * does nothing until componentComplete() has run, so properties assigned during construction only
 * store their values. The popup is made at most once successfully, and later calls just switch it.
 */
#include "app/window/plaintooltip.h"

#include "platform/log.h"

#include <QEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace {
constexpr QStringView plainToolTipPopupQml = u"qrc:/qt/qml/Quorvale/qml/Components/PlainToolTipPopup.qml";
}

PlainToolTip::PlainToolTip(QObject *parent)
    : QObject(parent)
{
}

PlainToolTip::~PlainToolTip() = default;

void PlainToolTip::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    // Ends the dismissal with the hover it belonged to; otherwise one press would keep the tooltip
    // away for good.
    if (!visible)
        m_dismissed = false;
    Q_EMIT visibleChanged();
    showOrHide();
}

void PlainToolTip::setDelay(int delay)
{
    if (m_delay == delay)
        return;
    m_delay = delay;
    Q_EMIT delayChanged();
}

void PlainToolTip::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void PlainToolTip::componentComplete()
{
    m_complete = true;
    if (QQuickItem *item = explainedItem())
        item->installEventFilter(this);
    showOrHide();
}

bool PlainToolTip::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first press while the tooltip is asked for counts. The press itself goes on to the
    // item, since the base filter doesn't consume it.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) && m_visible
        && !m_dismissed) {
        m_dismissed = true;
        showOrHide();
    }
    return QObject::eventFilter(watched, event);
}

QQuickItem *PlainToolTip::explainedItem() const
{
    for (QObject *ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(ancestor))
            return item;
        // A tooltip declared directly in a window has no item above it, so the window's content
        // item stands in.
        if (auto *window = qobject_cast<QQuickWindow *>(ancestor))
            return window->contentItem();
    }
    return nullptr;
}

void PlainToolTip::showOrHide()
{
    if (!m_complete)
        return;
    const bool shown = m_visible && !m_dismissed;
    if (!m_popup && shown) {
        // A popup opens only in a window: a tooltip asked to show before its item is in one
        // waits for it.
        QQuickItem *item = explainedItem();
        // Showing and hiding repeatedly during the wait adds no second connection. The call that
        // ends the wait judges the state afresh, so a tooltip hidden by then makes no popup.
        if (item && !item->window()) {
            connect(item, &QQuickItem::windowChanged, this, &PlainToolTip::showOrHide,
                    Qt::ConnectionType(Qt::UniqueConnection | Qt::SingleShotConnection));
            return;
        }
        // On failure this stays null, and the next showing tries again.
        m_popup = makePopup();
    }
    // Shown only once it is complete, so that the first time too it waits for the delay.
    if (m_popup)
        m_popup->setProperty("visible", shown);
}

QObject *PlainToolTip::makePopup()
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine, QUrl(plainToolTipPopupQml.toString()));
    QObject *popup = component.createWithInitialProperties(
        { { u"tip"_s, QVariant::fromValue(this) }, { u"parent"_s, QVariant::fromValue(explainedItem()) } },
        qmlContext(this));
    if (!popup) {
        qCWarning(lcApp).noquote() << "Could not make a tooltip:" << component.errorString();
        return nullptr;
    }
    // The `parent` property above places the popup at the item; this QObject parent gives it an
    // owner, so it is deleted with the tooltip.
    popup->setParent(this);
    return popup;
}
