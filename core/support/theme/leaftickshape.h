#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// The product mark's outline: a rounded box with a tick in it and a sprout of two leaves on
// top, as one path to fill with the non-zero rule. Positions follow the rectangle's width and
// height, sizes its shorter side, so the box stays square in any rectangle.
namespace LeafTickShape {
[[nodiscard]] QPainterPath path(const QRectF &rect);
// A closed leaf from p1 to p2 whose two sides bulge at most bulge / 2 from the chord.
[[nodiscard]] QPainterPath lens(QPointF p1, QPointF p2, qreal bulge);
} // namespace LeafTickShape
