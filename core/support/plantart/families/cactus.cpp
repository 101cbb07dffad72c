/*
 * Paints the cactus from arms, column, spine clusters, flowers and pebbles, with more of them the
 * further it has grown. drawCactus paints the arms before the column, so that the column hides
 * their lower ends, and then the ribs, areoles and flowers that lie on top. The column and the
 * arms are tubes, each shaped by a width function of the position t along its curve, 0 at the base
 * and 1 at the tip.
 */
#include "core/support/plantart/families/cactus.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

// Three factors shape the column: a foot that starts at 0.9, a bulge that peaks at t = 0.4 with
// 13.2 + 2.1 = 15.3, and above 0.78 a quarter ellipse that closes to 0 at t = 1.
double columnWidth(double t)
{
    const double foot = t < 0.08 ? 0.9 + 0.1 * t / 0.08 : 1.0;
    // The clamp keeps rounding near t = 1 from handing the square root a negative number, which
    // would give NaN.
    const double dome = t > 0.78 ? std::sqrt(std::max(0.0, 1 - std::pow((t - 0.78) / 0.22, 2))) : 1.0;
    return foot * dome * (13.2 + 2.1 * std::sin(pi * std::min(t, 0.8) / 0.8));
}

double armWidth(double t)
{
    return 5.7 - 1.9 * t;
}

struct Areole {
    double spread;
    double rise;
    double reach;
    double radius;
    double opacity;
};

constexpr Areole columnAreole { 1.785, 0.425, 2.04, 0.8075, 0.92 };
// The column's lengths times about 0.824, so both kinds have the same shape.
constexpr Areole armAreole { 1.47, 0.35, 1.68, 0.665, 0.9 };

// A spine cluster: three spines fanning upwards and the woolly dot they grow from.
void areole(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, const Areole &kind)
{
    const QPointF spineEnds[] = { { -kind.spread, -kind.rise }, { 0, -kind.reach }, { kind.spread, -kind.rise } };
    for (const QPointF &end : spineEnds)
        canvas.stroke(FamilyPaint::line(at, at + end), palette.leafDark, 0.765, 0.5);
    canvas.fill(PlantPath::circle(at, kind.radius), RGB(u"EFE7CE"), kind.opacity);
}

void pebble(PlantCanvas &canvas, const QRectF &shadow, const QRectF &body, const QRectF &glint, const RGB &color)
{
    canvas.fill(PlantPath::ellipseIn(shadow), FamilyPaint::black, 0.1);
    canvas.fill(PlantPath::ellipseIn(body), color.darkened(0.94));
    canvas.fill(PlantPath::ellipseIn(glint), color.lightened(0.3));
}

void loosePetal(PlantCanvas &canvas, QPointF from, QPointF to, const RGB &color)
{
    const QPainterPath petal = lens(from, to, 1.5);
    canvas.fill(petal, color);
    canvas.stroke(petal, color.darkened(0.8), 0.5);
}
} // namespace

void drawArm(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double angle, double len)
{
    // Only the sign of the angle counts. For at = (38.5, 64), angle -1 and len 21 the base is
    // (40.5, 65), 2 units back into the column, and the tip is (24.64, 44.68).
    const double d = angle < 0 ? -1.0 : 1.0;
    const QPointF base(at.x() - 2 * d, at.y() + 1);
    const QPointF control(at.x() + 0.62 * len * d, at.y() - 0.02 * len);
    const QPointF tip(at.x() + 0.66 * len * d, at.y() - 0.92 * len);
    groundTube(canvas, base, control, tip, armWidth, palette.leaf, 22, true, 0.5, 0.74);
    // The areoles sit half a unit towards the column from the spine.
    for (const double t : { 0.5, 0.78 })
        areole(canvas, palette, quadPoint(base, control, tip, t) - QPointF(0.5 * d, 0), armAreole);
}

void groundBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale)
{
    const double x = at.x();
    const double y = at.y();
    const double s = scale;
    const RGB &petal = palette.accent;
    canvas.fill(PlantPath::ellipse({ x, y + 1.4 * s }, 6.6 * s, 5.4 * s), petal.darkened(0.72), 0.3);
    for (int k = 0; k < 9; ++k) {
        const QPointF d = direction((k * 40 - 90) * degree);
        canvas.fill(lens(at + 1.7 * s * d, at + 6.7 * s * d, 2.5 * s), petal.darkened(0.88));
    }
    for (int k = 0; k < 9; ++k) {
        // Starts at -70 instead of -90, half of the 40 degree step, so the inner petals lie
        // between the outer ones.
        const QPointF d = direction((k * 40 - 70) * degree);
        const QPainterPath inner = lens(at + 1.4 * s * d, at + 5.4 * s * d, 2.1 * s);
        canvas.fill(inner, petal);
        canvas.stroke(inner, petal.darkened(0.82), 0.9, 0.28);
    }
    canvas.fill(PlantPath::circle(at, 2.7 * s), palette.accentAlt);
    canvas.fill(PlantPath::circle({ x - 0.7 * s, y - 0.8 * s }, 1.4 * s), palette.accentAlt.lightened(0.4), 0.8);
}

void drawCactus(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    drawArm(canvas, palette, { 38.5, 64 }, -1, 21);
    if (grown >= 2)
        drawArm(canvas, palette, { 61.5, 57 }, 1, 23);
    if (grown >= 3)
        drawArm(canvas, palette, { 61, 70 }, 1, 16);

    constexpr double columnTops[] = { 41, 28, 25, 22 };
    const double top = columnTops[grown - 1];
    const double h = 83 - top;
    const double ym = (top + 83) / 2;
    // The column's centre line, leaning from 50.6 at the ground to 48.6 at the top. The tube's
    // control point is the midpoint of that line, so the tube is straight, and ribs and areoles
    // placed by axisX keep their distance from its middle.
    const auto axisX = [&](double y) { return 50.6 - (83 - y) * 2 / h; };
    groundTube(canvas, { 50.6, 83 }, { 49.6, ym }, { 48.6, top }, columnWidth, palette.leaf, 22, false, 0.46, 0.72);
    for (const int k : { -1, 0, 1 }) {
        canvas.stroke(FamilyPaint::quadCurve({ axisX(top + 10) + 4.9 * k, top + 10 }, { axisX(ym) + 6.65 * k, ym },
                                             { axisX(77) + 7 * k, 77 }),
                      palette.leafDark, 0.9, 0.17);
    }
    // Rows start 11 below the top and stop before y = 76: a top of 28 gives 39, 46.5, 54, 61.5 and
    // 69.
    for (int row = 0; top + 11 + 7.5 * row < 76; ++row) {
        const double v = top + 11 + 7.5 * row;
        areole(canvas, palette, { axisX(v) - 7.2, v }, columnAreole);
        areole(canvas, palette, { axisX(v) + 7.2, v }, columnAreole);
    }

    if (grown >= 2)
        groundBloom(canvas, palette, { 48.6, top + 0.5 }, grown == 4 ? 1.5 : 1.1);
    if (grown >= 3)
        groundBloom(canvas, palette, { 37, top + 13 }, 0.82);
    if (grown == 4) {
        groundBloom(canvas, palette, { 62, top + 10 }, 0.92);
        // This flower and the next stay at fixed points near the tips of the first two arms, so
        // they have to move when those arms do.
        groundBloom(canvas, palette, { 20, 46 }, 0.64);
        groundBloom(canvas, palette, { 80, 38 }, 0.68);
    }
    if (grown >= 3) {
        const RGB &stone = palette.accentAlt;
        pebble(canvas, { 25, 84.65, 6.9, 3 }, { 25, 82.04, 6, 4.92 }, { 25.36, 82.52, 3.6, 2.52 }, stone);
        pebble(canvas, { 31, 86.1, 4.6, 2 }, { 31, 84.36, 4, 3.28 }, { 31.24, 84.68, 2.4, 1.68 }, stone.darkened(0.9));
    }
    if (grown == 4) {
        loosePetal(canvas, { 70.6, 28 }, { 73.4, 32 }, palette.accent);
        loosePetal(canvas, { 69.2, 18 }, { 66.8, 22 }, palette.accent.lightened(0.16));
    }
}
} // namespace PlantArtRenderer
