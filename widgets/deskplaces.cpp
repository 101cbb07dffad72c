/*
 * Finds a position for a widget among rectangles already taken, both for a new widget and for one
 * that changes size. Candidate places are built from the edges of the area and of the taken
 * rectangles; when none is free, the result may overlap others. QRect::right() and bottom() give
 * the last pixel inside, so 1 is added where the edge itself is meant.
 */
#include "widgets/deskplaces.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {
// Space kept to the area's edges, and between widgets.
constexpr int margin = 24;
constexpr int gap = margin / 2;

bool isFree(const QRect &place, const QList<QRect> &taken, int spacing)
{
    // With a spacing of 12, a place that leaves exactly 12 pixels to the other is free; with 0 the
    // two may touch.
    return std::none_of(taken.cbegin(), taken.cend(), [&](const QRect &other) {
        return other.adjusted(-spacing, -spacing, spacing, spacing).intersects(place);
    });
}

qint64 distance(QPoint from, QPoint to)
{
    // The squared distance is enough for comparing, and 64 bits hold the squares where int could
    // overflow.
    const qint64 dx = to.x() - from.x();
    const qint64 dy = to.y() - from.y();
    return dx * dx + dy * dy;
}

// The nearest of the places that lie in the area and leave every taken rectangle that far apart.
std::optional<QPoint> nearestFree(const QList<QPoint> &places, QSize size, const QRect &area, const QList<QRect> &taken,
                                  int spacing, QPoint from)
{
    std::optional<QPoint> nearest;
    for (QPoint place : places) {
        const QRect rect(place, size);
        if (area.contains(rect) && isFree(rect, taken, spacing)
            && (!nearest || distance(from, place) < distance(from, *nearest)))
            nearest = place;
    }
    return nearest;
}
} // namespace

QPoint DeskPlaces::freePosition(const QRect &area, const QList<QRect> &taken, QSize size)
{
    const QRect inner = area.adjusted(margin, margin, -margin, -margin);
    // A free place lies at the area's edge or just beside a taken one.
    QList<int> columns { inner.right() + 1 - size.width() };
    QList<int> rows { inner.top() };
    for (const QRect &other : taken) {
        columns.append(other.left() - gap - size.width());
        rows.append(other.bottom() + 1 + gap);
    }
    // The rightmost column is filled first, from the top down: in an area of 1000 x 800 at the
    // origin, a 200 x 100 widget goes to (776, 24) and the next to (776, 136).
    std::sort(columns.begin(), columns.end(), std::greater<>());
    std::sort(rows.begin(), rows.end());
    for (int x : columns) {
        for (int y : rows) {
            const QRect place(QPoint(x, y), size);
            if (inner.contains(place) && isFree(place, taken, gap))
                return place.topLeft();
        }
    }
    // Nothing is free, so widgets are stacked in steps: with 3 taken the offset is 72 to the left
    // and down, and with 10 it is 0 again.
    const int offset = margin * int(taken.size() % 10);
    return { std::max(area.left(), inner.right() + 1 - size.width() - offset),
             std::min(inner.top() + offset, std::max(area.top(), area.bottom() + 1 - size.height())) };
}

QPoint DeskPlaces::resizedPosition(const QRect &area, const QList<QRect> &taken, const QRect &current, QSize size)
{
    // taken must not hold the widget's own rectangle, as each corner place overlaps it. For a
    // widget from x 500 to 699 that grows to a width of 400, right is 300, which keeps the right
    // edge where it was.
    const QPoint from = current.topLeft();
    const int left = current.left();
    const int right = current.right() + 1 - size.width();
    const int top = current.top();
    const int bottom = current.bottom() + 1 - size.height();
    // Growing from one of its corners, the widget covers only what lay around it.
    if (const auto corner = nearestFree({ { left, top }, { right, top }, { left, bottom }, { right, bottom } }, size,
                                        area, taken, 0, from))
        return *corner;

    const QRect inner = area.adjusted(margin, margin, -margin, -margin);
    QList<int> columns { left, right, inner.left(), inner.right() + 1 - size.width() };
    QList<int> rows { top, bottom, inner.top(), inner.bottom() + 1 - size.height() };
    for (const QRect &other : taken) {
        columns << other.left() - gap - size.width() << other.right() + 1 + gap;
        rows << other.top() - gap - size.height() << other.bottom() + 1 + gap;
    }
    QList<QPoint> places;
    for (int x : std::as_const(columns)) {
        for (int y : std::as_const(rows))
            places.append({ x, y });
    }
    if (const auto beside = nearestFree(places, size, inner, taken, gap, from))
        return *beside;

    // The inner max keeps the upper bound of clamp from falling below the lower one when the
    // widget is larger than the area.
    return { std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - size.width())),
             std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - size.height())) };
}
