/*
 * Paints the olive tree as a seedling and at growth steps 1 to 4. The step selects the trunk, the
 * outline of the crown and the list of olives, and the layers go down in the order trunk, limb,
 * crown, fruit, fallen pieces. One silvery crown colour is worked out per drawing and reused for
 * the fruit shadows, so the shadows always suit the foliage.
 */
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/families/fruitshapes.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"

#include <array>
#include <vector>

namespace PlantArtRenderer {
namespace {
struct OliveTrunk {
    double halfWidth;
    double topY;
    double topX;
};

// Indexed by step minus one; steps 2 and 3 share the same trunk.
constexpr OliveTrunk oliveTrunks[] = { { 4.6, 62, 53 }, { 6.4, 54, 55 }, { 6.4, 54, 55 }, { 7.6, 54, 55 } };

// Entry 0 is the seedling and entries 1 to 4 are the grown steps, so the step is used directly
// here, unlike the trunk table. Points run clockwise from the top, and new ones should keep that
// order.
const std::vector<QPointF> &oliveCrownTips(int form)
{
    static const std::array<std::vector<QPointF>, 5> tips { {
        { { 53, 46 }, { 64, 52 }, { 58, 60 }, { 45, 60 }, { 41, 51 } },
        { { 52, 27 }, { 70, 32 }, { 77, 46 }, { 60, 56 }, { 41, 56 }, { 24, 46 }, { 33, 32 } },
        { { 53, 14 }, { 73, 18 }, { 84, 36 }, { 72, 52 }, { 50, 58 }, { 29, 53 }, { 16, 35 }, { 33, 18 } },
        { { 53, 12 }, { 76, 17 }, { 87, 35 }, { 75, 52 }, { 51, 58 }, { 27, 53 }, { 13, 33 }, { 31, 16 } },
        { { 53, 10 }, { 77, 16 }, { 89, 35 }, { 77, 53 }, { 52, 59 }, { 26, 54 }, { 11, 33 }, { 30, 15 } },
    } };
    return tips[form];
}

struct Olive {
    QPointF at;
    bool ripe;
};

// Gives 6, 9 or 12 olives for steps 2, 3 and 4. Step 1 places its two smaller olives itself.
std::vector<Olive> oliveList(int grown)
{
    std::vector<Olive> olives { { { 33, 44 }, true }, { { 60, 39 }, true },  { { 48, 49 }, false },
                                { { 68, 45 }, true }, { { 42, 37 }, false }, { { 54, 44 }, true } };
    if (grown >= 3)
        olives.insert(olives.end(), { { { 26, 43 }, true }, { { 74, 41 }, false }, { { 53, 28 }, true } });
    if (grown == 4)
        olives.insert(olives.end(), { { { 37, 29 }, false }, { { 65, 27 }, true }, { { 48, 21 }, true } });
    return olives;
}

// The crown's silvery green.
RGB crownColor(const PlantSpec::Palette &palette)
{
    return palette.leafLight.mixed({ 0.91, 0.9, 0.73 }, 0.34);
}

void drawOneOlive(PlantCanvas &canvas, const PlantSpec::Palette &palette, const Olive &olive, double s,
                  const RGB &shadow)
{
    const double x = olive.at.x();
    const double y = olive.at.y();
    const RGB &fruit = olive.ripe ? palette.accent : palette.accentAlt;
    // The shadow is centred half a unit right of the olive and one unit below it, so it shows past
    // the lower right edge.
    canvas.fill(PlantPath::ellipseIn({ x - 2 * s, y - 2.3 * s, 5 * s, 6.6 * s }), shadow);
    const QPainterPath body = PlantPath::ellipseIn({ x - 2.7 * s, y - 3.6 * s, 5.4 * s, 7.2 * s });
    canvas.fill(body, fruit.darkened(0.78));
    // Reuses the dark body, moved up and left, which leaves a dark rim at the lower right.
    canvas.fill(body.translated(-0.7 * s, -0.9 * s), fruit);
    canvas.fill(PlantPath::ellipseIn({ x - 1.7 * s, y - 2.3 * s, 2 * s, 2.6 * s }), fruit.lightened(0.24));
    canvas.fill(PlantPath::ellipseIn({ x - 1.5 * s, y - 2.1 * s, s, 1.4 * s }), FamilyPaint::white, 0.85);
}

void drawGnarledTrunk(PlantCanvas &canvas, const PlantSpec::Palette &palette, const OliveTrunk &trunk)
{
    const double hw = trunk.halfWidth;
    const double t = trunk.topY;
    const double x = trunk.topX;
    const RGB &bark = palette.bark;

    QPainterPath body = PlantPath::create();
    // The base is centred on x = 50 and widens with the step, while the top is always 6.4 wide
    // around topX.
    body.moveTo(50 - hw, 86);
    body.quadTo(47 - hw, 70, x - 3.2, t);
    // Rounds off the top: with the control point 3.2 above, the curve rises 1.6.
    body.quadTo(x, t - 3.2, x + 3.2, t);
    body.quadTo(x + hw + 1, 72, 50 + hw, 86);
    body.closeSubpath();
    canvas.fill(body, bark);

    QPainterPath shade = PlantPath::create();
    shade.moveTo(x + 0.32, t + 0.5);
    // Uses the same control and end point as the trunk's right side, so that the shade follows
    // that edge. Change both together.
    shade.quadTo(x + hw + 1, 72, 50 + hw, 86);
    shade.lineTo(50 + 0.1 * hw, 86);
    shade.quadTo(x + 0.2 * hw, 72, x + 0.32, t + 0.5);
    shade.closeSubpath();
    canvas.fill(shade, bark.darkened(0.83));

    // Follows the left edge a little way inside it, as a strip of light.
    canvas.stroke(FamilyPaint::quadCurve({ 50.3 - hw, 85 }, { 47.7 - hw, 70 }, { x - 2.9, t + 0.5 }),
                  bark.lightened(0.15), 1.4);
    // A knot in the bark: a dark oval with a smaller light one up and left of its middle.
    canvas.fill(PlantPath::ellipseIn({ 47.6 - 0.2 * hw, 70, 4.8, 6 }), bark.darkened(0.84));
    canvas.fill(PlantPath::ellipseIn({ 48.5 - 0.2 * hw, 70.9, 2, 2.8 }), bark.lightened(0.12));
}

void strayLeaf(PlantCanvas &canvas, QPointF from, QPointF to, const RGB &color)
{
    const QPainterPath leaf = lens(from, to, 1.5);
    canvas.fill(leaf, color);
    canvas.stroke(leaf, color.darkened(0.8), 0.5);
}
} // namespace

void drawOlive(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const RGB crown = crownColor(palette);
    drawGnarledTrunk(canvas, palette, oliveTrunks[grown - 1]);
    // Painted before the crown, which then covers the limb's far end.
    if (grown >= 2)
        taperedLimb(canvas, { { 56, 61 }, 4.2, { 37, 51 }, 1.1, 1.2 }, palette.bark);
    fruitCrown(canvas, oliveCrownTips(grown), crown, 0.24);
    if (grown == 1) {
        drawOneOlive(canvas, palette, { { 47, 49 }, true }, 0.85, crown.darkened(0.8));
        drawOneOlive(canvas, palette, { { 61, 47 }, false }, 0.78, crown.darkened(0.8));
        return;
    }
    const std::vector<Olive> olives = oliveList(grown);
    // Paints the lowest olives first, so that higher ones overlap them. At step 2 the y values run
    // 49, 45, 44, 44, 39, 37, and the stable sort keeps the two at 44 in list order.
    for (const Olive &olive : stablySorted<Olive>(
             olives, [](const Olive &o) { return o.at.y(); }, SortOrder::Descending))
        drawOneOlive(canvas, palette, olive, 1, crown.darkened(0.78));
    if (grown >= 3)
        fruitFallen(canvas, palette, PlantSpec::FruitKind::Olive, { 71, 85.4 });
    if (grown == 4) {
        strayLeaf(canvas, { 76.7, 38 }, { 79.3, 42 }, crown);
        strayLeaf(canvas, { 25.1, 42 }, { 22.9, 46 }, palette.leafLight);
    }
}

void drawOliveSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    const RGB crown = crownColor(palette);
    taperedLimb(canvas, { { 49, 86 }, 5.4, { 53, 58 }, 1.7, 1.224 }, palette.bark);
    // Entry 0 is the small five-point crown that belongs to the seedling.
    fruitCrown(canvas, oliveCrownTips(0), crown, 0.34);
    // One ripe and one unripe olive, scaled down to suit the small crown.
    drawOneOlive(canvas, palette, { { 49, 54 }, true }, 0.8, crown.darkened(0.8));
    drawOneOlive(canvas, palette, { { 57, 56 }, false }, 0.72, crown.darkened(0.8));
}
} // namespace PlantArtRenderer
