/*
 * Paints a bunch of meadow flowers whose stems lean out from a narrow foot. A stem's position in
 * the list decides its colour, its bloom design and whether it bears a leaf, so list order carries
 * meaning. Stems and leaves are painted first and then the blooms from lowest to highest, so that
 * no stem crosses a bloom; fallen petals and a butterfly follow at later stages. The seedling uses
 * the same stem and bloom painting, but finishes one stem with its bloom before the next.
 */
#include "core/support/plantart/families/blooms.h"
#include "core/support/plantart/families/daisylavender.h"
#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

// The bloom colour of a meadow stem, by its index mod 6.
RGB meadowColor(const PlantSpec::Palette &palette, int index)
{
    // A negative index gives a negative remainder, which lands in the default colour unless it
    // divides evenly; the callers here pass 0 or more.
    switch (index % 6) {
    case 0:
        return palette.accent;
    case 1:
        return palette.accentAlt;
    case 2:
        return RGB(u"9B7BD4");
    case 3:
        return RGB(u"F3ECDD");
    case 4:
        return RGB(u"6FB0E0");
    default:
        return RGB(u"F08C4B");
    }
}

// Stages have 3, 9, 12 and 15 stems. From the second stage on, new stems are appended so that
// earlier ones keep their index, and with it colour and design; inserting one in the middle would
// change those after it.
std::vector<QPointF> meadowStems(int grown)
{
    if (grown == 1)
        return { { 42, 47 }, { 50, 41 }, { 58, 47 } };
    std::vector<QPointF> stems { { 32, 42 }, { 40, 31 }, { 50, 25 }, { 60, 31 }, { 68, 42 },
                                 { 44, 46 }, { 56, 46 }, { 37, 52 }, { 63, 52 } };
    if (grown >= 3)
        stems.insert(stems.end(), { { 28, 47 }, { 72, 47 }, { 50, 35 } });
    if (grown == 4)
        stems.insert(stems.end(), { { 36, 22 }, { 64, 22 }, { 50, 18 } });
    return stems;
}

// Indexed by growth stage minus one, so the stage must stay within 1 to 4.
constexpr double bloomScales[] = { 0.85, 1.0, 1.05, 1.12 };

struct GroundPetal {
    QPointF at;
    double angle;
};

constexpr GroundPetal groundPetals[] = { { { 31, 87 }, 0.5 }, { { 68, 86.8 }, -0.6 }, { { 49, 88.2 }, 2.3 } };

struct SeedlingStem {
    QPointF bloom;
    int type;
};

constexpr SeedlingStem wildflowerSeedlings[] = { { { 45, 58 }, 0 }, { { 56, 53 }, 1 }, { { 50, 49 }, 2 } };

// Returned to the caller so that leaves can be set on points of the very curve that was stroked.
struct StemCurve {
    QPointF foot;
    QPointF control;
    QPointF end;
};

// A meadow stem from its foot up to just below its bloom, stroked with its highlight.
StemCurve meadowStem(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF foot, QPointF bloom, double drop,
                     double controlY, double width)
{
    // The control lies halfway between the bloom and x = 50, not the foot. A bloom at (32, 42)
    // with drop 4 and controlY 66 gives control (41, 66) and end (32, 46).
    const StemCurve curve { foot, { (bloom.x() + 50) / 2, controlY }, { bloom.x(), bloom.y() + drop } };
    FamilyPaint::highlightedStem(canvas, FamilyPaint::quadCurve(curve.foot, curve.control, curve.end), palette.leafDark,
                                 width, palette.leaf.lightened(0.1), 0.24 * width, 0.4 * width);
    return curve;
}

// The five-petal (type 0) and six-petal (type 2) designs: shaded pointed petals around a centre.
void pointedBloom(PlantCanvas &canvas, QPointF c, const RGB &color, double scale, int petals, double turn,
                  double baseOffset, double length, double halfWidth, double tip, double light)
{
    for (int i = 0; i < petals; ++i) {
        // Subtracting a quarter turn makes the first petal point up; turn is in radians and
        // rotates the whole bloom.
        const double theta = i * 360.0 / petals * degree - std::numbers::pi / 2 + turn;
        shadedPetal(canvas, c + baseOffset * scale * direction(theta), theta, length * scale, halfWidth * scale, tip,
                    color, color.darkened(0.82), color.lightened(light));
    }
}
} // namespace

void flowersMiniBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, const RGB &col, int type,
                      double scale)
{
    const double x = at.x();
    const double y = at.y();
    const double a = scale;
    // Brings negative types into 0 to 4 as well: -1 stays -1, plus 5 is 4, while 7 gives 2. With
    // six colours against five designs, a pairing returns only after 30 stems.
    const int design = ((type % 5) + 5) % 5;
    switch (design) {
    case 0:
        pointedBloom(canvas, at, col, a, 5, 0, 1.0, 3.5, 2.5, 0.72, 0.14);
        canvas.fill(PlantPath::circle(at, 1.4 * a), palette.accentAlt);
        canvas.fill(PlantPath::circle({ x - 0.4 * a, y - 0.5 * a }, 0.7 * a), palette.accentAlt.lightened(0.4));
        break;
    case 1:
        for (int i = 0; i < 12; ++i)
            canvas.fill(rayPetalPath(at, (i * 30 - 90) * degree, a, 3.7 * a, 0.85 * a), col);
        // A second pass, so that no full petal covers the shading. The test holds for theta of 0,
        // 30, 60, 90 and 120 degrees, a group centred on the lower right.
        for (int i = 0; i < 12; ++i) {
            const double theta = (i * 30 - 90) * degree;
            if (std::cos(theta + 2.15) < -0.1)
                canvas.fill(rayPetalPath(at, theta, 1.5 * a, 2.3 * a, 0.5 * a), col.darkened(0.8));
        }
        canvas.fill(PlantPath::circle(at, 1.4 * a), palette.accentAlt);
        canvas.fill(PlantPath::circle({ x - 0.35 * a, y - 0.45 * a }, 0.6 * a), palette.accentAlt.lightened(0.4));
        break;
    case 2:
        pointedBloom(canvas, at, col, a, 6, 0.1, 0.9, 3.8, 1.8, 0.34, 0.12);
        canvas.fill(PlantPath::circle(at, 1.2 * a), palette.accentAlt.darkened(0.95));
        canvas.fill(PlantPath::circle({ x - 0.3 * a, y - 0.4 * a }, 0.55 * a), palette.accentAlt.lightened(0.3));
        break;
    case 3: {
        constexpr QPointF buds[] = {
            { 0, -1.5 }, { -1.35, -0.5 }, { 1.35, -0.5 }, { -0.85, 1 }, { 0.85, 1 }, { 0, 0.1 }
        };
        // The bud near the middle is last in the list and so lies over the ring of five.
        for (const QPointF &offset : buds)
            flowerBud(canvas, at + offset * a, 1.45 * a, col);
        break;
    }
    default: {
        constexpr double up = -std::numbers::pi / 2;
        const QPainterPath outer = petalPath({ x, y + 3.4 * a }, up, 5.6 * a, 2.4 * a, 0.5);
        canvas.fill(outer.translated(0.3, 0.7), FamilyPaint::black, 0.1);
        canvas.fill(outer, col);
        canvas.fill(petalPath({ x + 0.7 * a, y + 3.2 * a }, up, 5.1 * a, 1.2 * a, 0.5), col.darkened(0.82));
        canvas.fill(PlantPath::circle({ x - 0.7 * a, y - 1.5 * a }, 0.85 * a), col.lightened(0.36));
        canvas.fill(PlantPath::circle({ x, y + 2.8 * a }, a), palette.leaf);
        break;
    }
    }
}

void drawWildflower(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const std::vector<QPointF> stems = meadowStems(grown);
    for (std::size_t i = 0; i < stems.size(); ++i) {
        const QPointF bloom = stems[i];
        // Feet keep 0.14 of the bloom's distance from the centre, so a bloom at x = 32 stands at
        // 47.48.
        const QPointF foot((bloom.x() - 50) * 0.14 + 50, 86);
        const StemCurve curve = meadowStem(canvas, palette, foot, bloom, 4, 66, 2.2);
        if (i % 2 == 0) {
            const double sweep = bloom.x() >= 50 ? 1.0 : -1.0;
            const QPointF q = quadPoint(curve.foot, curve.control, curve.end, 0.55);
            // Since sweep is 1 or -1, this comes to about 9.24 on both sides.
            const double leafLength = std::max(8.0, 1.12 * length(QPointF(8 * sweep, -2)));
            exBladeLeaf(canvas, q, sweep, leafLength, palette);
        }
    }

    // Keeps the stem index beside the bloom, because sorting would otherwise lose the number that
    // picks colour and design.
    struct NumberedBloom {
        int offset;
        QPointF element;
    };
    std::vector<NumberedBloom> blooms;
    for (std::size_t i = 0; i < stems.size(); ++i)
        blooms.push_back({ static_cast<int>(i), stems[i] });
    // A larger y is lower on the canvas, so descending order paints the top blooms last. Stability
    // keeps list order for equal heights such as (32, 42) and (68, 42).
    const auto lowestFirst = stablySorted<NumberedBloom>(
        blooms, [](const NumberedBloom &b) { return b.element.y(); }, SortOrder::Descending);
    for (const NumberedBloom &bloom : lowestFirst) {
        flowersMiniBloom(canvas, palette, bloom.element, meadowColor(palette, bloom.offset), bloom.offset,
                         bloomScales[grown - 1]);
    }

    if (grown >= 3) {
        for (const GroundPetal &petal : groundPetals) {
            const QPainterPath outline = rayPetalPath(petal.at, petal.angle, 0.4, 4, 1.5);
            canvas.fill(outline.translated(0.3, 0.6), FamilyPaint::black, 0.12);
            canvas.fill(outline, palette.accent);
            canvas.fill(rayPetalPath(petal.at, petal.angle, 1.4, 2.2, 0.75), palette.accent.darkened(0.84));
        }
    }
    if (grown == 4)
        butterfly(canvas, { 76, 30 }, palette.accent);
}

void drawWildflowerSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    for (const SeedlingStem &stem : wildflowerSeedlings) {
        const QPointF bloom = stem.bloom;
        const StemCurve curve = meadowStem(canvas, palette, { 50, 86 }, bloom, 3, 72, 2.4);
        // A bloom exactly on x = 50 sends its leaf to the right, as in the grown plant.
        exBladeLeaf(canvas, quadPoint(curve.foot, curve.control, curve.end, 0.5), bloom.x() < 50 ? -1 : 1, 9, palette);
        flowersMiniBloom(canvas, palette, bloom, meadowColor(palette, stem.type), stem.type, 0.9);
    }
}
} // namespace PlantArtRenderer
