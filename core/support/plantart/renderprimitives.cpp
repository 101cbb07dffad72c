/*
 * Shared colours and shapes for the plant drawings. The shape functions build closed paths from a
 * few quadratic curves, placing points along a direction and its perpendicular so that one formula
 * serves every angle. Only the trunk paints by itself, in two tones; the others return a path for
 * the caller to fill.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

using namespace PlantGeometry;

const RGB &PlantArtRenderer::soilTop()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and other static objects may use it during their own start-up.
    static const RGB color(u"9C6B3F");
    return color;
}

const RGB &PlantArtRenderer::soilBottom()
{
    static const RGB color(u"7A5232");
    return color;
}

const RGB &PlantArtRenderer::gold()
{
    static const RGB color(u"D4AF37");
    return color;
}

const RGB &PlantArtRenderer::ink()
{
    static const RGB color(u"3A2E2E");
    return color;
}

QPainterPath PlantArtRenderer::lens(QPointF a, QPointF b, double k)
{
    const QPointF m = midpoint(a, b);
    const QPointF u = unit(b - a);
    // A quadratic curve passes halfway between its control point and the middle of its chord, so
    // each side bulges by k / 2: k = 4 gives a lens 4 wide. If a and b coincide, the vector is
    // zero and the shape shrinks to a point.
    const QPointF side = perpendicular(u) * k;
    QPainterPath path = PlantPath::create();
    path.moveTo(a);
    path.quadTo(m + side, b);
    path.quadTo(m - side, a);
    path.closeSubpath();
    return path;
}

void PlantArtRenderer::trunk(PlantCanvas &canvas, QPointF base, QPointF top, double baseW, double topW,
                             const RGB &color)
{
    const double bx = base.x();
    const double by = base.y();
    const double tx = top.x();
    const double ty = top.y();
    const double half = baseW / 2.0;
    const double mid = (by + ty) / 2.0;
    QPainterPath outline = PlantPath::create();
    // The foot flares out by 0.22 of baseW on each side. With baseW 10 and base x 50 it spans 42.8
    // to 57.2, narrowing to 45 to 55 at 5.5 above the base; y grows downwards.
    outline.moveTo(bx - half - 0.22 * baseW, by);
    outline.quadTo(bx - half, by - 0.12 * baseW, bx - half, by - 0.55 * baseW);
    outline.quadTo(bx - half - 1.0, mid, tx - topW / 2.0, ty);
    outline.quadTo(tx, ty - 0.4 * topW, tx + topW / 2.0, ty);
    outline.quadTo(bx + half + 1.0, mid, bx + half, by - 0.55 * baseW);
    outline.quadTo(bx + half, by - 0.12 * baseW, bx + half + 0.22 * baseW, by);
    outline.closeSubpath();

    canvas.fill(outline, color.darkened(0.9));
    const CanvasLayer barkLight(canvas, outline);
    // The lighter copy is shifted left over the dark fill, leaving a dark strip along the right
    // edge, and the clip cuts off what would stick out on the left. The shift is at least 1.2, so
    // thin trunks keep a strip too: topW 2 gives 1.2, topW 5 gives 2.
    canvas.fill(outline.translated(-std::max(1.2, 0.4 * topW), 0.0), color.lightened(0.14));
}

QPainterPath PlantArtRenderer::petalPath(QPointF base, double angle, double length, double halfWidth, double tip)
{
    const QPointF d = direction(angle);
    const QPointF n = perpendicular(d);
    // Maps fractions to a point: along counts in lengths from the base, across in half widths to
    // either side.
    const auto p = [&](double along, double across) { return base + along * length * d + across * halfWidth * n; };
    QPainterPath path = PlantPath::create();
    path.moveTo(p(0.05, 0.18));
    path.quadTo(p(0.15, 1.04), p(0.5, 1.0));
    // Here tip sets the width near the end: with length 10, halfWidth 4 and tip 0.5, the petal is
    // 2 to each side at 9 along. The second half mirrors the first with negative across values.
    path.quadTo(p(0.74, 0.98), p(0.9, tip));
    path.quadTo(p(1.0, 0.62 * tip), p(1.0, 0.0));
    path.quadTo(p(1.0, -0.62 * tip), p(0.9, -tip));
    path.quadTo(p(0.74, -0.98), p(0.5, -1.0));
    path.quadTo(p(0.15, -1.04), p(0.05, -0.18));
    path.closeSubpath();
    return path;
}

QPainterPath PlantArtRenderer::rayPetalPath(QPointF center, double angle, double inner, double length, double halfWidth)
{
    const QPointF d = direction(angle);
    const QPointF n = perpendicular(d) * halfWidth;
    const QPointF start = center + inner * d;
    // The full halfWidth is reached at 0.55 of the length: with inner 10 and length 20 the petal
    // starts at 10, is at full width at 21 and ends at 30.
    const QPointF middle = center + (inner + 0.55 * length) * d;
    const QPointF tip = center + (inner + length) * d;
    QPainterPath path = PlantPath::create();
    path.moveTo(start + 0.5 * n);
    path.quadTo(start + 1.08 * n, middle + n);
    path.quadTo(tip + 0.6 * n, tip);
    path.quadTo(tip - 0.6 * n, middle - n);
    path.quadTo(start - 1.08 * n, start - 0.5 * n);
    path.closeSubpath();
    return path;
}
