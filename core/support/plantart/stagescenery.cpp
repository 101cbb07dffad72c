/*
 * Paints the ground around a plant, plus a seed and a sprout, on a canvas whose y grows downwards
 * and whose middle is x = 50. The functions keep nothing between calls, and within each one the
 * order of the fills and strokes is the order of depth: a later shape covers an earlier one.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
const RGB black(0, 0, 0);

// A leaf from a lens, filled, outlined and given a midrib in the same faint stroke.
void sproutLeaf(PlantCanvas &canvas, QPointF from, QPointF to, double bulge, const RGB &fill, const RGB &line)
{
    const QPainterPath leaf = lens(from, to, bulge);
    canvas.fill(leaf, fill);
    canvas.stroke(leaf, line, 0.9, 0.3);
    QPainterPath midrib = PlantPath::create();
    midrib.moveTo(from);
    midrib.lineTo(to);
    canvas.stroke(midrib, line, 0.9, 0.3);
}
} // namespace

void drawSoil(PlantCanvas &canvas)
{
    // The first ellipse ends at y 99 and the second at 93, so this order leaves a rim of
    // soilBottom 6 units deep at the front.
    canvas.fill(PlantPath::ellipseIn({ 14, 80, 72, 19 }), soilBottom());
    canvas.fill(PlantPath::ellipseIn({ 18, 79, 64, 14 }), soilTop());
    canvas.fill(PlantPath::ellipseIn({ 26, 81.4, 38, 6 }), soilTop().lightened(0.18));
    canvas.fill(PlantPath::ellipseIn({ 21.3, 87.4, 4.4, 2.8 }), soilTop().lightened(0.3));
    canvas.fill(PlantPath::ellipseIn({ 74.8, 88.7, 3.4, 2.2 }), soilTop().lightened(0.24));
}

void drawContactShadow(PlantCanvas &canvas, double width)
{
    // The added constants keep a narrow shadow from going flat: a width of 10 gives 3.3 and 2.3 as
    // the second sizes. The smaller ellipse darkens the middle of the larger.
    canvas.fill(PlantPath::ellipse({ 50, 85.6 }, width, 0.17 * width + 1.6), black, 0.1);
    canvas.fill(PlantPath::ellipse({ 50, 85.2 }, 0.66 * width, 0.12 * width + 1.1), black, 0.08);
}

void drawSeed(PlantCanvas &canvas, const Palette &palette)
{
    const RGB &seed = palette.seed;
    const QPainterPath body = PlantPath::ellipseIn({ 42.5, 69.4, 15, 19.2 });
    canvas.fill(body, seed);
    canvas.stroke(body, seed.darkened(0.72), 1.4);

    QPainterPath seam = PlantPath::create();
    seam.moveTo(50, 71);
    seam.quadTo(46.5, 79, 50, 87);
    canvas.stroke(seam, seed.darkened(0.76), 0.9);

    // The highlight crosses the seam (at y 76 the seam is near x 48.5 and the highlight reaches
    // 49.4), so it is left translucent.
    canvas.fill(PlantPath::ellipseIn({ 44.6, 72.6, 4.8, 6.8 }), seed.lightened(0.4), 0.7);
}

void drawSprout(PlantCanvas &canvas, const Palette &palette)
{
    QPainterPath stem = PlantPath::create();
    stem.moveTo(50, 87);
    stem.quadTo(46, 74, 50, 60);
    canvas.stroke(stem, palette.leafDark, 2.6);

    sproutLeaf(canvas, { 50, 69 }, { 35, 60 }, 5, palette.leaf, palette.leafDark);
    sproutLeaf(canvas, { 50, 66 }, { 65, 57 }, 5, palette.leafLight, palette.leafDark);
    sproutLeaf(canvas, { 50, 63 }, { 50, 50 }, 3.4, palette.leaf, palette.leafDark);
    canvas.fill(lens({ 50, 58 }, { 50, 50.5 }, 2), palette.accent, 0.3);
}

void grassTuft(PlantCanvas &canvas, QPointF at, const RGB &color, double h)
{
    // The height h moves the tips up but not apart: with h = 5 at (22, 84.6) they stand at x
    // 18.92, 22 and 25.08, all at y 79.6.
    for (const double side : { -1.0, 0.0, 1.0 }) {
        QPainterPath blade = PlantPath::create();
        blade.moveTo(at);
        blade.quadTo(at.x() + 1.32 * side, at.y() - 0.55 * h, at.x() + 3.08 * side, at.y() - h);
        canvas.stroke(blade, color, 1.2);
    }
}

void tinyFlower(PlantCanvas &canvas, QPointF at, const RGB &color)
{
    for (int k = 0; k < 5; ++k) {
        const QPointF d = direction(2.0 * std::numbers::pi * k / 5.0);
        const QPainterPath petal = lens(at + 0.4 * d, at + 2.0 * d, 1.1);
        canvas.fill(petal, color);
        canvas.stroke(petal, color.darkened(0.8), 1.4);
    }
    // Painted last to cover the place where the petals meet.
    canvas.fill(PlantPath::ellipseIn({ at.x() - 0.9, at.y() - 0.9, 1.8, 1.8 }), gold());
}

void drawGroundDetails(PlantCanvas &canvas, const Palette &palette, Form form)
{
    // Forms other than these two get no details.
    if (form == Form::Flourishing) {
        grassTuft(canvas, { 22, 84.6 }, palette.leafDark, 5);
        grassTuft(canvas, { 78, 84.6 }, palette.leafDark, 5);
    } else if (form == Form::Grand) {
        grassTuft(canvas, { 22, 84.6 }, palette.leafDark, 7);
        grassTuft(canvas, { 78, 84.6 }, palette.leafDark, 7);
        grassTuft(canvas, { 30, 86 }, palette.leaf, 5);
        grassTuft(canvas, { 70, 86 }, palette.leaf, 5);
        tinyFlower(canvas, { 18, 85 }, palette.accent);
        tinyFlower(canvas, { 82, 84.5 }, palette.accentAlt);
    }
}
} // namespace PlantArtRenderer
