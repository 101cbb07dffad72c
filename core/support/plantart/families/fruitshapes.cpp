/*
 * Builds the outlines and shading that the fruit plants have in common. A crown starts as a few
 * tips; crownRing adds valleys between them, smoothPath rounds the corners, and crownBand cuts
 * shading strips from the same ring, so outline and shading follow one shape. Limbs and fallen
 * fruit are put together directly from curves and ellipses. Depth comes from layering: a dark
 * shape goes down first and lighter ones follow, shifted up and to the left, as if lit from there.
 */
#include "core/support/plantart/families/fruitshapes.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

void fallenCherry(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF c)
{
    // The shifts and highlight ellipses below are fixed numbers that suit this radius; changing r
    // alone does not scale them.
    const double r = 3.3;
    const QPainterPath cherry = PlantPath::circle(c, r);
    canvas.fill(cherry, palette.accent.darkened(0.78));
    canvas.fill(cherry.translated(-0.9, -0.95), palette.accent);
    canvas.fill(PlantPath::ellipseIn({ c.x() - 2.5, c.y() - 2.7, 2.8, 3 }), palette.accent.lightened(0.2));
    canvas.fill(PlantPath::ellipseIn({ c.x() - 2.2, c.y() - 2.4, 1.6, 1.8 }), FamilyPaint::white, 0.9);
}
} // namespace

QPainterPath pointedFruit(QPointF center, double w, double h)
{
    const double cx = center.x();
    const double cy = center.y();
    QPainterPath path = PlantPath::create();
    path.moveTo(cx, cy - h);
    // The control points lie almost straight above and below the side points, so the quarters join
    // nearly smoothly there, while at the top and bottom they meet at an angle and form the tips.
    path.quadTo(cx + 0.94 * w, cy - 0.7 * h, cx + w, cy);
    path.quadTo(cx + 0.94 * w, cy + 0.7 * h, cx, cy + h);
    path.quadTo(cx - 0.94 * w, cy + 0.7 * h, cx - w, cy);
    path.quadTo(cx - 0.94 * w, cy - 0.7 * h, cx, cy - h);
    path.closeSubpath();
    return path;
}

std::vector<QPointF> chaikinSmoothed(std::span<const QPointF> points, int passes)
{
    std::vector<QPointF> result(points.begin(), points.end());
    for (int pass = 0; pass < passes && !result.empty(); ++pass) {
        std::vector<QPointF> cut;
        cut.reserve(result.size() * 2);
        // Each edge is replaced by its points at one quarter and three quarters: (0, 0) to (8, 0)
        // yields (2, 0) and (6, 0). The modulo joins the last point to the first, so the input
        // must not repeat its first point at the end. The results go to a separate vector because
        // the next edge still needs the old corners.
        for (std::size_t i = 0; i < result.size(); ++i) {
            const QPointF p = result[i];
            const QPointF q = result[(i + 1) % result.size()];
            cut.push_back(0.75 * p + 0.25 * q);
            cut.push_back(0.25 * p + 0.75 * q);
        }
        result = std::move(cut);
    }
    return result;
}

QPainterPath smoothPath(std::span<const QPointF> points)
{
    QPainterPath path = PlantPath::create();
    if (points.size() <= 2)
        return path;
    // Three passes multiply the points by eight, so a ring of 14 becomes 112 short segments that
    // look like a curve.
    const std::vector<QPointF> smooth = chaikinSmoothed(points, 3);
    path.moveTo(smooth.front());
    for (std::size_t i = 1; i < smooth.size(); ++i)
        path.lineTo(smooth[i]);
    path.closeSubpath();
    return path;
}

CrownRing crownRing(std::span<const QPointF> tips, double valley)
{
    CrownRing ring;
    if (tips.empty())
        return ring;
    for (const QPointF &tip : tips)
        ring.c += tip;
    ring.c /= static_cast<double>(tips.size());
    for (std::size_t i = 0; i < tips.size(); ++i) {
        const QPointF m = midpoint(tips[i], tips[(i + 1) % tips.size()]);
        ring.pts.push_back(tips[i]);
        // A valley of 0 leaves the point on the midpoint of the edge and 1 would put it on the
        // centroid. For the youngest crown the centroid is about (50, 41.4); the first midpoint
        // (59.5, 28.5) with 0.22 moves to about (57.4, 31.3). Tips must be listed in order around
        // the crown, since neighbours are paired.
        ring.pts.push_back(m + (ring.c - m) * valley);
    }
    return ring;
}

QPainterPath crownBand(std::span<const QPointF> ring, QPointF c, double lo, double hi, double in)
{
    struct CrownPoint {
        double ang;
        QPointF pt;
    };
    std::vector<CrownPoint> kept;
    for (const QPointF &p : ring) {
        // With y growing downwards, positive angles lie below the centre and negative ones above
        // it. atan2 jumps between -pi and pi on the left side, so a band cannot run across that
        // line: lo must not exceed hi.
        const double a = std::atan2(p.y() - c.y(), p.x() - c.x());
        if (lo <= a && a <= hi)
            kept.push_back({ a, p });
    }
    if (kept.size() < 2)
        return PlantPath::create();
    const auto byAngle = stablySorted<CrownPoint>(
        kept, [](const CrownPoint &p) { return p.ang; }, SortOrder::Ascending);
    std::vector<QPointF> polygon;
    polygon.reserve(2 * byAngle.size());
    for (const CrownPoint &p : byAngle)
        polygon.push_back(p.pt);
    // Going back in reverse along the pulled-in points keeps the strip from crossing itself. Two
    // kept points already give a polygon of four, enough for smoothPath.
    for (auto it = byAngle.rbegin(); it != byAngle.rend(); ++it)
        polygon.push_back(c + (it->pt - c) * in);
    return smoothPath(polygon);
}

void fruitCrown(PlantCanvas &canvas, std::span<const QPointF> tips, const RGB &base, double valley)
{
    const CrownRing ring = crownRing(tips, valley);
    const QPainterPath outline = smoothPath(ring.pts);
    canvas.fill(outline.translated(0.4, 1.4), base.darkened(0.74));
    canvas.fill(outline, base);
    // The lower band is darkened and then the upper left one is lightened. Both use the unsmoothed
    // ring points, as smoothPath rounds the strips itself.
    canvas.fill(crownBand(ring.pts, ring.c, 0.06 * pi, 0.94 * pi, 0.58), base.darkened(0.8));
    canvas.fill(crownBand(ring.pts, ring.c, -0.96 * pi, -0.32 * pi, 0.68), base.lightened(0.26));
}

void taperedLimb(PlantCanvas &canvas, const TaperedLimb &limb, const RGB &color)
{
    const double bx = limb.base.x();
    const double by = limb.base.y();
    const double tx = limb.top.x();
    const double ty = limb.top.y();
    const double w = limb.baseWidth;
    const double t = limb.topHalfWidth;
    // Half the base width, the extra flare of the foot and the middle height. For width 9 at (50,
    // 86) with its top at y 59, h is 4.5, k is 1.98 and m is 72.5: the foot spans about 43.5 to
    // 56.5 and narrows to 45.5 to 54.5 at y 81.5. The limb must be taller than h, or the sides
    // double back.
    const double h = w / 2;
    const double k = 0.22 * w;
    const double m = (ty + by) / 2;

    QPainterPath body = PlantPath::create();
    body.moveTo(bx - h - k, by);
    body.quadTo(bx - h, by - 0.14 * w, bx - h, by - h);
    body.quadTo(bx - h - 1, m, tx - t, ty);
    body.quadTo(tx, ty - 0.8 * t, tx + t, ty);
    body.quadTo(bx + h + 1, m, bx + h, by - h);
    body.quadTo(bx + h, by - 0.14 * w, bx + h + k, by);
    body.closeSubpath();
    canvas.fill(body, color);

    QPainterPath shade = PlantPath::create();
    shade.moveTo(tx + 0.12 * t, ty);
    shade.quadTo(tx + t, m, bx + h, by - 0.46 * w);
    // The same foot curve as in the body, so the shade ends exactly on the limb's right edge.
    shade.quadTo(bx + h, by - 0.14 * w, bx + h + k, by);
    shade.lineTo(bx + 0.12 * w, by);
    shade.quadTo(bx + k, m, tx + 0.12 * t, ty);
    shade.closeSubpath();
    canvas.fill(shade, color.darkened(0.83));

    canvas.stroke(FamilyPaint::quadCurve({ bx - h, by - 0.44 * w }, { bx - h - 1, m }, { tx - t, ty }),
                  color.lightened(0.15), limb.lightWidth);
}

void fruitFallen(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FruitKind kind, QPointF at)
{
    const double x = at.x();
    const double y = at.y();
    const RGB &fruit = palette.accent;
    canvas.fill(PlantPath::ellipseIn({ x - 4.6, y + 0.4, 9.2, 2.8 }), FamilyPaint::black, 0.14);
    switch (kind) {
    case PlantSpec::FruitKind::Lemon: {
        const QPainterPath lemon = pointedFruit(at, 4.7, 3.3);
        canvas.fill(lemon, fruit.darkened(0.78));
        canvas.fill(lemon.translated(-1.4, -1), fruit);
        canvas.fill(PlantPath::ellipseIn({ x - 3.4, y - 2.4, 3.8, 2.6 }), fruit.lightened(0.24));
        canvas.fill(PlantPath::ellipseIn({ x - 3, y - 2.1, 2, 1.4 }), FamilyPaint::white, 0.9);
        canvas.fill(PlantPath::ellipseIn({ x - 5.2, y - 0.8, 1.4, 1.4 }), fruit.darkened(0.78));
        break;
    }
    case PlantSpec::FruitKind::Cherry:
        // The stem is stroked first because both its ends lie inside the cherries, which then
        // cover them.
        canvas.stroke(FamilyPaint::quadCurve({ x - 2.2, y - 2.4 }, { x, y - 5.4 }, { x + 2, y - 2.8 }),
                      palette.leafDark, 0.9);
        fallenCherry(canvas, palette, { x - 2.3, y });
        fallenCherry(canvas, palette, { x + 2, y });
        break;
    case PlantSpec::FruitKind::Olive: {
        const QPainterPath olive = PlantPath::ellipseIn({ x - 3.2, y - 2.3, 6.4, 4.6 });
        canvas.fill(olive, fruit.darkened(0.78));
        canvas.fill(olive.translated(-0.9, -0.7), fruit);
        canvas.fill(PlantPath::ellipseIn({ x - 2, y - 1.5, 2.4, 1.8 }), fruit.lightened(0.24));
        canvas.fill(PlantPath::ellipseIn({ x - 1.8, y - 1.3, 1.2, 1 }), FamilyPaint::white, 0.85);
        break;
    }
    case PlantSpec::FruitKind::Strawberry:
        // The strawberry has a fallen berry of its own.
        break;
    }
}
} // namespace PlantArtRenderer
