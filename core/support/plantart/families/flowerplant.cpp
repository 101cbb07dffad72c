/*
 * Paints the upright flower plant in four grown forms and hands daisies and lavender to drawings
 * of their own. drawFlower turns the form into a position 1 to 4, takes the stem measures from a
 * table and adds leaves, side branches, blooms, fallen petals and visitors as the position rises.
 * Later paint covers earlier paint, so the order of the calls is part of the picture. Positions
 * are fixed canvas coordinates with y growing downwards and the plant's foot at y 87.
 */
#include "core/support/plantart/families/flowerplant.h"

#include "core/support/plantart/families/blooms.h"
#include "core/support/plantart/families/daisylavender.h"
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>
#include <span>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
using FlowerKind = PlantSpec::FlowerKind;

struct FlowerForm {
    double stemTop;
    double stemWidth;
};

// Looked up with grown - 1, so positions 1 to 4 each need a row. stemTop is a y value, so a
// smaller number means a taller stem: 87 - 44 = 43 units in the first row, 87 - 32 = 55 in the
// last.
constexpr FlowerForm flowerForms[] = { { 44, 3.5 }, { 37, 4.3 }, { 37, 4.3 }, { 32, 4.8 } };

struct FallenPetal {
    QPointF at;
    double angle;
};

constexpr FallenPetal ordinaryPetals[] = { { { 33, 86.6 }, 0.6 }, { { 65, 87.0 }, -0.6 } };
constexpr FallenPetal grandPetals[] = {
    { { 30, 86.6 }, 0.5 }, { { 67, 87.2 }, -0.7 }, { { 40, 88.2 }, 2.4 }, { { 61, 85.6 }, 1.2 }
};

// A blade leaf from base aimed at a target: it leans towards the target's side and is a little
// longer than the distance to it.
void aimedLeaf(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF base, QPointF target)
{
    const QPointF offset = target - base;
    const double sweep = offset.x() < 0 ? -1.0 : 1.0;
    // Only the side of the target is passed on, not its exact direction. From (50, 71) to (31, 66)
    // the offset is (-19, -5), about 19.6 long, which gives sweep -1 and a length of about 22. The
    // floor of 8 keeps a leaf with a very near target visible.
    exBladeLeaf(canvas, base, sweep, std::max(8.0, 1.12 * length(offset)), palette);
}

// A side branch ending under a smaller bloom, with the stem's highlight rule.
void branch(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF from, QPointF control, QPointF to,
            double width)
{
    // The ratios keep the light line inside the stem: at width 3 it is centred 0.72 to the left
    // and reaches 0.72 + 0.6 = 1.32, short of the edge at 1.5. The main stem in drawFlower repeats
    // them, so change both together.
    FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve(from, control, to), palette.leafDark, width,
                                 palette.leaf.lightened(0.1), 0.24 * width, 0.4 * width);
}

void driftingPetal(PlantCanvas &canvas, QPointF from, QPointF to, const RGB &color)
{
    const QPainterPath petal = lens(from, to, 1.5);
    canvas.fill(petal, color);
    canvas.stroke(petal, color.darkened(0.8), 0.5);
}

void drawVisitor(PlantCanvas &canvas, const PlantSpec::Palette &palette, FlowerKind kind)
{
    switch (kind) {
    case FlowerKind::Tulip:
        driftingPetal(canvas, { 70.8, 26 }, { 73.2, 30 }, palette.accentAlt);
        butterfly(canvas, { 28, 32 }, palette.accentAlt);
        break;
    case FlowerKind::Sunflower:
        bee(canvas, { 74, 28 });
        bee(canvas, { 28, 40 });
        break;
    case FlowerKind::Rose:
        driftingPetal(canvas, { 70.6, 28 }, { 73.4, 32 }, palette.accentAlt);
        driftingPetal(canvas, { 65.2, 18 }, { 62.8, 22 }, palette.accent);
        break;
    case FlowerKind::Hibiscus:
        butterfly(canvas, { 75, 28 }, palette.accent);
        break;
    // These kinds return early from drawFlower. Naming them instead of using a default lets the
    // compiler warn about a new kind without a case.
    case FlowerKind::Daisy:
    case FlowerKind::Lavender:
        break;
    }
}
} // namespace

void drawFlower(PlantCanvas &canvas, const PlantSpec::Palette &palette, FlowerKind kind, Form form)
{
    if (kind == FlowerKind::Daisy) {
        exemplarDaisy(canvas, palette, form);
        return;
    }
    if (kind == FlowerKind::Lavender) {
        drawLavender(canvas, palette, form);
        return;
    }
    const int grown = FamilyPaint::grownIndex(form);
    const FlowerForm &shape = flowerForms[grown - 1];
    const double w = shape.stemWidth;
    FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve({ 50, 87 }, { 45.5, 64 }, { 50, shape.stemTop }),
                                 palette.leafDark, w, palette.leaf.lightened(0.1), 0.24 * w, 0.4 * w);
    aimedLeaf(canvas, palette, { 50, 71 }, { 31, 66 });
    aimedLeaf(canvas, palette, { 50, 60 }, { 69, 54 });
    if (grown == 1) {
        drawBud(canvas, palette, { 50, 42 });
        return;
    }
    if (grown == 2) {
        // Forms 2 and 3 share their stem measures, so this fixed y of 31 equals the stemTop - 6 =
        // 37 - 6 used further down. If the second row of the table changes, move this bloom too.
        drawBloom(canvas, palette, kind, { 50, 31 }, 1.02);
        return;
    }
    aimedLeaf(canvas, palette, { 50, 77 }, { 66, 75 });
    if (grown == 4) {
        branch(canvas, palette, { 50, 70 }, { 39, 60 }, { 32, 54 }, 3);
        drawBloom(canvas, palette, kind, { 31, 51 }, 0.62);
    }
    branch(canvas, palette, { 50, 66 }, { 61, 57 }, { 68, 50 }, 3.2);
    drawBloom(canvas, palette, kind, { 69, 47 }, 0.68);
    // Painted after both branches so that the main bloom covers them where they meet. Its centre
    // lies 6 above the stem's end, at y 31 in form 3 and y 26 in form 4.
    drawBloom(canvas, palette, kind, { 50, shape.stemTop - 6 }, grown == 4 ? 1.24 : 1.1);
    flowersFallenPetals(canvas, palette, kind, grown == 4);
    if (grown == 4)
        drawVisitor(canvas, palette, kind);
}

void drawBud(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at)
{
    constexpr double up = -std::numbers::pi / 2;
    const double x = at.x();
    const double y = at.y();
    const RGB &bud = palette.accent;
    // The body starts 8 below the given point. For the bud at (50, 42) that is y 50, lower than
    // the stem's end at 44, so the bud hides the end.
    const QPainterPath body = petalPath({ x, y + 8 }, up, 15.5, 5.6, 0.66);
    canvas.fill(body.translated(0.5, 0.8), bud.darkened(0.7), 0.22);
    canvas.fill(body, bud);
    canvas.fill(petalPath({ x + 1.7, y + 8 }, up, 14, 3, 0.66), bud.darkened(0.82));
    canvas.fill(petalPath({ x - 1.5, y + 6 }, up, 8, 2.1, 0.66), bud.lightened(0.24));
    canvas.fill(PlantPath::circle({ x, y - 6.2 }, 1.8), bud.lightened(0.34));
    // The two leaves come last, one to each side, so that they lie over the foot of the bud.
    exBladeLeaf(canvas, { x - 0.4, y + 7.4 }, -1, 13, palette);
    exBladeLeaf(canvas, { x + 0.4, y + 7.4 }, 1, 13, palette);
}

void flowersFallenPetals(PlantCanvas &canvas, const PlantSpec::Palette &palette, FlowerKind, bool grand)
{
    // The tables differ in length, so both become spans to give the conditional a single type.
    const std::span<const FallenPetal> petals =
        grand ? std::span<const FallenPetal>(grandPetals) : std::span<const FallenPetal>(ordinaryPetals);
    for (const FallenPetal &petal : petals) {
        const QPainterPath outline = rayPetalPath(petal.at, petal.angle, 0.4, 4.6, 1.6);
        canvas.fill(outline.translated(0.3, 0.6), FamilyPaint::black, 0.12);
        canvas.fill(outline, palette.accent);
        // The darker core reuses the position and angle of the outline, which keeps it aligned
        // with its petal.
        canvas.fill(rayPetalPath(petal.at, petal.angle, 1.6, 2.6, 0.8), palette.accent.darkened(0.84));
    }
}
} // namespace PlantArtRenderer
