/*
 * Answers hit tests over a flat list of pinch targets by scanning it front to back. The date
 * lookups first filter the list through dated(), so a month grid mark lying over the same point
 * cannot be taken for a day. When nothing matches, the result is empty and the caller picks the
 * fallback.
 */
#include "app/calendar/calendarpinchanchors.h"

#include <QLineF>
#include <limits>

namespace {
bool spansX(const QRectF &frame, double x)
{
    // With frames at 0 to 100 and 100 to 200, x = 100 belongs to the second alone, so neighbours
    // never both claim a shared edge.
    return frame.left() <= x && x < frame.right();
}

bool holds(const QRectF &frame, QPointF point)
{
    return spansX(frame, point.x()) && frame.top() <= point.y() && point.y() < frame.bottom();
}
} // namespace

QList<CalendarPinchAnchors::Dated> CalendarPinchAnchors::dated() const
{
    QList<Dated> result;
    for (const CalendarPinchTarget &target : targets) {
        if (target.kind == CalendarPinchTarget::Kind::Date)
            result.append({ target.date, target.frame });
    }
    return result;
}

std::optional<QDateTime> CalendarPinchAnchors::dateAt(QPointF point) const
{
    for (const Dated &entry : dated()) {
        if (holds(entry.frame, point))
            return entry.date;
    }
    return std::nullopt;
}

std::optional<QDateTime> CalendarPinchAnchors::nearestDate(QPointF point) const
{
    std::optional<QDateTime> nearest;
    // Starting at infinity lets the first date in at any finite distance; without dates the result
    // stays empty.
    double best = std::numeric_limits<double>::infinity();
    for (const Dated &entry : dated()) {
        const double distance = QLineF(point, entry.frame.center()).length();
        if (distance < best) {
            best = distance;
            nearest = entry.date;
        }
    }
    return nearest;
}

std::optional<QDateTime> CalendarPinchAnchors::dateNearX(double x) const
{
    for (const Dated &entry : dated()) {
        if (spansX(entry.frame, x))
            return entry.date;
    }
    return std::nullopt;
}

std::optional<QRectF> CalendarPinchAnchors::monthGrid() const
{
    for (const CalendarPinchTarget &target : targets) {
        if (target.kind == CalendarPinchTarget::Kind::MonthGrid)
            return target.frame;
    }
    return std::nullopt;
}
