/*
 * Draws a single mushroom of a given size, and the seedling stage as one small mushroom beside a
 * short blade. The parts go down from back to front: stem, collar, gill plate, gills, cap, and
 * finally the spots. Later parts hide the raw ends of earlier ones, so the order cannot be changed
 * freely. Positions are offsets from the base point multiplied by the scale, which makes the whole
 * figure grow from its foot.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
// A spot on the cap: `fx` and `fy` are fractions of the cap's radius and height, and `k` is the
// spot's radius at scale 1.
struct Spot {
    double fx;
    double fy;
    double k;
};

constexpr std::array<Spot, 6> capSpots { { { -0.55, -0.30, 3.1 },
                                           { 0.02, -0.66, 2.7 },
                                           { 0.52, -0.40, 2.5 },
                                           { -0.15, -0.02, 1.9 },
                                           { 0.74, -0.08, 1.6 },
                                           { -0.80, 0.02, 1.5 } } };
} // namespace

void drawOneMushroom(PlantCanvas &canvas, const Palette &palette, QPointF base, double scale)
{
    const double s = scale;
    const double bx = base.x();
    const double by = base.y();
    const double capR = 20 * s;
    const double capH = 15 * s;
    // The height on which cap and gills hang, one scaled unit below the stem's top, so the cap
    // covers the stem's end.
    const double rim = by - 22 * s;

    // The half-width is 6 along most of the stem and widens below t = 0.34 to 8.6 at the foot,
    // times the scale.
    groundTube(
        canvas, base, { bx, by - 12.5 * s }, { bx, by - 23 * s },
        [s](double t) { return s * (6 + 2.6 * std::max(0.0, (0.34 - t) / 0.34)); }, palette.leafLight, 22, false, 0.5,
        0.74);

    canvas.fill(PlantPath::ellipse({ bx, by - 19 * s }, 9.4 * s, 2 * s), palette.leafLight.lightened(0.06));
    const QPointF collarLeft(bx - 9.4 * s, by - 19 * s);
    const QPointF collarRight(bx + 9.4 * s, by - 19 * s);
    canvas.fill(PlantPath::quadLoop(collarLeft,
                                    { { { bx, by - 15.6 * s }, collarRight }, { { bx, by - 18.4 * s }, collarLeft } }),
                palette.leafLight.darkened(0.82));

    const QPointF plateLeft(bx - 16.8 * s, rim - 0.5 * s);
    const QPointF plateRight(bx + 16.8 * s, rim - 0.5 * s);
    canvas.fill(PlantPath::quadLoop(plateLeft,
                                    { { { bx, rim + 5.1 * s }, plateRight }, { { bx, rim + 10.8 * s }, plateLeft } }),
                palette.accentAlt);

    const QPointF gillCentre(bx, rim - 1.5 * s);
    // Slightly lower than the plate's own lower control point, so the gill lines reach its edge.
    const QPointF gillControl(bx, rim + 11.1 * s);
    for (int i = 0; i < 10; ++i) {
        QPainterPath gill = PlantPath::create();
        gill.moveTo(gillCentre);
        // The ten gills fan out to positions 0.1 to 0.892 along the edge, leaving both corners
        // free.
        gill.lineTo(quadPoint(plateLeft, gillControl, plateRight, 0.1 + 0.088 * i));
        canvas.stroke(gill, palette.accentAlt.darkened(0.66), 0.81);
    }

    canvas.fill(PlantPath::quadLoop({ bx, rim - 0.4 * s },
                                    { { { bx + 10 * s, rim - 0.5 * s }, plateRight },
                                      { { bx + 10 * s, rim + 7.5 * s }, { bx, rim + 10.5 * s } } }),
                palette.accentAlt.darkened(0.78));

    const QPointF capLeft(bx - capR, rim);
    const QPointF capRight(bx + capR, rim);
    // A quadratic curve rises half as far as its control point, so 1.95 makes the cap about capH
    // tall. Its lower edge dips 3.15 * s below the rim and covers the plate's upper edge, leaving
    // a strip of gills in view.
    canvas.fill(PlantPath::quadLoop(
                    capLeft, { { { bx, rim - 1.95 * capH }, capRight }, { { bx, rim + 0.42 * capH }, capLeft } }),
                palette.leaf);

    const QPointF shadeStart(bx + 0.14 * capR, rim - 1.2 * capH);
    canvas.fill(
        PlantPath::quadLoop(shadeStart,
                            { { { bx + 0.9 * capR, rim - 0.95 * capH }, capRight },
                              { { bx + 0.62 * capR, rim + 0.4 * capH }, { bx + 0.02 * capR, rim + 0.28 * capH } },
                              { { bx + 0.34 * capR, rim - 0.52 * capH }, shadeStart } }),
        palette.leafDark);

    const QPointF lightStart(bx - 0.86 * capR, rim - 0.3 * capH);
    canvas.fill(
        PlantPath::quadLoop(lightStart,
                            { { { bx - 0.66 * capR, rim - 1.14 * capH }, { bx - 0.06 * capR, rim - 1.42 * capH } },
                              { { bx - 0.3 * capR, rim - 0.95 * capH }, { bx - 0.4 * capR, rim - 0.66 * capH } },
                              { { bx - 0.66 * capR, rim - 0.4 * capH }, lightStart } }),
        palette.leaf.lightened(0.15));

    for (const Spot &spot : capSpots) {
        // At scale 1 the first spot lies 9.9 left of the middle and 11.4 above the rim, with
        // radius 3.1.
        const QPointF c(bx + 0.9 * capR * spot.fx, rim - 0.55 * capH + 0.7 * capH * spot.fy);
        const double r = spot.k * s;
        // The offset dark disc shows as a crescent at the lower right, opposite the highlight.
        canvas.fill(PlantPath::circle(c + QPointF(0.32 * r, 0.4 * r), r), palette.leafDark);
        canvas.fill(PlantPath::circle(c, r), palette.accent);
        canvas.fill(PlantPath::circle(c - QPointF(0.3 * r, 0.32 * r), 0.42 * r), palette.accent.lightened(0.4));
    }
}

void drawMushroomSeedling(PlantCanvas &canvas, const Palette &palette)
{
    const QPainterPath blade = lens({ 41, 84.5 }, { 38, 80 }, 1.4);
    canvas.fill(blade, palette.bark);
    canvas.stroke(blade, palette.bark.darkened(0.75), 0.9, 0.3);
    // Scale 0.72 gives a cap radius of 14.4, and the base shares the blade's ground height.
    drawOneMushroom(canvas, palette, { 50, 84.5 }, 0.72);
}
} // namespace PlantArtRenderer
