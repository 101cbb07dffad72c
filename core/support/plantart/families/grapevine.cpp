/*
 * Paints a grape vine as layered shapes: wood first, then leaves, tendrils and bunches, so that
 * later layers cover the joints of earlier ones. The grown drawing turns its form into a number
 * from 1 to 4 and uses it to pick rows from the leaf and bunch tables, while the seedling has
 * fixed positions of its own. Colours come from the palette, either directly or through the slot
 * numbers in the tables. The y axis points down, so a larger y is lower in the picture.
 */
#include "core/support/plantart/families/grapevine.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

struct Lobe {
    double angle;
    double radius;
};

// Angles are in degrees with -90 pointing up, and radii are fractions of the leaf size. The angles
// must keep rising, because the outline runs from each entry to its neighbour. Entries 0, 2, 4, 8
// and 10 are the long lobes that receive veins.
constexpr std::array<Lobe, 12> lobes { { { -90, 1.0 },
                                         { -62, 0.52 },
                                         { -34, 0.98 },
                                         { -10, 0.5 },
                                         { 14, 0.95 },
                                         { 52, 0.3 },
                                         { 90, 0.34 },
                                         { 128, 0.3 },
                                         { 166, 0.95 },
                                         { 190, 0.5 },
                                         { 214, 1.0 },
                                         { 242, 0.52 } } };

// Returns the grape count of each row, top row first. Six rows is the default case, so a count
// outside 2 to 5 also gives the 17-grape bunch.
std::vector<int> grapesPerRow(int rows)
{
    switch (rows) {
    case 2:
        return { 2, 1 };
    case 3:
        return { 2, 2, 1 };
    case 4:
        return { 3, 3, 2, 1 };
    case 5:
        return { 3, 4, 3, 2, 1 };
    default:
        return { 3, 4, 4, 3, 2, 1 };
    }
}

// A shaded grape: a dark disc, a lighter body up and left of its centre, and its rim.
void grapeBody(PlantCanvas &canvas, QPointF p, double r, const RGB &tone)
{
    const QPainterPath disc = PlantPath::circle(p, r);
    canvas.fill(disc, tone.darkened(0.82));
    // The shift is about 0.34 r long, so this disc leaves a dark crescent at the lower right and
    // reaches slightly past the dark disc at the upper left. Both callers stroke the rim
    // afterwards.
    canvas.fill(PlantPath::circle(p + QPointF(-0.22, -0.26) * r, 0.8 * r), tone);
}

void frontGrape(PlantCanvas &canvas, QPointF p, double r, const RGB &tone)
{
    grapeBody(canvas, p, r, tone);
    canvas.fill(PlantPath::circle(p + QPointF(-0.3, -0.34) * r, 0.34 * r), tone.lightened(0.26));
    canvas.fill(PlantPath::ellipse(p + QPointF(-0.34, -0.4) * r, 0.18 * r, 0.14 * r), tone.lightened(0.6), 0.9);
    // The rim comes last so that the body and highlights do not paint over it.
    canvas.stroke(PlantPath::circle(p, r), tone.darkened(0.64), 0.4, 0.55);
}

// Strokes the path in layers, darkest and widest first.
void woodStroke(PlantCanvas &canvas, const QPainterPath &path, const RGB &bark, double outerWidth, double innerWidth,
                double darkened)
{
    canvas.stroke(path, bark.darkened(darkened), outerWidth);
    canvas.stroke(path, bark, innerWidth);
}

struct Leaf {
    QPointF at;
    double size;
    // An index for slotColor, not a colour, which lets the table stay constexpr while the palette
    // varies.
    int slot;
    int firstForm;
    int lastForm;
};

// Both form limits are inclusive and the order is the painting order. Form 1 shows one leaf, form
// 2 three, form 3 four and form 4 six.
constexpr Leaf vineLeaves[] = {
    { { 43, 43 }, 15, 1, 1, 1 }, { { 35, 50 }, 14, 2, 2, 4 }, { { 62, 32 }, 15, 1, 2, 4 }, { { 48, 38 }, 14, 0, 2, 4 },
    { { 73, 43 }, 12, 1, 3, 4 }, { { 22, 44 }, 13, 0, 4, 4 }, { { 53, 24 }, 11, 1, 4, 4 },
};

struct Bunch {
    QPointF top;
    int rows;
    double radius;
    int slot;
    int firstForm;
    int lastForm;
};

// The main bunch has a separate row for form 1, for forms 2 and 3, and for form 4, so its ranges
// must not overlap or two bunches would be drawn on one spot.
constexpr Bunch bunches[] = {
    { { 58, 54 }, 3, 3.2, 3, 1, 1 }, { { 55, 50 }, 5, 3.7, 3, 2, 3 }, { { 55, 50 }, 6, 3.7, 3, 4, 4 },
    { { 41, 56 }, 4, 3.4, 4, 3, 4 }, { { 70, 50 }, 4, 3.4, 3, 4, 4 },
};

// The result refers into the palette, so it must not outlive it. Slot 4 is reached through the
// default case.
const RGB &slotColor(const PlantSpec::Palette &palette, int slot)
{
    switch (slot) {
    case 0:
        return palette.leafLight;
    case 1:
        return palette.leaf;
    case 2:
        return palette.leafDark;
    case 3:
        return palette.accent;
    default:
        return palette.accentAlt;
    }
}
} // namespace

void vineLeaf(PlantCanvas &canvas, QPointF at, double size, const RGB &fill, const RGB &outline)
{
    std::array<QPointF, 12> p;
    for (std::size_t i = 0; i < lobes.size(); ++i)
        p[i] = at + size * lobes[i].radius * direction(lobes[i].angle * degree);
    // Wraps round the leaf, so m(11) lies between the last lobe and the first, and an index such
    // as 13 means the same as 1.
    const auto m = [&](std::size_t i) { return midpoint(p[i % 12], p[(i + 1) % 12]); };

    QPainterPath shape = PlantPath::create();
    shape.moveTo(m(11));
    // The lobe points are control points and the curve passes through the midpoints between them,
    // which rounds the lobes. The last curve ends at m(11), where the path began.
    for (std::size_t i = 0; i < 12; ++i)
        shape.quadTo(p[i], m(i));
    shape.closeSubpath();
    canvas.fill(shape, fill);

    // A region from the centre out to midpoint `from`, then along the lobes to midpoint `to`.
    const auto region = [&](std::size_t from, std::size_t to) {
        QPainterPath path = PlantPath::create();
        path.moveTo(at);
        path.lineTo(m(from));
        for (std::size_t i = from + 1; i <= to; ++i)
            path.quadTo(p[i % 12], m(i));
        path.lineTo(at);
        path.closeSubpath();
        return path;
    };
    // Covers lobes 4 to 8, the lower ones. The next region covers lobes 10, 11, 0 and 1, its end
    // index running past 11 to cross the start of the table.
    canvas.fill(region(3, 8), fill.darkened(0.81));
    canvas.fill(region(9, 13), fill.lightened(0.17));
    for (const std::size_t i : { 0, 2, 4, 8, 10 })
        canvas.stroke(FamilyPaint::line(at, at + 0.9 * (p[i] - at)), fill.darkened(0.7), 0.6, 0.5);
    canvas.stroke(shape, outline, 0.7, 0.28);
}

void tendril(PlantCanvas &canvas, QPointF from, QPointF to, const RGB &color)
{
    QPainterPath path = PlantPath::create();
    path.moveTo(from);
    path.quadTo((from.x() + to.x()) / 2 + 3, (from.y() + to.y()) / 2 - 2, to.x(), to.y());
    QPointF end = to;
    for (int k = 0; k < 7; ++k) {
        // Each of the seven steps is 0.82 times the one before and turns 60 degrees further, so
        // the curl winds inwards. The first is about 1.97 long and the last about 0.6, however far
        // apart the two end points are.
        end += 2.4 * std::pow(0.82, k + 1) * direction((-30 + 60 * k) * degree);
        path.lineTo(end);
    }
    canvas.stroke(path, color, 1);
}

void grapeCluster(PlantCanvas &canvas, QPointF top, int rows, double radius, const RGB &tone)
{
    const double r = radius;
    std::vector<QPointF> positions;
    const std::vector<int> perRow = grapesPerRow(rows);
    for (std::size_t i = 0; i < perRow.size(); ++i) {
        const int count = perRow[i];
        // Centres the row on top.x. Two grapes of radius 3.2 sit 2.48 to either side. Both the
        // 1.55 r spacing and the 1.42 r row step are below a diameter, so neighbours overlap.
        for (int j = 0; j < count; ++j)
            positions.emplace_back(top.x() - 0.5 * (count - 1) * 1.55 * r + j * 1.55 * r, top.y() + i * 1.42 * r);
    }
    const RGB backTone = tone.darkened(0.86);
    const double backRadius = 0.94 * r;
    // The whole back layer is painted before the front one; in a single loop, back grapes would
    // cover front grapes already drawn.
    for (const QPointF &p : positions) {
        // The back grapes sit a fixed half unit to the right whatever the grape size.
        const QPointF b(p.x() + 0.5, p.y() - 0.55 * r);
        grapeBody(canvas, b, backRadius, backTone);
        canvas.stroke(PlantPath::circle(b, backRadius), backTone.darkened(0.64), 0.4, 0.55);
    }
    for (const QPointF &p : positions)
        frontGrape(canvas, p, r, tone);
}

void drawGrape(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const RGB &bark = palette.bark;
    if (grown == 1) {
        woodStroke(canvas, FamilyPaint::quadCurve({ 50, 86 }, { 44, 64 }, { 54, 44 }), bark, 3.4, 2.2, 0.8);
    } else {
        QPainterPath vine = PlantPath::create();
        vine.moveTo(40, 86);
        vine.quadTo(36, 64, 46, 48);
        // The first tendril's start is computed from a copy of this curve's three points, so both
        // must change together.
        vine.quadTo(58, 38, 74, 45);
        woodStroke(canvas, vine, bark, 6.2, 4.2, 0.7);
        canvas.stroke(vine, bark.lightened(0.24), 1.2, 0.6);
    }
    // This side arm ends at (22, 48), under the leaf at (22, 44) that also appears in form 4.
    if (grown == 4)
        woodStroke(canvas, FamilyPaint::quadCurve({ 44, 60 }, { 32, 50 }, { 22, 48 }), bark, 5, 3.2, 0.7);

    for (const Leaf &leaf : vineLeaves) {
        if (grown >= leaf.firstForm && grown <= leaf.lastForm)
            vineLeaf(canvas, leaf.at, leaf.size, slotColor(palette, leaf.slot), palette.leafDark);
    }

    if (grown == 1) {
        tendril(canvas, { 53, 54 }, { 64, 48 }, palette.leafDark);
    } else {
        // Starts at parameter 0.44 of the vine's upper curve.
        const QPointF start = quadPoint({ 46, 48 }, { 58, 38 }, { 74, 45 }, 0.44);
        // The start works out at about (57.3, 42.5), and the end is relative to it, so the tendril
        // moves with the vine.
        tendril(canvas, start, start + QPointF(9, -3), palette.leafDark);
        if (grown >= 3)
            tendril(canvas, { 72, 47 }, { 80, 43 }, palette.leafDark);
    }

    for (const Bunch &bunch : bunches) {
        if (grown >= bunch.firstForm && grown <= bunch.lastForm)
            grapeCluster(canvas, bunch.top, bunch.rows, bunch.radius, slotColor(palette, bunch.slot));
    }
    // A loose grape near the foot of the vine, smaller than those in the bunches.
    if (grown >= 3)
        frontGrape(canvas, { 30, 87.4 }, 2.7, palette.accent);
}

void drawGrapeSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    woodStroke(canvas, FamilyPaint::quadCurve({ 50, 86 }, { 45, 71 }, { 50, 56 }), palette.bark, 3.2, 2, 0.8);
    vineLeaf(canvas, { 46, 50 }, 13, palette.leaf, palette.leafDark);
    tendril(canvas, { 51, 62 }, { 61, 55 }, palette.leafDark);
    // Two rows give three grapes, two above one.
    grapeCluster(canvas, { 57, 60 }, 2, 3, palette.accent);
}
} // namespace PlantArtRenderer
