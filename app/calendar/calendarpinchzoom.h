#pragma once

#include "app/calendar/calendarpinchanchors.h"
#include "core/models/calendarmode.h"

#include <QDateTime>
#include <QPointF>
#include <functional>
#include <optional>

// How a pinch over the calendar moves between modes: in from the year to a month, to a week, to
// a day; out the other way; the agenda in to a day and out to the month. The new anchor is what
// lies under the fingers. Dates are read in Calendar::current().
namespace CalendarPinchZoom {
// A mode change asked for by a pinch or a picked month.
struct Zoom {
    CalendarMode mode;
    QDateTime anchor;
    bool zoomingIn;

    friend bool operator==(const Zoom &, const Zoom &) = default;
};

// Where the month grid stands, as its scroller says.
struct MonthGridPosition {
    double offset = 0;
    // The first day of a week row.
    std::function<QDateTime(int row)> weekStart;
    // The first moment of the month in the middle of the grid.
    QDateTime centerMonth;
    bool showWeekNumbers = false;
};

// The mode and anchor a pinch at the point leads to, or none where it leads nowhere.
[[nodiscard]] std::optional<Zoom> handlePinch(bool zoomIn, QPointF point, CalendarMode mode, const QDateTime &anchor,
                                              const CalendarPinchAnchors &anchors, const MonthGridPosition &grid,
                                              const QDateTime &now);
// Today within the current month, the month's first day otherwise.
[[nodiscard]] QDateTime dayInside(const QDateTime &month, const QDateTime &now);
// The day of the month grid under the point, or none without a known grid.
[[nodiscard]] std::optional<QDateTime> monthDay(QPointF point, const CalendarPinchAnchors &anchors,
                                                const MonthGridPosition &grid);
} // namespace CalendarPinchZoom
