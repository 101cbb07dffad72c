/*
 * Draws the lemon and cherry trees in their four grown forms, and passes olives and strawberries
 * on to their own drawings. drawFruitTree paints the trunk, then the crown, then the fruit, with
 * blossoms on lemons and a fallen fruit in the later forms; each layer covers the one before. The
 * tables are read by the grown position 1 to 4, without a range check of their own. Single fruits
 * and blossoms are drawn around a given point at a given scale, so their offsets are multiples of
 * that scale.
 */
#include "core/support/plantart/families/fruittrees.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/families/fruitshapes.h"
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
using FruitKind = PlantSpec::FruitKind;

const std::vector<QPointF> &crownTips(int grown)
{
    // Built once on the first call, so the returned reference stays valid. Each row runs clockwise
    // from the top, the order crownRing needs to place a valley between neighbours.
    static const std::array<std::vector<QPointF>, 4> tips { {
        { { 50, 26 }, { 69, 31 }, { 78, 45 }, { 60, 56 }, { 40, 56 }, { 22, 45 }, { 31, 31 } },
        { { 49, 13 }, { 69, 17 }, { 85, 35 }, { 73, 52 }, { 50, 58 }, { 28, 53 }, { 15, 34 }, { 32, 18 } },
        { { 49, 11 }, { 71, 16 }, { 88, 34 }, { 76, 52 }, { 51, 59 }, { 27, 54 }, { 12, 33 }, { 30, 16 } },
        { { 49, 9 }, { 72, 15 }, { 90, 34 }, { 78, 53 }, { 52, 60 }, { 26, 55 }, { 10, 33 }, { 29, 15 } },
    } };
    return tips[grown - 1];
}

std::vector<QPointF> fruitPositions(FruitKind kind, int grown)
{
    std::vector<QPointF> fruits = kind == FruitKind::Lemon
        ? std::vector<QPointF> { { 30, 45 }, { 62, 34 }, { 45, 50 }, { 71, 44 }, { 40, 37 }, { 56, 49 }, { 50, 42 } }
        : std::vector<QPointF> { { 30, 34 }, { 62, 31 }, { 70, 44 }, { 44, 43 }, { 50, 25 } };
    // The forms build on each other, so fruit keeps its place as the tree grows: lemons number 7,
    // 10 and 13 in forms 2 to 4, cherry pairs 5, 8 and 11. Form 1 has its own two positions in
    // drawFruitTree.
    if (grown >= 3)
        fruits.insert(fruits.end(), { { 23, 43 }, { 77, 40 }, { 37, 48 } });
    if (grown == 4)
        fruits.insert(fruits.end(), { { 35, 27 }, { 64, 25 }, { 53, 34 } });
    return fruits;
}

constexpr QPointF blossomPositions[] = { { 30, 40 }, { 70, 37 }, { 50, 24 } };
constexpr double trunkWidths[] = { 9, 12.5, 12.5, 15 };

void drawLemon(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double s)
{
    const double x = at.x();
    const double y = at.y();
    const RGB &fruit = palette.accent;
    // The shadow takes a darkened leaf colour instead of black because the fruit hangs in front of
    // the foliage.
    canvas.fill(pointedFruit({ x + 0.7 * s, y + 1.5 * s }, 4.1 * s, 5 * s), palette.leaf.darkened(0.76));
    const QPainterPath lemon = pointedFruit(at, 4.3 * s, 5.2 * s);
    canvas.fill(lemon, fruit.darkened(0.78));
    // The lit copy moves up and left, leaving a rim of the darker body visible at the lower right.
    canvas.fill(lemon.translated(-1.1 * s, -1.4 * s), fruit);
    canvas.fill(PlantPath::ellipseIn({ x - 3 * s, y - 3.7 * s, 3.4 * s, 4.2 * s }), fruit.lightened(0.26));
    canvas.fill(PlantPath::ellipseIn({ x - 2.7 * s, y - 3.3 * s, 1.8 * s, 2.2 * s }), FamilyPaint::white, 0.9);
    canvas.fill(PlantPath::ellipseIn({ x - 0.3 * s, y + 4.4 * s, 1.4 * s, 1.4 * s }), fruit.darkened(0.76));
}

// The point given is where the two stems meet, not the middle of the fruit. At scale 1 the
// cherries hang 6.6 and 7.2 below it, so a pair at (50, 25) has its centres at (47.4, 31.6) and
// (52.8, 32.2).
void drawCherryPair(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double s)
{
    const double x = at.x();
    const double y = at.y();
    const RGB &fruit = palette.accent;
    canvas.fill(PlantPath::ellipseIn({ x - 0.7 * s, y - 2.2 * s, 1.4 * s, 1.4 * s }), palette.leafDark);
    // The stems keep their width at every scale.
    canvas.stroke(FamilyPaint::quadCurve({ x, y - 1.5 * s }, { x - 3 * s, y + 1.6 * s }, { x - 2.6 * s, y + 5.2 * s }),
                  palette.leafDark, 0.85);
    canvas.stroke(FamilyPaint::quadCurve({ x, y - 1.5 * s }, { x + 3.4 * s, y + 2 * s }, { x + 2.8 * s, y + 5.6 * s }),
                  palette.leafDark, 0.85);
    struct Cherry {
        QPointF center;
        double r;
    };
    // The radii are large enough to cover the stem ends: the left stem stops 1.4 above its
    // cherry's centre, well within the radius of 3.4. The cherries must therefore be painted after
    // the stems.
    const Cherry cherries[] = { { { x - 2.6 * s, y + 6.6 * s }, 3.4 * s }, { { x + 2.8 * s, y + 7.2 * s }, 3.6 * s } };
    for (const Cherry &cherry : cherries) {
        const QPointF c = cherry.center;
        const double r = cherry.r;
        canvas.fill(PlantPath::ellipse(c + QPointF(0.7, 1.1) * s, 0.92 * r, 0.7 * r), palette.leaf.darkened(0.76));
        const QPainterPath body = PlantPath::circle(c, r);
        canvas.fill(body, fruit.darkened(0.78));
        canvas.fill(body.translated(-0.9 * s, -0.95 * s), fruit);
        canvas.fill(PlantPath::ellipse(c + QPointF(-1.1, -1.2) * s, 0.42 * r, 0.46 * r), fruit.lightened(0.2));
        canvas.fill(PlantPath::ellipse(c + QPointF(-1.4, -1.5) * s, 0.8 * s, 0.9 * s), FamilyPaint::white, 0.9);
    }
}
} // namespace

void drawFruit(PlantCanvas &canvas, const PlantSpec::Palette &palette, FruitKind kind, QPointF at, double scale)
{
    // Other kinds draw nothing here.
    if (kind == FruitKind::Lemon)
        drawLemon(canvas, palette, at, scale);
    else if (kind == FruitKind::Cherry)
        drawCherryPair(canvas, palette, at, scale);
}

void fruitBlossom(PlantCanvas &canvas, QPointF at, double scale, const RGB &eye)
{
    const double s = scale;
    const RGB shaded(u"E4DFCE");
    const RGB lit(u"FFFDF4");
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart, the first pointing straight up.
        const double theta = i * 2 * pi / 5 - pi / 2;
        const QPointF d = direction(theta);
        const QPointF n = perpendicular(d);
        // The petal runs outwards from b near the centre through its widest part at m to the tip
        // t; n gives the sideways direction, so the two halves mirror each other.
        const QPointF b = at + d * 0.5 * s;
        const QPointF m = at + d * 2.15 * s;
        const QPointF t = at + d * 3.5 * s;
        const double w = 1.5 * s;
        QPainterPath petal = PlantPath::create();
        petal.moveTo(b + n * 0.5 * w);
        petal.quadTo(b + n * 1.08 * w, m + n * w);
        petal.quadTo(t + n * 0.6 * w, t);
        petal.quadTo(t - n * 0.6 * w, m - n * w);
        petal.quadTo(b - n * 1.08 * w, b - n * 0.5 * w);
        petal.closeSubpath();
        // Tests how far a petal faces away from the upper right. The five cosines are about 0.71,
        // 0.89, -0.16, -0.99 and -0.45, so the last two petals are shaded; the limit of -0.2 just
        // keeps the third one lit.
        canvas.fill(petal, std::cos(theta + pi / 4) < -0.2 ? shaded : lit);
    }
    // Painted after the petals because its radius of 1.35 hides their open inner ends, which start
    // at 0.5.
    canvas.fill(PlantPath::circle(at, 1.35 * s), eye);
    canvas.fill(PlantPath::circle(at - QPointF(0.35, 0.4) * s, 0.7 * s), eye.lightened(0.4));
}

void drawFruitTree(PlantCanvas &canvas, const PlantSpec::Palette &palette, FruitKind kind, Form form)
{
    if (kind == FruitKind::Olive) {
        drawOlive(canvas, palette, form);
        return;
    }
    if (kind == FruitKind::Strawberry) {
        drawStrawberry(canvas, palette, form);
        return;
    }
    const int grown = FamilyPaint::grownIndex(form);
    const double crownBase = grown == 1 ? 59 : 55;
    taperedLimb(canvas, { { 50, 86 }, trunkWidths[grown - 1], { 50, crownBase }, 2.8, 2.016 }, palette.bark);
    fruitCrown(canvas, crownTips(grown), palette.leaf, 0.22);
    if (grown == 1) {
        drawFruit(canvas, palette, kind, { 42, 44 }, 0.82);
        drawFruit(canvas, palette, kind, { 58, 42 }, 0.82);
        return;
    }
    const std::vector<QPointF> fruits = fruitPositions(kind, grown);
    // The lowest fruit is painted first, so a higher one overlaps the fruit beneath it. For lemons
    // in form 2 the order starts at (45, 50) and ends at (62, 34). Fruits at equal height keep
    // their list order.
    for (const QPointF &fruit : stablySorted<QPointF>(
             fruits, [](QPointF p) { return p.y(); }, SortOrder::Descending))
        drawFruit(canvas, palette, kind, fruit, 1);
    if (kind == FruitKind::Lemon) {
        // Takes one blossom in form 2, two in form 3 and all three in form 4. The count must not
        // exceed the table's length, so a further form would need another position.
        for (const QPointF &blossom : std::span(blossomPositions).first(grown - 1))
            fruitBlossom(canvas, blossom, 1, palette.accentAlt);
    }
    if (grown >= 3)
        fruitFallen(canvas, palette, kind, { 70, 85.4 });
}
} // namespace PlantArtRenderer
