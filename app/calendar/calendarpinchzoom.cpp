/*
 * Decides which mode and date a pinch leads to, from the current mode, the point and the targets
 * reported for it. handlePinch picks the new mode and asks the anchors or monthDay for the date,
 * falling back on the current anchor when the point hits nothing. It holds no state, so the caller
 * applies the returned Zoom.
 */
#include "app/calendar/calendarpinchzoom.h"

#include "app/calendar/monthgridgeometry.h"
#include "platform/calendar.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int daysPerWeek = 7;
} // namespace

// Compares year and month as calendar dates, so with today at 14 March a March month gives the
// start of the 14th, and any other month its own first day.
QDateTime CalendarPinchZoom::dayInside(const QDateTime &month, const QDateTime &now)
{
    const Calendar calendar = Calendar::current();
    const QDate day = calendar.dateOf(month);
    const QDate today = calendar.dateOf(now);
    if (day.year() == today.year() && day.month() == today.month())
        return calendar.startOfDay(today);
    return calendar.startOfMonth(month);
}

std::optional<QDateTime> CalendarPinchZoom::monthDay(QPointF point, const CalendarPinchAnchors &anchors,
                                                     const MonthGridPosition &grid)
{
    const std::optional<QRectF> frame = anchors.monthGrid();
    // The sizes are divisors further down and weekStart is called unchecked, so all of them must
    // be usable before going on.
    if (!frame || frame->height() <= 0 || frame->width() <= 0 || !grid.weekStart)
        return std::nullopt;
    // The grid's own geometry, so a pinch lands on the day drawn under the fingers.
    const double rowHeight = MonthGridGeometry::rowHeight(frame->height());
    // The offset adds what is scrolled away above the frame: with rows 100 high, top 50, offset 30
    // and y 240, 220 / 100 gives row 2. Flooring puts a point just above row 0 in row -1, where a
    // plain cast would give 0.
    const int row = int(std::floor((point.y() - frame->top() + grid.offset) / rowHeight));
    const QDateTime weekStart = grid.weekStart(row);
    const double numbers = grid.showWeekNumbers ? MonthGridGeometry::weekNumberWidth : 0;
    const double width = frame->width() - numbers;
    if (width <= 0)
        return weekStart;
    // In 700 of day width, 250 past the week numbers is column 2. A point over the numbers comes
    // out negative and clamps to 0; the right edge would give 7 and clamps to 6.
    const int column =
        std::clamp(int(std::floor((point.x() - frame->left() - numbers) / (width / daysPerWeek))), 0, daysPerWeek - 1);
    const Calendar calendar = Calendar::current();
    const QDateTime day = calendar.startOfDay(calendar.dateOf(weekStart).addDays(column));
    return day.isValid() ? day : weekStart;
}

std::optional<CalendarPinchZoom::Zoom>
CalendarPinchZoom::handlePinch(bool zoomIn, QPointF point, CalendarMode mode, const QDateTime &anchor,
                               const CalendarPinchAnchors &anchors, const MonthGridPosition &grid, const QDateTime &now)
{
    const auto in = [](CalendarMode to, const QDateTime &at) { return Zoom { to, at, true }; };
    const auto out = [](CalendarMode to, const QDateTime &at) { return Zoom { to, at, false }; };
    switch (mode) {
    case CalendarMode::Year: {
        if (!zoomIn)
            return std::nullopt;
        // The mark under the point wins, then the nearest one; the anchor's month counts only when
        // no dates were reported.
        const QDateTime month = anchors.dateAt(point).value_or(
            anchors.nearestDate(point).value_or(Calendar::current().startOfMonth(anchor)));
        return in(CalendarMode::Month, dayInside(month, now));
    }
    case CalendarMode::Month:
        if (zoomIn)
            return in(CalendarMode::Week, monthDay(point, anchors, grid).value_or(anchor));
        // The month in the middle of the grid is preferred, as the grid may be scrolled away from
        // the anchor.
        return out(CalendarMode::Year, grid.centerMonth.isValid() ? grid.centerMonth : anchor);
    case CalendarMode::Week:
        if (zoomIn)
            return in(CalendarMode::Day, anchors.dateNearX(point.x()).value_or(anchor));
        return out(CalendarMode::Month, anchor);
    case CalendarMode::Day:
        if (zoomIn)
            return std::nullopt;
        return out(CalendarMode::Week, anchor);
    case CalendarMode::Agenda:
        return zoomIn ? in(CalendarMode::Day, anchor) : out(CalendarMode::Month, anchor);
    }
    return std::nullopt;
}
