/*
 * Builds the mark as filled outlines, turning its lines into shapes first so that one brush can
 * paint it all. The box, tick, stem and leaves are gathered in a single path.
 */
#include "core/support/theme/leaftickshape.h"

#include <QPainterPathStroker>
#include <QtMath>
#include <algorithm>

namespace {
QPainterPath strokeOutline(const QPainterPath &centreLine, qreal width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(join);
    stroker.setMiterLimit(10);
    return stroker.createStroke(centreLine);
}
} // namespace

QPainterPath LeafTickShape::lens(QPointF p1, QPointF p2, qreal bulge)
{
    const QPointF middle = (p1 + p2) / 2;
    const qreal dx = p2.x() - p1.x();
    const qreal dy = p2.y() - p1.y();
    // The lower limit avoids a division by zero when both points coincide; the leaf then shrinks
    // to that point.
    const qreal length = std::max(qSqrt(dx * dx + dy * dy), 0.001);
    // The two control points lie on opposite sides of the chord, each at the distance bulge from
    // its middle.
    const QPointF c1(middle.x() - dy / length * bulge, middle.y() + dx / length * bulge);
    const QPointF c2(middle.x() + dy / length * bulge, middle.y() - dx / length * bulge);

    QPainterPath leaf(p1);
    leaf.quadTo(c1, p2);
    leaf.quadTo(c2, p1);
    leaf.closeSubpath();
    return leaf;
}

QPainterPath LeafTickShape::path(const QRectF &rect)
{
    const qreal side = std::min(rect.width(), rect.height());
    const auto at = [&rect](qreal a, qreal b) {
        return QPointF(rect.x() + a * rect.width(), rect.y() + b * rect.height());
    };

    QPainterPath shape;
    // Parts overlap, such as the stem's foot and the box's edge; the odd-even rule would cut holes
    // there.
    shape.setFillRule(Qt::WindingFill);

    QPainterPath box;
    box.addRoundedRect(QRectF(at(0.28, 0.36), QSizeF(0.44 * side, 0.44 * side)), 0.10 * side, 0.10 * side);
    shape.addPath(strokeOutline(box, 0.07 * side, Qt::RoundCap, Qt::RoundJoin));

    QPainterPath tick(at(0.38, 0.57));
    tick.lineTo(at(0.47, 0.66));
    tick.lineTo(at(0.62, 0.48));
    shape.addPath(strokeOutline(tick, 0.075 * side, Qt::RoundCap, Qt::RoundJoin));

    QPainterPath stem(at(0.50, 0.36));
    stem.quadTo(at(0.50, 0.30), at(0.50, 0.24));
    shape.addPath(strokeOutline(stem, 0.04 * side, Qt::RoundCap, Qt::MiterJoin));

    // The leaves start at 0.245, just below the stem's end at 0.24, so they join without a gap.
    shape.addPath(lens(at(0.50, 0.245), at(0.37, 0.15), 0.05 * side));
    shape.addPath(lens(at(0.50, 0.245), at(0.63, 0.15), 0.05 * side));
    return shape;
}
