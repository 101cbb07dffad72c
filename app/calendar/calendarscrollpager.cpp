/*
 * Filters the wheel events of the window the item sits in and feeds those over the item to
 * m_paging, whose decisions come back as the page, pinch and scrollMonth signals. A true result
 * from the filter stops the event there, and false lets the window deliver it as usual. The filter
 * follows the item from window to window through itemChange, while pinches come in by the
 * invokable methods.
 */
#include "app/calendar/calendarscrollpager.h"

#include <QQuickWindow>
#include <QWheelEvent>

namespace {
// Qt counts a wheel notch as 120 eighths of a degree.
constexpr double eighthsPerNotch = 120;
} // namespace

CalendarScrollPager::CalendarScrollPager(QQuickItem *parent)
    : QQuickItem(parent)
    , m_paging({ [this](int direction) { Q_EMIT page(direction); },
                 [this](bool zoomIn, QPointF at) { Q_EMIT pinch(zoomIn, at); },
                 [this](double delta) { Q_EMIT scrollMonth(delta); } })
{
    // Clicks pass to the items around it; wheel events need no acceptance here, as they are caught
    // at the window.
    setAcceptedMouseButtons(Qt::NoButton);
}

CalendarScrollPager::~CalendarScrollPager()
{
    // The window may outlive this item, so the filter comes off while the members still exist.
    watch(nullptr);
}

void CalendarScrollPager::setMode(CalendarMode mode)
{
    if (mode == m_paging.mode())
        return;
    m_paging.setMode(mode);
    Q_EMIT modeChanged();
}

void CalendarScrollPager::pinchBegan(QPointF at)
{
    m_paging.pinchBegan(at);
}

void CalendarScrollPager::pinchScaled(double scale)
{
    m_paging.pinchScaled(scale);
}

void CalendarScrollPager::pinchEnded()
{
    m_paging.pinchEnded();
}

void CalendarScrollPager::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The window is null when the item leaves its scene, which only removes the old filter.
    if (change == ItemSceneChange)
        watch(value.window);
    QQuickItem::itemChange(change, value);
}

void CalendarScrollPager::watch(QQuickWindow *window)
{
    // The old window is released first, so moving between windows never leaves two of them feeding
    // m_paging.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool CalendarScrollPager::isShownAt(QPointF scenePosition) const
{
    for (const QQuickItem *item = this; item; item = item->parentItem()) {
        if (!item->isVisible())
            return false;
    }
    // The event's position is in scene coordinates and has to be mapped to this item before the
    // bounds test.
    return contains(mapFromScene(scenePosition));
}

bool CalendarScrollPager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Wheel)
        return handleWheel(*static_cast<QWheelEvent *>(event));
    return QQuickItem::eventFilter(watched, event);
}

bool CalendarScrollPager::handleWheel(const QWheelEvent &event)
{
    if (!isShownAt(event.position()))
        return false;
    const QPoint angle = event.angleDelta();
    if (event.modifiers() & Qt::ControlModifier) {
        // An angle of 120 is one notch and 30 from a finer wheel a quarter. The event is used up
        // even when no zoom step results, so a Ctrl turn never scrolls the view below as well.
        m_paging.zoomWheel(angle.y() / eighthsPerNotch, mapFromScene(event.position()));
        return true;
    }
    const QPoint pixels = event.pixelDelta();
    const bool precise = !pixels.isNull();
    // Pixel deltas are used as they are; without them an angle of -240 becomes -2 notches, which
    // wheel() scales to a distance because precise is false.
    const double dx = precise ? pixels.x() : angle.x() / eighthsPerNotch;
    const double dy = precise ? pixels.y() : angle.y() / eighthsPerNotch;
    switch (event.phase()) {
    case Qt::NoScrollPhase:
        return m_paging.wheel(dx, dy, precise);
    case Qt::ScrollBegin:
        return m_paging.gesture(CalendarScrollPaging::Phase::Began, false, dx, dy);
    case Qt::ScrollUpdate:
        return m_paging.gesture(CalendarScrollPaging::Phase::Changed, false, dx, dy);
    // Momentum goes in as Changed with its own flag, so it can carry on a scroll without adding to
    // the gesture's distance.
    case Qt::ScrollMomentum:
        return m_paging.gesture(CalendarScrollPaging::Phase::Changed, true, dx, dy);
    case Qt::ScrollEnd:
        return m_paging.gesture(CalendarScrollPaging::Phase::Ended, false, dx, dy);
    }
    return false;
}
