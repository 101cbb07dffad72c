/*
 * Decides which hours of a day column have their blocks built: following() turns a viewport into
 * whole-hour bounds, and covers() and meets() test a viewport or a block against those bounds.
 */
#include "app/calendar/calendarblockwindow.h"

#include "app/calendar/calendardaycontroller.h"

#include <algorithm>
#include <cmath>

CalendarBlockWindow::CalendarBlockWindow(double top, double bottom)
    : m_top(top)
    , m_bottom(bottom)
{
}

CalendarBlockWindow CalendarBlockWindow::following(double viewportTop, double viewportHeight, double margin) const
{
    constexpr double hour = CalendarDayController::hourHeight;
    constexpr double day = CalendarDayController::dayHeight;
    if (viewportHeight <= 0)
        return none();
    const double viewportBottom = viewportTop + viewportHeight;
    const bool holdsTop = m_top <= 0 ? viewportTop >= m_top : viewportTop >= m_top + hour;
    const bool holdsBottom = m_bottom >= day ? viewportBottom <= m_bottom : viewportBottom <= m_bottom - hour;
    if (holdsTop && holdsBottom)
        return *this;
    // With a margin of 2, a viewport from 8.5 to 14.2 hours gives a window from 6 to 17, which
    // then holds until the viewport starts before 7 or ends after 16.
    return { std::clamp((std::floor(viewportTop / hour) - margin) * hour, 0.0, day),
             std::clamp((std::ceil(viewportBottom / hour) + margin) * hour, 0.0, day) };
}

bool CalendarBlockWindow::covers(double y, double height) const
{
    return height > 0 && y >= m_top && y + height <= m_bottom;
}

bool CalendarBlockWindow::meets(double y, double height) const
{
    return y < m_bottom && y + height > m_top;
}
