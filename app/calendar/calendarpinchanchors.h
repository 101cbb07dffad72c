#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <optional>

// Something a pinch can land on, with its frame in the content area's coordinates: a day (or a
// month's first day) or the month grid as a whole.
struct CalendarPinchTarget {
    enum class Kind { Date, MonthGrid };
    Kind kind = Kind::Date;
    QDateTime date;
    QRectF frame;

    friend bool operator==(const CalendarPinchTarget &, const CalendarPinchTarget &) = default;
};

// The pinch targets the shown mode view reported last, in the order of its items, and what lies
// under a point. Frames are half-open: the right and bottom edges lie outside.
class CalendarPinchAnchors {
public:
    // The name of the coordinate space of the frames: the content area, origin top-left.
    static constexpr QStringView space = u"quorvale.calendar.pinch";

    struct Dated {
        QDateTime date;
        QRectF frame;
    };

    QList<CalendarPinchTarget> targets;

    [[nodiscard]] QList<Dated> dated() const;
    [[nodiscard]] std::optional<QDateTime> dateAt(QPointF point) const;
    // The date whose frame's centre is nearest; the earlier one on a tie.
    [[nodiscard]] std::optional<QDateTime> nearestDate(QPointF point) const;
    // The first date whose frame spans x, whatever the height.
    [[nodiscard]] std::optional<QDateTime> dateNearX(double x) const;
    [[nodiscard]] std::optional<QRectF> monthGrid() const;
};
