/*
 * Paints a lotus on its pond, from the seedling's small bud to a dense bloom with a second bud.
 * Both drawing functions work from back to front: water, pads, stem, then flower, so each layer
 * hides the lower end of the next one's support. The grown drawing reads its proportions from a
 * table by form number, while the seedling uses fixed numbers. The water tint comes from one
 * function that the pond and the notch in each pad share.
 */
#include "core/support/plantart/families/lotus.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>
#include <optional>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

struct LotusForm {
    double pondRx;
    double pondRy;
    double ripple;
    double bloomY;
    // The y where the stem stops. In forms 2 to 4 it is 10 below the bloom's centre, where the
    // petals painted later cover it.
    double stemEnd;
    double bloomScale;
    bool dense;
};

// Indexed by form number minus one. Forms 2 and 3 differ here only in the dense flag.
constexpr LotusForm lotusForms[] = {
    { 34, 6.5, 24, 61, 66, 1.0, false },
    { 34, 6.5, 24, 53, 63, 1.0, false },
    { 34, 6.5, 24, 53, 63, 1.0, true },
    { 38, 8, 28, 49, 59, 1.16, true },
};

// The tip is h above y0 and the sides reach hw from cx. The bottom curve sinks to y0 + 0.625 hw in
// the middle, so the shape extends below its base line.
QPainterPath teardrop(double cx, double hw, double h, double y0)
{
    QPainterPath path = PlantPath::create();
    path.moveTo(cx, y0 - h);
    path.quadTo(cx + 1.2 * hw, y0 - 0.34 * h, cx + hw, y0 + 0.3 * hw);
    path.quadTo(cx, y0 + 0.95 * hw, cx - hw, y0 + 0.3 * hw);
    path.quadTo(cx - 1.2 * hw, y0 - 0.34 * h, cx, y0 - h);
    path.closeSubpath();
    return path;
}

// A sepal as a lens, with its shade always on the lower side whichever way it points.
void sepal(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF root, QPointF tip, double bulge)
{
    canvas.fill(lens(root, tip, bulge), palette.leaf);
    const QPointF u = unit(tip - root);
    // Picks whichever perpendicular points down the canvas: in both cases its y is the absolute
    // value of u.x, and so not negative.
    const QPointF down = u.x() < 0 ? QPointF(u.y(), -u.x()) : QPointF(-u.y(), u.x());
    const QPointF mid = midpoint(root, tip);
    QPainterPath shade = PlantPath::create();
    shade.moveTo(root);
    shade.quadTo(mid + 0.9 * bulge * down, tip);
    // Returns along a flatter curve than the one out, 0.2 against 0.9 of the bulge, which leaves a
    // crescent.
    shade.quadTo(mid + 0.2 * bulge * down, root);
    shade.closeSubpath();
    canvas.fill(shade, palette.leafDark);
}

void pond(PlantCanvas &canvas, const RGB &water, double rx, double ry, double ripple)
{
    canvas.fill(PlantPath::ellipse({ 50, 82 }, rx, ry), water, 0.5);
    // This brighter patch has a fixed size, whereas the pond and the ripple grow with the form.
    canvas.fill(PlantPath::ellipse({ 50, 81.4 }, 25, 4.7), water.lightened(0.14), 0.6);
    canvas.stroke(PlantPath::ellipse({ 50, 81.6 }, ripple, 0.16 * ripple), water.lightened(0.34), 0.7, 0.7);
}

// One ring of ray petals, each filled, optionally overlaid with a shorter inner petal, and outlined.
void petalRing(PlantCanvas &canvas, QPointF c, int count, double turn, double inner, double length, double half,
               const RGB &fill, std::optional<RGB> innerFill, double innerLength, const RGB &edge, double edgeOpacity)
{
    for (int i = 0; i < count; ++i) {
        // The first petal points straight up and the rest follow at equal angles, 45 degrees apart
        // for eight. The turn is added after the conversion, so it must be in radians.
        const double theta = (i * 360.0 / count - 90) * degree + turn;
        const QPainterPath petal = rayPetalPath(c, theta, inner, length, half);
        canvas.fill(petal, fill);
        // The inner petal's length is a fraction of the outer one's and is ignored when there is
        // no inner fill.
        if (innerFill)
            canvas.fill(rayPetalPath(c, theta, inner, innerLength * length, 0.72 * half), *innerFill);
        canvas.stroke(petal, edge, 0.5, edgeOpacity);
    }
}
} // namespace

// A pad's notch is filled from this tint too, so that it looks like a gap showing the pond.
// Changing the pond colour anywhere else would break that match.
RGB meadowLotusWater(const PlantSpec::Palette &palette)
{
    return palette.leafLight.mixed(FamilyPaint::white, 0.45).mixed(RGB(u"CFE8EC"), 0.5);
}

void drawLilyPad(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF center, double radius)
{
    const double x = center.x();
    const double y = center.y();
    const double r = radius;
    canvas.fill(PlantPath::ellipse({ x + 0.8, y + 0.22 * r + 0.8 }, r, 0.374 * r), palette.leafDark.darkened(0.75),
                0.18);
    // The pad is a circle flattened to 0.44 of its width. The vertical factors below already
    // contain this, for instance 0.2728 is 0.62 * 0.44, so a new flattening has to be carried into
    // each of them.
    canvas.fill(PlantPath::ellipse(center, r, 0.44 * r), palette.leafDark);
    canvas.fill(PlantPath::ellipse({ x - 0.05 * r, y - 0.1496 * r }, 0.9 * r, 0.2728 * r), palette.leaf);
    canvas.fill(PlantPath::ellipse({ x - 0.24 * r, y - 0.2024 * r }, 0.46 * r, 0.1496 * r),
                palette.leaf.lightened(0.18));
    // Ten veins, 36 degrees apart. None points straight down: the nearest are at 72 and 108
    // degrees, either side of the notch.
    for (int j = 0; j < 10; ++j) {
        const double phi = j * 36 * degree;
        canvas.stroke(FamilyPaint::line(center, { x + 0.92 * r * std::cos(phi), y + 0.92 * 0.44 * r * std::sin(phi) }),
                      palette.leafDark, 0.4, 0.22);
    }
    QPainterPath notch = PlantPath::create();
    // The 0.2 is half the notch's opening in radians, measured from straight down, or about 11.5
    // degrees each way before flattening.
    const double notchY = y + 0.94 * 0.44 * r * std::cos(0.2);
    notch.moveTo(x, y + 0.0264 * r);
    notch.lineTo(x + 0.94 * r * std::sin(0.2), notchY);
    notch.lineTo(x - 0.94 * r * std::sin(0.2), notchY);
    notch.closeSubpath();
    canvas.fill(notch, meadowLotusWater(palette).mixed(palette.leafDark, 0.26));
}

void lotusBud(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale)
{
    const double x = at.x();
    const double y = at.y();
    const double bw = 6 * scale;
    const double bh = 15 * scale;
    const QPointF root(x, y + 0.3 * bw);
    // The sepals go first so that the petals cover the place where they meet.
    sepal(canvas, palette, root, { x - bw, y - 0.4 * bw }, 2 * scale);
    sepal(canvas, palette, root, { x + bw, y - 0.4 * bw }, 2 * scale);
    const RGB &petal = palette.accent;
    canvas.fill(teardrop(x, bw, bh, y), petal.darkened(0.86));
    // Each lighter teardrop is narrower and further left than the one below it, leaving the shaded
    // side on the right.
    canvas.fill(teardrop(x - 0.22 * bw, 0.8 * bw, 0.98 * bh, y), petal);
    canvas.fill(teardrop(x - 0.42 * bw, 0.42 * bw, 0.8 * bh, y), petal.lightened(0.24));
    canvas.stroke(
        FamilyPaint::quadCurve({ x, y - 0.9 * bh }, { x + 0.5 * bw, y - 0.3 * bh }, { x + 0.2 * bw, y + 0.1 * bw }),
        petal.darkened(0.8), 0.5, 0.4);
}

void lotusBloom(PlantCanvas &canvas, QPointF at, double scale, const PlantSpec::Palette &palette, bool dense)
{
    const double s = scale;
    const RGB &petal = palette.accent;
    const RGB edge = petal.darkened(0.72);
    const RGB back = petal.darkened(0.8);
    // The back ring is turned half a petal, so its petals show between those of the middle ring.
    const int backCount = dense ? 11 : 9;
    // The back ring is painted first, and all lengths carry the scale s, so the bloom keeps its
    // proportions at any size.
    petalRing(canvas, at, backCount, 180.0 / backCount * degree, 2.4 * s, 17 * s, 5.6 * s, back, std::nullopt, 0, edge,
              0.25);
    petalRing(canvas, at, dense ? 9 : 8, 0, 2 * s, 13.5 * s, 5.4 * s, petal, petal.darkened(0.87), 0.55, edge, 0.25);
    // The turn of 0.4 radians is about 23 degrees. This ring has six petals whether the bloom is
    // dense or not.
    petalRing(canvas, at, 6, 0.4, 1.2 * s, 8.6 * s, 4.2 * s, petal.lightened(0.3), petal, 0.5, edge, 0.2);

    const double pod = 3.6 * s;
    canvas.fill(PlantPath::circle(at, pod), gold().darkened(0.94));
    canvas.fill(PlantPath::circle(at + QPointF(-0.16, -0.18) * pod, 0.84 * pod), gold().lightened(0.18));
    for (int j = 0; j < 7; ++j) {
        const double phi = 0.3 + j * 360.0 / 7 * degree;
        // The seven seeds reach 2.48 s from the centre, inside the pod's radius of 3.6 s.
        canvas.fill(PlantPath::circle(at + 0.55 * pod * direction(phi), 0.5 * s), gold().darkened(0.72), 0.7);
    }
    canvas.fill(PlantPath::circle(at + QPointF(-0.4, -0.42) * pod, 0.2 * pod), FamilyPaint::white, 0.85);
}

void drawLotus(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const LotusForm &lotus = lotusForms[grown - 1];
    pond(canvas, meadowLotusWater(palette), lotus.pondRx, lotus.pondRy, lotus.ripple);
    // The side pad spans x from 62 to 92 and the main pad ends at 74, so painting it first puts it
    // behind.
    if (grown == 4)
        drawLilyPad(canvas, palette, { 77, 80 }, 15);
    drawLilyPad(canvas, palette, { 50, 78 }, 24);

    const double e = lotus.stemEnd;
    FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve({ 50, 77 }, { 48.5, (e + 77) / 2 }, { 50, e }),
                                 palette.leafDark, 2.6, palette.leaf.lightened(0.12), 0.6, 1);
    // Form 1 has a closed bud in place of the bloom and none of the later additions.
    if (grown == 1) {
        lotusBud(canvas, palette, { 50, 61 }, 1);
        return;
    }
    lotusBloom(canvas, { 50, lotus.bloomY }, lotus.bloomScale, palette, lotus.dense);
    if (grown == 4) {
        // The stalk ends at y = 60 and the bud's rounded base reaches about 61.4, so the bud hides
        // the join.
        canvas.stroke(FamilyPaint::quadCurve({ 72, 74 }, { 71, 67 }, { 75, 60 }), palette.leafDark, 1.9);
        lotusBud(canvas, palette, { 75, 58 }, 0.9);
    }
    // A fallen petal with a small shine, lying on the water.
    if (grown >= 3) {
        canvas.fill(lens({ 29, 82.7 }, { 37, 81.3 }, 2), palette.accent.lightened(0.08));
        canvas.fill(PlantPath::ellipse({ 32, 81.4 }, 1.4, 0.7), palette.accent.lightened(0.5), 0.7);
    }
}

// Makes a smaller pond with a single pad and bud. The stalk stops at y = 62, within the bud's
// base, which is painted over it.
void drawLotusSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    const RGB water = meadowLotusWater(palette);
    canvas.fill(PlantPath::ellipse({ 50, 82 }, 22, 4.5), water, 0.5);
    canvas.stroke(PlantPath::ellipse({ 50, 81.4 }, 15, 3), water.lightened(0.32), 0.6, 0.7);
    drawLilyPad(canvas, palette, { 45, 80 }, 13);
    canvas.stroke(FamilyPaint::quadCurve({ 57, 79 }, { 56, 70 }, { 59, 62 }), palette.leafDark, 1.9);
    lotusBud(canvas, palette, { 59, 61 }, 0.82);
}
} // namespace PlantArtRenderer
