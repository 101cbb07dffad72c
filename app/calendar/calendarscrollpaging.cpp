/*
 * Turns raw movement into steps by adding it up until a threshold is passed, with separate tallies
 * for trackpad gestures, wheel turns, pinches and Ctrl zooming. A gesture first locks to an axis,
 * which holds until the next Began or a mode change: sideways it pages at most once, while
 * vertically it scrolls the month grid or, in other modes, is passed on. The Actions callbacks are
 * called unchecked, so all three must be set.
 */
#include "app/calendar/calendarscrollpaging.h"

#include <cmath>

CalendarScrollPaging::CalendarScrollPaging(Actions actions)
    : m_actions(std::move(actions))
{
}

void CalendarScrollPaging::setMode(CalendarMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    resetScrolling();
    m_wheelAccumulator = 0;
}

void CalendarScrollPaging::resetScrolling()
{
    m_axis = Axis::Undecided;
    m_accumulatedX = 0;
    m_accumulatedY = 0;
    m_pagedThisGesture = false;
    m_streamedToScroller = false;
}

bool CalendarScrollPaging::pageOnce()
{
    // After the page turn the rest of the swipe is swallowed, so a long one does not run through
    // several periods.
    if (m_pagedThisGesture)
        return true;
    if (std::abs(m_accumulatedX) >= pageDistance) {
        // Movement to the left is negative: a total of -95 passes 90 and asks for the next period.
        m_actions.page(m_accumulatedX < 0 ? 1 : -1);
        m_pagedThisGesture = true;
    }
    return true;
}

bool CalendarScrollPaging::gesture(Phase phase, bool momentum, double dx, double dy)
{
    const bool month = m_mode == CalendarMode::Month;
    if (phase == Phase::Began)
        resetScrolling();
    if (momentum) {
        if (month) {
            // Momentum scrolls only if the fingers were already scrolling the grid. After a mode
            // change the flag is clear, so leftover momentum is swallowed in month mode.
            if (m_axis != Axis::Horizontal && m_streamedToScroller)
                m_actions.scrollMonth(dy);
            return true;
        }
        return m_axis == Axis::Horizontal;
    }
    m_accumulatedX += dx;
    m_accumulatedY += dy;
    if (m_axis == Axis::Undecided) {
        // A total of (2, 3) stays undecided; (3, 5) locks vertical, and the grid then scrolls by
        // the whole 5. A tie also counts as vertical.
        if (std::max(std::abs(m_accumulatedX), std::abs(m_accumulatedY)) < axisLockDistance)
            return month;
        m_axis = std::abs(m_accumulatedX) > std::abs(m_accumulatedY) ? Axis::Horizontal : Axis::Vertical;
    }
    if (m_axis == Axis::Vertical) {
        if (!month)
            return false;
        if (m_streamedToScroller) {
            m_actions.scrollMonth(dy);
        } else {
            // The movement made before the lock is not lost.
            m_streamedToScroller = true;
            m_actions.scrollMonth(m_accumulatedY);
        }
        return true;
    }
    return pageOnce();
}

bool CalendarScrollPaging::wheel(double dx, double dy, bool precise)
{
    if (!precise) {
        dx *= lineHeight;
        dy *= lineHeight;
    }
    const bool sideways = std::abs(dx) > std::abs(dy);
    if (m_mode == CalendarMode::Month && !sideways) {
        m_actions.scrollMonth(dy);
        return true;
    }
    if (!sideways)
        return false;
    m_wheelAccumulator += dx;
    // Three sideways notches make 72 and do nothing; the fourth makes 96 and turns one page, and
    // the 6 left over are dropped. Turning back cancels what was gathered.
    if (std::abs(m_wheelAccumulator) >= pageDistance) {
        m_actions.page(m_wheelAccumulator < 0 ? 1 : -1);
        m_wheelAccumulator = 0;
    }
    return true;
}

void CalendarScrollPaging::pinchBegan(QPointF at)
{
    m_pinchActive = true;
    m_scaleAtLastStep = 1;
    m_pinchLocation = at;
}

void CalendarScrollPaging::pinchScaled(double scale)
{
    if (!m_pinchActive || scale <= 0)
        return;
    // The scale counts from the start of the pinch, so it is measured against the last step: after
    // a step at 1.18, 1.3 is only 1.10 times further, while 1.4 is 1.19 and steps again. One call
    // makes one step at most, even on a jump from 1 to 2.
    const double step = scale / m_scaleAtLastStep;
    if (step >= zoomInScale) {
        m_scaleAtLastStep = scale;
        m_actions.pinch(true, m_pinchLocation);
    } else if (step <= zoomOutScale) {
        m_scaleAtLastStep = scale;
        m_actions.pinch(false, m_pinchLocation);
    }
}

void CalendarScrollPaging::pinchEnded()
{
    m_pinchActive = false;
}

void CalendarScrollPaging::zoomWheel(double notches, QPointF at)
{
    // Powers make turns add up and cancel: one notch gives 1.2 and zooms in, one back gives 0.83
    // and zooms out, and two half notches equal a whole one.
    m_wheelZoomScale *= std::pow(notchScale, notches);
    if (m_wheelZoomScale >= zoomInScale || m_wheelZoomScale <= zoomOutScale) {
        const bool zoomIn = m_wheelZoomScale > 1;
        m_wheelZoomScale = 1;
        m_actions.pinch(zoomIn, at);
    }
}
