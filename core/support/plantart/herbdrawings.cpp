/*
 * Draws the herb at its five stages, the lavender and flower seedlings, and the leaf, bud and bee
 * pieces they are built from. For the herb, the Form picks a stem table, the stems are sorted by
 * lean, and each is painted with its leaf pairs. The seedlings follow one pattern instead: a
 * highlighted stem, two blade leaves, then the buds on top. Shapes are layered from base colour to
 * shade to highlight, so the order of the fills matters throughout.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
// clang-format off
constexpr std::array<HerbStem, 3> seedlingStems{{
    {0, -1, 19, 0.6, false}, {-3.5, -7, 12, 0.48, false}, {3.5, 7, 12.5, 0.48, false}}};
constexpr std::array<HerbStem, 3> youngStems{{
    {0, -1.5, 30, 0.85, false}, {-4, -10, 21, 0.7, false}, {4, 10, 22, 0.7, false}}};
constexpr std::array<HerbStem, 5> matureStems{{
    {0, -2, 42, 1, false}, {-4.5, -10, 33, 0.85, false}, {4.5, 10, 34, 0.85, false},
    {-8, -18, 23, 0.66, false}, {8, 18, 24, 0.66, false}}};
constexpr std::array<HerbStem, 6> flourishingStems{{
    {0, -2, 46, 1.05, true}, {-4.5, -10, 37, 0.9, false}, {4.5, 10, 38, 0.9, false},
    {-8.5, -19, 27, 0.7, false}, {8.5, 19, 28, 0.7, false}, {0, 5, 18, 0.55, false}}};
constexpr std::array<HerbStem, 7> grandStems{{
    {0, -2, 50, 1.1, true}, {-4.5, -9, 42, 0.95, true}, {4.5, 9, 42, 0.95, false},
    {-8.5, -19, 32, 0.78, false}, {8.5, 19, 33, 0.78, false}, {-12, -26, 21, 0.6, false},
    {12, 26, 22, 0.6, false}}};
// clang-format on

std::span<const HerbStem> stemsOf(Form form)
{
    // The returned span points into tables that live for the whole program, so it stays valid
    // after the call.
    switch (form) {
    case Form::Seedling:
        return seedlingStems;
    case Form::Young:
        return youngStems;
    case Form::Mature:
        return matureStems;
    case Form::Flourishing:
        return flourishingStems;
    case Form::Grand:
        return grandStems;
    }
    return seedlingStems;
}

// Two mirrored leaves at curve position `t`. `spread` is the angle in radians between a leaf and
// the stem's heading, and `length` and `width` go to herbLeaf unchanged.
struct LeafPair {
    double t;
    double spread;
    double length;
    double width;
};

// An upright bud outline standing on base: a petal path pointing straight up.
QPainterPath budOutline(QPointF base, double height, double halfWidth, double shoulder)
{
    // The angle is negative because y grows downwards on the canvas.
    return petalPath(base, -std::numbers::pi / 2.0, height, halfWidth, shoulder);
}

void stemHighlightedStroke(PlantCanvas &canvas, const QPainterPath &stem, const Palette &palette, double width,
                           double highlightShift, double highlightWidth)
{
    canvas.stroke(stem, palette.leafDark, width);
    // Must follow the wide stroke, or the stem would hide it. For the lavender's 2.6 wide stem the
    // highlight spans 1.14 to 0.10 left of the centre line, which keeps it inside the stem.
    canvas.stroke(stem.translated(highlightShift, 0), palette.leaf.lightened(0.1), highlightWidth);
}
} // namespace

// Paints a leaf from `at` along `angle` in radians. `side` is 1 or -1 and picks the half that gets
// the dark tone. `width` is how far the control points stand off the axis, not the leaf's breadth:
// the outline reaches only about 0.7 of it on either side, so width 4.3 gives a leaf about 6
// across.
void herbLeaf(PlantCanvas &canvas, const Palette &palette, QPointF at, double angle, double length, double width,
              double side)
{
    const QPointF u = direction(angle);
    const QPointF n = perpendicular(u);
    const QPointF tip = at + length * u;
    // Bows the midrib slightly towards the dark side. The shaded half and the midrib stroke share
    // this point, so the line runs exactly along the colour seam.
    const QPointF midribControl = at + 0.5 * length * u + 0.16 * side * width * n;

    QPainterPath body = PlantPath::create();
    body.moveTo(at);
    body.cubicTo(at + 0.22 * length * u + width * n, at + 0.88 * length * u + 0.86 * width * n, tip);
    body.cubicTo(at + 0.88 * length * u - 0.86 * width * n, at + 0.22 * length * u - width * n, at);
    body.closeSubpath();
    canvas.fill(body, palette.leaf);

    QPainterPath shaded = PlantPath::create();
    shaded.moveTo(at);
    shaded.quadTo(midribControl, tip);
    // Retraces the body's own edge on the chosen side, backwards from the tip. Its factors must
    // match those of the body, or the shade would spill over or leave a gap.
    shaded.cubicTo(at + 0.88 * length * u + 0.86 * side * width * n, at + 0.22 * length * u + side * width * n, at);
    shaded.closeSubpath();
    canvas.fill(shaded, palette.leafDark);

    QPainterPath midrib = PlantPath::create();
    midrib.moveTo(at);
    midrib.quadTo(midribControl, tip);
    canvas.stroke(midrib, palette.leafDark.darkened(0.8), 0.65, 0.5);
}

void exHerbStemArt(PlantCanvas &canvas, const Palette &palette, QPointF base, double lean, double h, double leafScale,
                   bool bud)
{
    const QPointF tip(base.x() + lean, base.y() - h);
    // With only a quarter of the lean at 0.55 of the height, the stem rises almost upright and
    // bends further up.
    const QPointF control(base.x() + 0.25 * lean, base.y() - 0.55 * h);

    QPainterPath stem = PlantPath::create();
    stem.moveTo(base);
    stem.quadTo(control, tip);
    canvas.stroke(stem, palette.leafDark, 1.9);

    const double s = leafScale;
    // For scale 1 the leaves are 10.5, 8.61 and 6.51 long going up. The last pair sits at the tip
    // and spreads just 0.5 rad, about 29 degrees against 60 for the others, which closes the
    // shoot.
    const std::array<LeafPair, 4> pairs { { { 0.3, 1.05, 10.5 * s, 4.3 * s },
                                            { 0.55, 1.05, 0.82 * 10.5 * s, 0.82 * 4.3 * s },
                                            { 0.78, 1.05, 0.62 * 10.5 * s, 0.62 * 4.3 * s },
                                            { 1.0, 0.5, 7 * s, 3 * s } } };
    for (const LeafPair &pair : pairs) {
        const QPointF at = quadPoint(base, control, tip, pair.t);
        // The direction (1 - t)(C - B) + t (T - C) has the angle of the curve's derivative.
        const QPointF heading = quadDerivative(base, control, tip, pair.t);
        const double theta = std::atan2(heading.y(), heading.x());
        // The opposite `side` values mirror the shading, so the two leaves match across the stem.
        herbLeaf(canvas, palette, at, theta - pair.spread, pair.length, pair.width, 1);
        herbLeaf(canvas, palette, at, theta + pair.spread, pair.length, pair.width, -1);
    }

    // The bud has a fixed size that ignores `leafScale`, and it goes on last to sit over the tip
    // leaves.
    if (bud) {
        canvas.fill(PlantPath::circle({ tip.x(), tip.y() - 1.6 }, 1.5), RGB(u"F2EAD3"));
        canvas.fill(PlantPath::circle({ tip.x() - 0.45, tip.y() - 2.0 }, 0.6), RGB(1, 1, 1), 0.9);
    }
}

void exHerb(PlantCanvas &canvas, const Palette &palette, Form form)
{
    // Strongly leaning stems are painted first, so the upright main stem ends up in front. The
    // flourishing table comes out with leans of 19, 19, 10, 10, 5 and 2; being stable, the sort
    // keeps equal leans in table order, left before right.
    const std::vector<HerbStem> stems = stablySorted(
        stemsOf(form), [](const HerbStem &stem) { return std::abs(stem.lean); }, SortOrder::Descending);
    for (const HerbStem &stem : stems)
        exHerbStemArt(canvas, palette, { 50 + stem.dx, 86 }, stem.lean, stem.h, stem.s, stem.bud);

    // A loose leaf lying on the soil, away from the stems.
    if (form == Form::Flourishing || form == Form::Grand)
        herbLeaf(canvas, palette, { 27, 86.2 }, 0.45, 6, 2.6, -1);
    if (form == Form::Grand) {
        herbLeaf(canvas, palette, { 74, 87 }, 2.8, 5.4, 2.3, 1);
        bee(canvas, { 72, 32 });
    }
}

void bee(PlantCanvas &canvas, QPointF at)
{
    const QPainterPath body = PlantPath::ellipse(at, 3, 2.2);
    canvas.fill(body, gold());
    canvas.stroke(body, gold().darkened(0.65), 0.6);

    // The stripes end 1.7 from the middle, where the body outline is still more than 2 away, so
    // they stay inside it.
    for (const double x : { at.x() - 0.7, at.x() + 1.1 }) {
        QPainterPath stripe = PlantPath::create();
        stripe.moveTo(x, at.y() - 1.7);
        stripe.lineTo(x, at.y() + 1.7);
        canvas.stroke(stripe, ink(), 0.7);
    }

    // The wings come last and partly transparent, so the body shows through where they overlap.
    for (const double x : { at.x() - 0.6, at.x() + 1.6 })
        canvas.fill(PlantPath::ellipse({ x, at.y() - 2.4 }, 1.8, 1.1), RGB(1, 1, 1), 0.75);
}

// Paints an arching blade that starts at `from`. The sign of `sweep` chooses left or right and its
// size scales the horizontal reach. With from (50, 74), sweep -1 and len 12, the tip is at (38,
// 68.72): 12 to the left and 0.44 * 12 up.
void exBladeLeaf(PlantCanvas &canvas, QPointF from, double sweep, double len, const Palette &palette)
{
    const double fx = from.x();
    const double fy = from.y();
    const double d = sweep * len;
    const QPointF tip(fx + d, fy - 0.44 * len);
    const QPointF back(fx + 0.52 * d, fy + 0.16 * len);

    QPainterPath blade = PlantPath::create();
    blade.moveTo(from);
    blade.quadTo(fx + 0.36 * d, fy - 0.82 * len, tip.x(), tip.y());
    blade.quadTo(back, from);
    blade.closeSubpath();
    canvas.fill(blade, palette.leaf);

    QPainterPath underside = PlantPath::create();
    underside.moveTo(from);
    // Returns through the same `back` point as the blade, so the dark underside shares the blade's
    // lower edge.
    underside.quadTo(fx + 0.48 * d, fy - 0.08 * len, tip.x(), tip.y());
    underside.quadTo(back, from);
    underside.closeSubpath();
    canvas.fill(underside, palette.leafDark);

    // The darkest patch covers the last 18 percent of the reach and gives the tip its turned look.
    const QPointF foldStart(fx + 0.82 * d, fy - 0.33 * len);
    QPainterPath fold = PlantPath::create();
    fold.moveTo(foldStart);
    fold.quadTo(fx + 0.95 * d, fy - 0.52 * len, tip.x(), tip.y());
    fold.quadTo(QPointF(fx + 0.9 * d, fy - 0.3 * len), foldStart);
    fold.closeSubpath();
    canvas.fill(fold, palette.leafDark.darkened(0.88));

    QPainterPath midrib = PlantPath::create();
    midrib.moveTo(from);
    // Stops just short of the tip; scaling by `sweep` keeps the gap on the inner side for both
    // directions.
    midrib.quadTo(fx + 0.45 * d, fy - 0.34 * len, tip.x() - 1.2 * sweep, tip.y() + 0.6);
    canvas.stroke(midrib, palette.leafDark.darkened(0.8), 0.7, 0.55);
}

void flowerBud(PlantCanvas &canvas, QPointF at, double r, const RGB &base)
{
    // Standing on at.y + r with height 2r, the bud is centred on `at`.
    canvas.fill(budOutline({ at.x(), at.y() + r }, 2 * r, 0.98 * r, 0.85), base);
    canvas.fill(budOutline({ at.x() + 0.34 * r, at.y() + 0.9 * r }, 1.86 * r, 0.5 * r, 0.85), base.darkened(0.83));
    canvas.fill(PlantPath::circle({ at.x() - 0.34 * r, at.y() - 0.4 * r }, 0.34 * r), base.lightened(0.36));
}

void drawLavenderSeedling(PlantCanvas &canvas, const Palette &palette)
{
    QPainterPath stem = PlantPath::create();
    stem.moveTo(50, 87);
    stem.quadTo(47, 70, 50, 54);
    stemHighlightedStroke(canvas, stem, palette, 2.6, -0.624, 1.04);

    exBladeLeaf(canvas, { 50, 74 }, -1, 12, palette);
    exBladeLeaf(canvas, { 50, 68 }, 1, 11, palette);

    // Goes from the widest whorl at y = 62 up to the narrowest at y = 52, so upper buds overlap
    // lower ones. The two colours swap from whorl to whorl.
    for (int w = 4; w >= 0; --w) {
        const double y = 52 + 2.5 * w;
        const double radius = 1.32 + 0.25 * w;
        const bool even = w % 2 == 0;
        const RGB &first = even ? palette.accent : palette.accentAlt;
        const RGB &second = even ? palette.accentAlt : palette.accent;
        flowerBud(canvas, { 50 - 0.72 * radius, y }, radius, first);
        flowerBud(canvas, { 50 + 0.72 * radius, y + 0.56 }, 0.94 * radius, second);
        // The lowest whorl gets no middle bud.
        if (w <= 3)
            flowerBud(canvas, { 50, y + 1 }, 0.82 * radius, first);
    }
    flowerBud(canvas, { 50, 49.6 }, 1.5, palette.accentAlt);
}

// The kind is unnamed and has no effect: seedling flowers differ by palette alone.
void drawFlowerSeedling(PlantCanvas &canvas, const Palette &palette, PlantSpec::FlowerKind)
{
    QPainterPath stem = PlantPath::create();
    stem.moveTo(50, 87);
    stem.quadTo(47.25, 71, 50.5, 55);
    stemHighlightedStroke(canvas, stem, palette, 3, -0.66, 1.26);

    exBladeLeaf(canvas, { 50, 72 }, -1, 15, palette);
    exBladeLeaf(canvas, { 50, 66 }, 1, 14, palette);

    const RGB &accent = palette.accent;
    const QPainterPath bud = budOutline({ 51, 58 }, 13.5, 5, 0.7);
    // A faint offset copy, laid down first to act as the bud's shadow.
    canvas.fill(bud.translated(0.4, 0.8), accent.darkened(0.7), 0.24);
    canvas.fill(bud, accent);
    canvas.fill(budOutline({ 52.5, 58 }, 12, 2.6, 0.7), accent.darkened(0.82));
    canvas.fill(budOutline({ 49.7, 56.5 }, 7, 1.9, 0.7), accent.lightened(0.24));

    // Painted after the bud so that they wrap its foot like sepals.
    exBladeLeaf(canvas, { 50.6, 56 }, -1, 9.5, palette);
    exBladeLeaf(canvas, { 51.4, 56 }, 1, 9.5, palette);
}
} // namespace PlantArtRenderer
