/*
 * Paints the grown mushrooms and the bonsai for growth steps 1 to 4. Each drawing reads a table
 * for what its step contains, paints it from back to front, and adds details such as stones, glow
 * or a loose leaf at the later steps. The scenes share only small conventions: fixed canvas
 * coordinates, palette colours and the step number.
 */
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"

#include <array>
#include <vector>

namespace PlantArtRenderer {
namespace {
struct Mushroom {
    QPointF base;
    double scale;
    // The step at which the mushroom appears; it then stays. Step 1 has the centre one alone, step
    // 2 adds the left and step 3 the right.
    int firstForm;
};

// Back to front, so the large centre mushroom is always in front.
constexpr Mushroom mushrooms[] = { { { 32, 86 }, 0.66, 2 }, { { 69, 86.5 }, 0.8, 3 }, { { 50, 85 }, 1.05, 1 } };

struct Pad {
    QPointF center;
    double rx;
    double ry;
    double phase;
};

// The lists are built on the first call and kept for the whole run, so the returned reference
// stays valid. The step is used as an index without a check and must be 1 to 4. The steps have 1,
// 3, 4 and 5 pads, and later pads overlap earlier ones.
const std::vector<Pad> &bonsaiPads(int grown)
{
    static const std::array<std::vector<Pad>, 4> pads { {
        { { { 50, 46 }, 14, 9.6, 0.2 } },
        { { { 38, 45 }, 13, 9.2, 0.3 }, { { 61, 43 }, 12.5, 9, 0.7 }, { { 50, 33 }, 14, 9.6, 0 } },
        { { { 35, 45 }, 12.5, 9, 0.4 },
          { { 64, 44 }, 12, 8.6, 0.8 },
          { { 40, 34 }, 13, 9.2, 0.1 },
          { { 59, 33 }, 13.5, 9.4, 0.6 } },
        { { { 31, 44 }, 12, 8.6, 0.5 },
          { { 67, 45 }, 12, 8.6, 0.9 },
          { { 39, 34 }, 13, 9.2, 0.15 },
          { { 61, 33 }, 13.5, 9.4, 0.65 },
          { { 50, 24 }, 14, 9.6, 0 } },
    } };
    return pads[grown - 1];
}

// A soft glowing dot of light with a white core.
void mote(PlantCanvas &canvas, QPointF c, double r, const RGB &color)
{
    // The colour fades to zero opacity exactly at the circle's edge, so no outline shows.
    canvas.fill(PlantPath::circle(c, r), RadialGradient::between(c, 0.05 * r, r, { 0, color, 0.55 }, { 1, color, 0 }));
    canvas.fill(PlantPath::circle(c, 0.22 * r), FamilyPaint::white, 0.85);
}

// The width w is the full width, and the height is 0.72 w. The shade and the highlight are sized
// to stay inside the outline.
void stone(PlantCanvas &canvas, QPointF c, double w, const RGB &color)
{
    canvas.fill(PlantPath::ellipse(c, w / 2, 0.36 * w), color);
    canvas.fill(PlantPath::ellipse(c + QPointF(0.15, 0.08) * w, 0.31 * w, 0.23 * w), color.darkened(0.82));
    canvas.fill(PlantPath::ellipse(c + QPointF(-0.15, -0.13) * w, 0.16 * w, 0.11 * w), color.lightened(0.42));
}
} // namespace

void drawMushroom(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    // Four bark flakes along the ground, each leaning left, painted first so that the mushrooms
    // stand in front.
    for (const double x : { 36.0, 45.0, 54.0, 63.0 }) {
        const QPainterPath flake = lens({ x, 85 }, { x - 2, 79.5 }, 1.5);
        canvas.fill(flake, palette.bark);
        canvas.stroke(flake, palette.bark.darkened(0.75), 0.9, 0.3);
    }
    // The halo has to come before the mushrooms to shine from behind them; the motes further down
    // come after and float in front.
    if (grown == 4) {
        const RGB glow = palette.accent.mixed(gold(), 0.5).lightened(0.1);
        const QPointF centre(50, 62);
        canvas.fill(PlantPath::circle(centre, 32),
                    RadialGradient::between(centre, 1.6, 32, { 0, glow, 0.22 }, { 1, glow, 0 }));
    }
    for (const Mushroom &mushroom : mushrooms) {
        if (grown >= mushroom.firstForm)
            drawOneMushroom(canvas, palette, mushroom.base, mushroom.scale);
    }
    if (grown == 4) {
        const RGB light = palette.accentAlt.mixed(gold(), 0.4).lightened(0.2);
        mote(canvas, { 29, 40 }, 7, light);
        mote(canvas, { 71, 33 }, 6, light);
    }
}

void drawBonsai(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    drawBonsaiPot(canvas, palette);
    bonsaiTrunk(canvas, palette, grown >= 2);
    // Foliage follows the trunk so that it covers the branches' ends.
    for (const Pad &pad : bonsaiPads(grown))
        drawBonsaiPad(canvas, pad.center, pad.rx, pad.ry, pad.phase, palette);
    if (grown >= 3) {
        stone(canvas, { 43, 72.8 }, 4.4, palette.seed);
        // Mixed with bark so that the two stones differ in colour as well as size.
        stone(canvas, { 57, 73.2 }, 3.4, palette.seed.mixed(palette.bark, 0.5));
    }
    if (grown == 4) {
        const QPainterPath leaf = lens({ 70.6, 28 }, { 73.4, 32 }, 1.5);
        canvas.fill(leaf, palette.leaf);
        canvas.stroke(leaf, palette.leaf.darkened(0.8), 0.5);
    }
}
} // namespace PlantArtRenderer
