/*
 * Paints the grown daisy and lavender, plus the daisy head and butterfly that other drawings can
 * share. Both plants are table driven: the form becomes a number from 1 to 4, which selects fixed
 * coordinates from tables built once and handed out by reference. The daisy paints all stems, then
 * leaves, then heads, so that the heads hide the stem ends. The lavender instead finishes one
 * stalk with its leaf and spike before the next, so the order of its tip table decides the
 * overlap.
 */
#include "core/support/plantart/families/daisylavender.h"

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

// The end comes before the control point here, while quadCurve takes start, control, end; keep
// that in mind when adding table rows.
struct DaisyStem {
    QPointF start;
    QPointF end;
    QPointF control;
    double width;
};

// The sweep is 1 or -1 and picks the side the blade leans to; drawLavender uses -1 for stalks left
// of the middle.
struct DaisyLeaf {
    QPointF from;
    double sweep;
    double length;
};

// A head's centre sits above its stem's end, close enough for the petals to cover it: in the first
// form the centre is at y 32, the petal measure is 14.5 * 0.92 = 13.3, and the stem ends at y 44.
struct DaisyHead {
    QPointF center;
    double scale;
};

struct DaisyForm {
    std::vector<DaisyStem> stems;
    std::vector<DaisyLeaf> leaves;
    std::vector<DaisyHead> heads;
};

// One entry per form, read at the form number minus 1. Each control point lies at mid-height
// between start and end, 4 to 7 units beside the midpoint: the first stem has its midpoint at (49,
// 65) and its control at (45, 65).
const std::array<DaisyForm, 4> &daisyForms()
{
    static const std::array<DaisyForm, 4> forms { {
        { { { { 50, 86 }, { 48, 44 }, { 45, 65 }, 3.2 } },
          { { { 49.5, 72 }, 1, 16 }, { { 49.5, 64 }, -1, 14 } },
          { { { 47.6, 32 }, 0.92 } } },
        { { { { 50, 86 }, { 48, 40 }, { 44.5, 63 }, 3.6 } },
          { { { 49.7, 74 }, 1, 24 }, { { 49.4, 64 }, -1, 21 }, { { 49.2, 55 }, 1, 16 } },
          { { { 47.4, 27 }, 1.16 } } },
        { { { { 50, 86 }, { 46.5, 38 }, { 43.25, 62 }, 3.8 }, { { 50.5, 74 }, { 66, 46 }, { 65.25, 60 }, 2.8 } },
          { { { 49.8, 76 }, 1, 19 }, { { 49, 64 }, -1, 17 }, { { 56, 62 }, 1, 13 } },
          { { { 46, 26 }, 1.2 }, { { 68, 42 }, 0.78 } } },
        { { { { 48, 86.5 }, { 43.5, 33 }, { 41.75, 59.75 }, 4.2 },
            { { 50, 84.5 }, { 67.5, 40 }, { 64.75, 62.25 }, 3.4 },
            { { 47, 83 }, { 29, 54 }, { 33, 68.5 }, 2.8 } },
          { { { 48.6, 75 }, 1, 25 }, { { 47.6, 64 }, -1, 22 }, { { 57, 64 }, 1, 14 }, { { 40, 68 }, -1, 12 } },
          { { { 42.4, 22 }, 1.28 }, { { 68.5, 33 }, 0.88 }, { { 27.5, 48 }, 0.58 } } },
    } };
    return forms;
}

// Rows are numbered from 0 at the tip to lowestLevel at the bottom, so a spike has lowestLevel + 1
// rows. lowestLevel must be above 0 because drawLavenderSpike divides by it.
struct LavenderSpike {
    double length;
    int lowestLevel;
    double radius;
    double tipRadius;
};

// Takes a form number from 1 to 4; another value would index outside the array.
const std::vector<QPointF> &lavenderTips(int grown)
{
    static const std::array<std::vector<QPointF>, 4> tips { {
        { { 45, 40 }, { 55, 42 } },
        { { 42, 29 }, { 50, 22 }, { 58, 32 } },
        { { 38, 27 }, { 48, 21 }, { 58, 28 }, { 45, 35 }, { 55, 36 } },
        { { 34, 26 }, { 44, 19 }, { 54, 17 }, { 64, 23 }, { 49, 30 }, { 59, 33 } },
    } };
    return tips[grown - 1];
}

void drawLavenderSpike(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF tip, const LavenderSpike &spike)
{
    const double step = spike.length / (spike.lowestLevel + 1);
    // Rows are painted from the bottom up, so each one overlaps the row below. The buds shrink
    // towards the tip: with radius 2.5, r falls from 2.9 in the lowest row to 1.65 in row 0. The
    // two colours swap places on every other row.
    for (int k = spike.lowestLevel; k >= 0; --k) {
        const double f = static_cast<double>(k) / spike.lowestLevel;
        const double r = (0.66 + 0.5 * f) * spike.radius;
        const double dx = 0.72 * r;
        const double y = tip.y() + f * spike.length;
        const RGB &a = k % 2 == 1 ? palette.accentAlt : palette.accent;
        const RGB &b = k % 2 == 1 ? palette.accent : palette.accentAlt;
        flowerBud(canvas, { tip.x() - dx, y }, r, a);
        flowerBud(canvas, { tip.x() + dx, y + 0.28 * step }, 0.94 * r, b);
        // The middle bud fills the gap down to the next row, so the lowest row goes without one.
        if (k < spike.lowestLevel)
            flowerBud(canvas, { tip.x(), y + 0.5 * step }, 0.82 * r, a);
    }
    flowerBud(canvas, { tip.x(), tip.y() - 2.4 }, spike.tipRadius, palette.accentAlt);
}
} // namespace

void exemplarDaisy(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const DaisyForm &daisy = daisyForms()[FamilyPaint::grownIndex(form) - 1];
    const RGB highlight = palette.leaf.lightened(0.1);
    for (const DaisyStem &stem : daisy.stems) {
        // Shifted left by 0.22 of the width and 0.42 wide, the highlight reaches 0.43 from the
        // centre line and stays inside the stem's edge at 0.5.
        const QPointF shift(0.22 * stem.width, 0);
        canvas.stroke(FamilyPaint::quadCurve(stem.start, stem.control, stem.end), palette.leafDark, stem.width);
        canvas.stroke(FamilyPaint::quadCurve(stem.start - shift, stem.control - shift, stem.end - shift), highlight,
                      0.42 * stem.width);
    }
    for (const DaisyLeaf &leaf : daisy.leaves)
        exBladeLeaf(canvas, leaf.from, leaf.sweep, leaf.length, palette);
    for (const DaisyHead &head : daisy.heads)
        exDaisyHead(canvas, head.center, head.scale);
    // Relies on the order of the Form values: forms below Grand stop here, without the fallen
    // petals and the butterfly.
    if (form < Form::Grand)
        return;
    canvas.fill(rayPetalPath({ 26, 86.5 }, 0.35, 0.4, 4.6, 1.5), RGB(u"F4EFDD"));
    canvas.fill(rayPetalPath({ 72, 88 }, 2.6, 0.4, 4.2, 1.4), RGB(u"FFFDF4"));
    butterfly(canvas, { 78, 22 }, palette.accent);
}

void exDaisyHead(PlantCanvas &canvas, QPointF at, double scale)
{
    const double petal = 14.5 * scale;
    const double inner = 2.1 * scale;
    const double half = 4.5 * scale;
    const double disc = 5.8 * scale;
    const RGB back(u"CFC8B2");
    const RGB front(u"FFFDF4");
    const RGB shade(u"E3DDC9");
    // The back ring is turned by 15 degrees, half a petal step, so its darker petals show in the
    // gaps of the front ring.
    for (int i = 0; i < 12; ++i)
        canvas.fill(rayPetalPath(at, ((i + 0.5) * 30 - 90) * degree, inner, 0.9 * petal, 0.92 * half), back);
    for (int i = 0; i < 12; ++i) {
        const double theta = (i * 30 - 90) * degree;
        canvas.fill(rayPetalPath(at, theta, inner, petal, half), front);
        // Picks the petals within about 107 degrees either side of none other than the lower left:
        // i = 6 to 9, at 90, 120, 150 and 180 degrees, pass. Those at 60 and 210 give -0.26 and
        // stay plain.
        if (std::cos(theta + 45 * degree) < -0.3)
            canvas.fill(rayPetalPath(at, theta, inner + 0.2 * petal, 0.62 * petal, 0.48 * half), shade);
    }
    canvas.fill(PlantPath::circle(at, disc), RGB(u"DE9A12"));
    canvas.fill(PlantPath::circle(at + QPointF(-0.15, -0.17) * disc, 0.85 * disc), RGB(u"F7C63E"));
    const RGB seed(u"C9820C");
    for (int j = 0; j < 9; ++j)
        canvas.fill(PlantPath::circle(at + 0.56 * disc * direction(j * 40 * degree + 0.35), 0.55 * scale), seed);
    canvas.fill(PlantPath::circle(at + QPointF(-0.4, -0.44) * disc, 0.18 * disc), FamilyPaint::white, 0.9);
}

void butterfly(PlantCanvas &canvas, QPointF at, const RGB &color)
{
    const double x = at.x();
    const double y = at.y();
    const RGB wing = color.mixed(RGB(u"EE8A3C"), 0.55);
    const RGB wingLight = wing.lightened(0.42);
    const RGB wingEdge = wing.darkened(0.7);
    const QPainterPath wings[] = {
        lens({ x, y - 1.4 }, { x - 6.4, y - 5.2 }, 3.8),
        lens({ x, y + 1.6 }, { x - 5.2, y + 4.8 }, 3.1),
        lens({ x, y - 1.4 }, { x + 6.4, y - 5.2 }, 3.8),
        lens({ x, y + 1.6 }, { x + 5.2, y + 4.8 }, 3.1),
    };
    for (const QPainterPath &w : wings) {
        canvas.fill(w, wing);
        canvas.stroke(w, wingEdge, 0.7);
    }
    for (const double side : { -1.0, 1.0 }) {
        canvas.fill(lens({ x, y - 1.4 }, { x + 3.7 * side, y - 3.0 }, 2), wingLight);
        canvas.fill(lens({ x, y + 1.6 }, { x + 3.0 * side, y + 2.7 }, 1.5), wingLight);
    }
    canvas.fill(PlantPath::roundedRect(QRectF(x - 0.85, y - 3, 1.7, 6), 0.85), ink());
    // The head spans y - 4.3 to y - 2.1, so it joins the body and takes in the antenna roots at y
    // - 3.6.
    canvas.fill(PlantPath::circle({ x, y - 3.2 }, 1.1), ink());
    for (const double side : { -1.0, 1.0 }) {
        canvas.stroke(FamilyPaint::quadCurve({ x, y - 3.6 }, { x + 1.3 * side, y - 4.8 }, { x + 2.2 * side, y - 6.6 }),
                      ink(), 0.5, 0.8);
    }
    for (const double side : { -1.0, 1.0 })
        canvas.fill(PlantPath::circle({ x + 2.2 * side, y - 6.6 }, 0.6), ink());
}

void drawLavender(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const LavenderSpike spike = grown == 1 ? LavenderSpike { 10, 4, 2.0, 1.5 } : LavenderSpike { 17, 7, 2.5, 1.9 };
    const RGB highlight = palette.leaf.lightened(0.1);
    // All stalks rise from one foot at (50, 87). The control point is halfway across to the tip
    // and 2 further left, so for the tip (42, 29) it is (44, 66). The stalk ends 2 below the tip,
    // where the spike painted afterwards covers it.
    for (const QPointF &tip : lavenderTips(grown)) {
        const QPointF start(50, 87);
        const QPointF control((tip.x() + 50) / 2 - 2, 66);
        const QPointF end(tip.x(), tip.y() + 2);
        FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve(start, control, end), palette.leafDark, 3,
                                     highlight, 0.72, 1.2);
        // A tip at exactly x 50 counts as right.
        exBladeLeaf(canvas, quadPoint(start, control, end, 0.6), tip.x() < 50 ? -1 : 1, 11, palette);
        drawLavenderSpike(canvas, palette, tip, spike);
    }
    if (grown >= 3) {
        flowerBud(canvas, { 34, 86.6 }, 2, palette.accent);
        flowerBud(canvas, { 66, 87 }, 2, palette.accent);
    }
    if (grown == 4)
        bee(canvas, { 72, 28 });
}
} // namespace PlantArtRenderer
