/*
 * Paints the strawberry plant in canvas units where a smaller y is higher. The form becomes a
 * growth index that picks the leaf and berry lists; leaves fan out from one crown point at (50,
 * 84), and blossoms and then berries are painted over them. Nothing is kept between calls, so
 * depth comes from the order of the paint calls, and reordering them changes what hides what. The
 * seedling is built from the same leaf and berry painting.
 */
#include "core/support/plantart/families/strawberry.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

struct StrawberryLeaf {
    QPointF tip;
    bool darker;
};

// The first stage has its own five leaves; later ones share a list that grows to 7, 9 and then 13
// entries. List order is paint order, so the two dark leaves added at the fourth stage lie over
// the earlier ones.
std::vector<StrawberryLeaf> leafList(int grown)
{
    if (grown == 1)
        return { { { 50, 55 }, true },
                 { { 38, 59 }, false },
                 { { 62, 59 }, false },
                 { { 31, 67 }, false },
                 { { 69, 67 }, false } };
    std::vector<StrawberryLeaf> leaves { { { 50, 49 }, true },  { { 40, 53 }, true },  { { 60, 53 }, true },
                                         { { 30, 60 }, false }, { { 70, 60 }, false }, { { 24, 68 }, false },
                                         { { 76, 68 }, false } };
    if (grown >= 3)
        leaves.insert(leaves.end(), { { { 18, 71 }, false }, { { 82, 71 }, false } });
    if (grown == 4)
        leaves.insert(leaves.end(),
                      { { { 13, 73 }, false }, { { 87, 73 }, false }, { { 44, 47 }, true }, { { 56, 47 }, true } });
    return leaves;
}

struct Berry {
    QPointF at;
    double scale;
};

// Gives 3, 5 or 8 berries for stages 2, 3 and 4. The caller returns before asking for stage 1,
// which would get the first three.
std::vector<Berry> berryList(int grown)
{
    std::vector<Berry> berries { { { 44, 70 }, 1 }, { { 57, 72 }, 0.92 }, { { 50, 77 }, 0.82 } };
    if (grown >= 3)
        berries.insert(berries.end(), { { { 36, 74 }, 0.85 }, { { 64, 73 }, 0.8 } });
    if (grown == 4)
        berries.insert(berries.end(), { { { 28, 73 }, 0.75 }, { { 72, 71 }, 0.72 }, { { 50, 81 }, 0.72 } });
    return berries;
}

// Peaks at 1.08 near t = 0.35, because the exponent pulls the middle of the sine towards the base.
// It is still 0.3 at both ends, so outlines must close on the axis themselves. The clamp also
// keeps a negative t out of pow, which would give NaN.
double leafletWidth(double t)
{
    return 0.3 + 0.78 * std::sin(pi * std::pow(std::clamp(t, 0.0, 1.0), 0.66));
}

// Three leaflets on a petiole from the plant's crown towards the tip.
void trifoliateLeaf(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF origin, QPointF tip, bool darker)
{
    const QPointF v = tip - origin;
    const double l = std::max(lengthFloor, length(v));
    const QPointF u = v / l;
    const QPointF petioleEnd = origin + 0.3 * l * u;
    canvas.stroke(FamilyPaint::line(origin, petioleEnd), palette.leafDark, 1.6);
    const RGB baseTone = darker ? palette.leaf.mixed(palette.leafDark, 0.34) : palette.leaf;
    const RGB &shadeTone = palette.leafDark;
    // a and b are u turned about 52 degrees to either side: for u = (0, -1) they point along
    // (-0.8, -0.62) and (0.8, -0.62). The two factors do not square to exactly 1, hence the unit
    // call.
    const QPointF a = unit({ 0.62 * u.x() + 0.8 * u.y(), -0.8 * u.x() + 0.62 * u.y() });
    const QPointF b = unit({ 0.62 * u.x() - 0.8 * u.y(), 0.8 * u.x() + 0.62 * u.y() });
    serratedLeaflet(canvas, petioleEnd, petioleEnd + 0.574 * l * a, 0.287 * l, baseTone, shadeTone);
    serratedLeaflet(canvas, petioleEnd, petioleEnd + 0.574 * l * b, 0.287 * l, baseTone, shadeTone);
    // The middle leaflet comes last to overlap the side pair, whose length and width are 0.82 of
    // its own: 0.574 against 0.7 of l, and 0.287 against 0.35.
    serratedLeaflet(canvas, petioleEnd, tip, 0.35 * l, baseTone, shadeTone);
}

void drawBlossom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF c)
{
    const RGB petal(u"FBFBF4");
    const RGB edge(u"E7E2D2");
    for (int i = 0; i < 5; ++i) {
        const QPointF d = direction(i * 2 * pi / 5);
        const QPainterPath shape = lens(c + 0.6 * d, c + 3 * d, 1.7);
        canvas.fill(shape, petal);
        canvas.stroke(shape, edge, 1.4);
    }
    canvas.fill(PlantPath::circle(c, 1.5), palette.accentAlt);
    canvas.fill(PlantPath::circle(c + QPointF(-0.4, -0.4), 0.7), palette.accentAlt.lightened(0.4));
}
} // namespace

void serratedLeaflet(PlantCanvas &canvas, QPointF base, QPointF tip, double halfW, const RGB &baseTone,
                     const RGB &shadeTone)
{
    const double l = std::max(lengthFloor, length(tip - base));
    const QPointF d = (tip - base) / l;
    const QPointF n(-d.y(), d.x());
    // Leaflet coordinates: t runs from base to tip and s counts half-widths to the side. With base
    // (0, 0), tip (10, 0) and halfW 4, p(0.5, 0.5) is (5, 2).
    const auto p = [&](double t, double s) { return base + t * (tip - base) + s * halfW * n; };
    const auto w = leafletWidth;

    // Up one edge and back down the other: points at 0.74 of the width profile, controls pushed
    // out to 1.04 of it, which makes the teeth.
    QPainterPath outline = PlantPath::create();
    outline.moveTo(p(0, 0));
    for (const double end : { 0.25, 0.5, 0.75 })
        outline.quadTo(p(end - 0.125, 1.04 * w(end - 0.125)), p(end, 0.74 * w(end)));
    outline.quadTo(p(0.875, 1.04 * w(0.875)), p(1, 0));
    for (const double end : { 0.75, 0.5, 0.25 })
        outline.quadTo(p(end + 0.125, -1.04 * w(end + 0.125)), p(end, -0.74 * w(end)));
    outline.quadTo(p(0.125, -1.04 * w(0.125)), p(0, 0));
    outline.closeSubpath();
    canvas.fill(outline, baseTone);

    // Picks the flank that faces down and to the right. A leaflet pointing straight up has n = (1,
    // 0) and keeps 1, its right side; one pointing left has n = (0, -1) and takes -1, its lower
    // side.
    const double sigma = 0.5 * d.y() > 0.85 * d.x() ? -1.0 : 1.0;
    QPainterPath shade = PlantPath::create();
    shade.moveTo(p(0, 0));
    shade.quadTo(p(0.5, 0.05 * sigma), p(1, 0));
    shade.quadTo(p(0.8, sigma * w(0.8)), p(0.5, sigma * w(0.5)));
    shade.quadTo(p(0.16, sigma * w(0.16)), p(0, 0));
    shade.closeSubpath();
    canvas.fill(shade, shadeTone);
    // The midrib follows the inner edge of the shading, so the two curves must keep the same
    // points.
    canvas.stroke(FamilyPaint::quadCurve(p(0, 0), p(0.5, 0.05 * sigma), p(1, 0)), shadeTone.darkened(0.88), 0.7, 0.75);
}

// Quadratic curves stop short of their control points, so the top edge crests at y - 7s, not y -
// 9s. At scale 1 around (44, 70) the heart runs from y 63 to 76.5 and is just over 12 wide.
QPainterPath heartPath(QPointF center, double scale)
{
    const double x = center.x();
    const double y = center.y();
    const double s = scale;
    QPainterPath heart = PlantPath::create();
    heart.moveTo(x - 6 * s, y - 5 * s);
    heart.quadTo(x, y - 9 * s, x + 6 * s, y - 5 * s);
    heart.quadTo(x + 6.8 * s, y + 0.5 * s, x, y + 6.5 * s);
    heart.quadTo(x - 6.8 * s, y + 0.5 * s, x - 6 * s, y - 5 * s);
    heart.closeSubpath();
    return heart;
}

void drawStrawberryBerry(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale)
{
    const double x = at.x();
    const double y = at.y();
    const double s = scale;
    const RGB &berry = palette.accent;
    const RGB &seed = palette.accentAlt;
    canvas.fill(heartPath(at, s), berry.darkened(0.84));
    // Smaller, lighter hearts shifted up and to the left leave a dark rim at the lower right.
    canvas.fill(heartPath({ x - 1.1 * s, y - 1.3 * s }, 0.88 * s), berry);
    canvas.fill(heartPath({ x - 2.3 * s, y - 2.9 * s }, 0.52 * s), berry.lightened(0.16));
    constexpr QPointF seeds[] = { { -2.6, -3 }, { 2.6, -3 }, { 0, -0.6 }, { -2.1, 1 }, { 2.1, 1 }, { 0, 3.1 } };
    for (const QPointF &offset : seeds) {
        const QPointF c = at + offset * s;
        canvas.fill(PlantPath::ellipse(c, 0.52 * s, 0.72 * s), seed);
        canvas.fill(PlantPath::ellipse(c + QPointF(-0.2, -0.25) * s, 0.22 * s, 0.3 * s), seed.lightened(0.35));
    }
    canvas.fill(PlantPath::ellipseIn({ x - 3.6 * s, y - 4.2 * s, 2 * s, 2.6 * s }), FamilyPaint::white, 0.72);

    // The calyx springs from inside the fruit, whose top is at y - 7s, and its tips reach y -
    // 8.7s; the circle drawn last covers the joint.
    const QPointF stem(x, y - 5 * s);
    canvas.fill(lens(stem, { x - 4 * s, y - 8.7 * s }, 1.1 * s), palette.leafDark);
    canvas.fill(lens(stem, { x - 1.4 * s, y - 8.7 * s }, 1.1 * s), palette.leafDark);
    canvas.fill(lens(stem, { x + 1.4 * s, y - 8.7 * s }, 1.1 * s), palette.leaf);
    canvas.fill(lens(stem, { x + 4 * s, y - 8.7 * s }, 1.1 * s), palette.leaf);
    canvas.fill(lens({ x - 0.2 * s, y - 5 * s }, { x - 1.2 * s, y - 8.4 * s }, 0.9 * s), palette.leafLight);
    canvas.fill(PlantPath::circle({ x, y - 5.2 * s }, 0.9 * s), palette.leafDark);
}

void drawStrawberry(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    for (const StrawberryLeaf &leaf : leafList(grown))
        trifoliateLeaf(canvas, palette, { 50, 84 }, leaf.tip, leaf.darker);
    if (grown == 1)
        return;
    drawBlossom(canvas, palette, { 39, 57 });
    drawBlossom(canvas, palette, { 61, 57 });
    if (grown == 4)
        drawBlossom(canvas, palette, { 50, 51 });
    for (const Berry &berry : berryList(grown))
        drawStrawberryBerry(canvas, palette, berry.at, berry.scale);
    if (grown >= 3) {
        canvas.fill(PlantPath::ellipseIn({ 68, 85.2, 8, 2.4 }), FamilyPaint::black, 0.12);
        drawStrawberryBerry(canvas, palette, { 72, 84.6 }, 0.62);
    }
    if (grown == 4) {
        // The runner ends at (84, 83), which is also the origin of the small leaf; move both
        // together.
        canvas.stroke(FamilyPaint::quadCurve({ 60, 82 }, { 73, 78 }, { 84, 83 }), palette.leafDark, 1.6);
        trifoliateLeaf(canvas, palette, { 84, 83 }, { 86, 74 }, false);
    }
}

void drawStrawberrySeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    trifoliateLeaf(canvas, palette, { 50, 84 }, { 38, 60 }, true);
    trifoliateLeaf(canvas, palette, { 50, 84 }, { 62, 60 }, true);
    trifoliateLeaf(canvas, palette, { 50, 84 }, { 50, 54 }, false);
    drawStrawberryBerry(canvas, palette, { 50, 74 }, 0.5);
}
} // namespace PlantArtRenderer
