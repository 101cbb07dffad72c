/*
 * Paints a willow and a conifer, both from a row of shape numbers picked by growth stage and both
 * from back to front. The willow lays pond, trunk and dome, then a dense dark row of hanging
 * strands and a sparser row in front. The conifer stacks its tiers from the lowest up so that
 * upper ones overlap lower ones, with cones painted in between. Irregularities come from fixed
 * offset tables, so repeated drawings of a form match.
 */
#include "core/support/plantart/families/willowconifer.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <vector>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
struct WillowForm {
    double pondHalfWidth; // 0: no pond
    double flare;
    double cy;
    // Strand rows reach 0.86 of this to either side of x = 50 at the back and 0.94 in front.
    double hw;
    double hh;
    double spread;
    // The y the strands hang to at the centre, before their offsets; they end 0.14 higher per unit
    // away from it.
    double tipLevel;
    double strandWidth;
    bool groundLeaves;
};

constexpr WillowForm willowForms[] = {
    { 0, 8, 40, 19, 11, 0.15, 66, 2.3, false },
    { 21, 11, 32, 27, 15.5, 0.17, 77, 2.6, false },
    { 21, 11, 32, 27, 15.5, 0.14, 77, 2.6, true },
    { 24, 13, 29, 30, 17, 0.1, 80, 2.6, true },
};

constexpr double backTopOffsets[] = { 0, 2, 1, 3 };
constexpr double backTipOffsets[] = { -1, -4, 1, -2.5 };
constexpr double frontTopOffsets[] = { 0, 1.5 };
constexpr double frontBowOffsets[] = { 1.1, -0.7, 0.4, -1.2, 0.8 };
constexpr double frontTipOffsets[] = { 2.5, -1.5, 4.0, -0.5, 1.5 };

// The x positions of a strand row from first while they do not pass last; the small slack lets a
// strand that lands exactly on the edge be drawn.
std::vector<double> strandPositions(double first, double last, double step)
{
    std::vector<double> positions;
    // step must be positive or the loop does not end properly. At stage 1 the back row goes from
    // 33.66 to at most 66.34 in steps of 2.645, which gives 13 strands, the last at 65.4.
    for (int i = 0; first + i * step <= last + 0.01; ++i)
        positions.push_back(first + i * step);
    return positions;
}

struct PineForm {
    // At least 2, because the tier index is divided by tiers - 1.
    int tiers;
    double apex;
    // Added to the topmost half-width of 11 to get that of the lowest tier, so 23 gives 34.
    double widening;
    double trunkTop;
    double flare;
};

constexpr PineForm pineForms[] = {
    { 3, 31, 10, 3.5, 6 }, { 4, 19, 19, 5, 9 }, { 5, 19, 19, 5, 9 }, { 5, 15, 23, 5, 9 }
};
} // namespace

void willowPond(PlantCanvas &canvas, double cx, double w)
{
    const RGB light(u"BCDCE8");
    canvas.fill(PlantPath::ellipse({ cx, 88.4 }, w, 0.24 * w + 1.2), RGB(u"8FBBD1"));
    canvas.fill(PlantPath::ellipse({ cx, 87.6 }, 0.74 * w, 0.16 * w + 0.7), light);
    canvas.fill(PlantPath::ellipse({ cx - 0.34 * w, 87.2 }, 0.22 * w, 0.8), light.lightened(0.4), 0.8);
}

void drawWillow(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const WillowForm &willow = willowForms[grown - 1];
    if (willow.pondHalfWidth > 0)
        willowPond(canvas, 44, willow.pondHalfWidth);
    trunk(canvas, { 50, 86 }, { 50, 46 }, willow.flare, 5, palette.bark);
    willowDome(canvas, 50, willow.cy, willow.hw, willow.hh, palette);

    const double w = willow.strandWidth;
    const double s = willow.spread;
    // Strands 1.02 w wide at steps of 1.15 w nearly close the row, so its dark tone fills the gaps
    // of the front row, whose step is 2.1 w.
    const std::vector<double> back = strandPositions(50 - 0.86 * willow.hw, 50 + 0.86 * willow.hw, 1.15 * w);
    for (std::size_t i = 0; i < back.size(); ++i) {
        const double dx = back[i] - 50;
        // Outer strands swing further out. At stage 1 an even strand with dx = 10 would have bow
        // 1.5 + 0.5 = 2 and its tip 2.25 + 2 = 4.25 to the right of its top.
        const double bow = s * dx + (i % 2 == 0 ? 0.5 : -0.5);
        const QPointF top(back[i], willow.cy - 0.1 * willow.hh + backTopOffsets[i % 4]);
        const QPointF tip(back[i] + 1.5 * s * dx + bow,
                          willow.tipLevel - 0.14 * std::abs(dx) + backTipOffsets[i % 4] - 2.5);
        canvas.fill(willowRibbon(top, tip, bow, 1.02 * w), palette.leafDark);
    }

    const std::vector<double> front = strandPositions(50 - 0.94 * willow.hw, 50 + 0.94 * willow.hw, 2.1 * w);
    for (std::size_t i = 0; i < front.size(); ++i) {
        const double v = i % 2 == 0 ? w : 0.9 * w;
        const double dx = front[i] - 50;
        const double bow = s * dx + frontBowOffsets[i % 5];
        const QPointF top(front[i], willow.cy + 0.06 * willow.hh + frontTopOffsets[i % 2]);
        const QPointF tip(front[i] + 1.5 * s * dx + bow,
                          willow.tipLevel - 0.14 * std::abs(dx) + frontTipOffsets[i % 5]);
        // Shadow to the lower right, then the body, then a thin light strip on the left; the look
        // relies on this order.
        canvas.fill(willowRibbon(top + QPointF(0.5 * v, 0.4), tip + QPointF(0.7 * v, 1.4), bow, 0.96 * v),
                    palette.leafDark);
        canvas.fill(willowRibbon(top, tip, bow, v), palette.leaf);
        canvas.fill(willowRibbon(top + QPointF(-0.24 * v, 1.2), tip + QPointF(-0.14 * v, -2), bow - 0.3, 0.32 * v),
                    palette.leafLight);
    }

    if (!willow.groundLeaves)
        return;
    struct GroundLeaf {
        QPointF from;
        QPointF to;
        double bulge;
    };
    constexpr GroundLeaf leaves[] = { { { 63, 84.4 }, { 69, 83.7 }, 1 }, { { 66, 85.4 }, { 72.5, 85 }, -0.9 } };
    for (const GroundLeaf &leaf : leaves) {
        canvas.fill(lens(leaf.from, leaf.to, leaf.bulge), palette.leaf);
        canvas.fill(lens(leaf.from + QPointF(0.6, -0.2), leaf.to, leaf.bulge / 2), palette.leafLight);
    }
}

// Hangs down from at by h. The half-width r is 0.4 h, so h = 4.2 gives a cone about 3.4 wide.
void talltreesConePendant(PlantCanvas &canvas, QPointF at, double h, const RGB &base)
{
    const double x = at.x();
    const double y = at.y();
    const double r = 0.4 * h;
    QPainterPath cone = PlantPath::create();
    cone.moveTo(at);
    cone.quadTo(x - 1.05 * r, y + 0.12 * h, x - r, y + 0.44 * h);
    cone.quadTo(x - 0.8 * r, y + 0.84 * h, x, y + h);
    cone.quadTo(x + 0.8 * r, y + 0.84 * h, x + r, y + 0.44 * h);
    cone.quadTo(x + 1.05 * r, y + 0.12 * h, x, y);
    cone.closeSubpath();
    canvas.fill(cone, base);

    QPainterPath shade = PlantPath::create();
    // Retraces the right half of the outline and returns straight up the axis, so a change to the
    // outline has to be made here as well.
    shade.moveTo(at);
    shade.quadTo(x + 1.05 * r, y + 0.12 * h, x + r, y + 0.44 * h);
    shade.quadTo(x + 0.8 * r, y + 0.84 * h, x, y + h);
    shade.lineTo(at);
    shade.closeSubpath();
    canvas.fill(shade, base.darkened(0.76));

    canvas.fill(PlantPath::circle({ x - 0.34 * r, y + 0.2 * h }, 0.3 * r), base.lightened(0.3));
    const RGB scales = base.darkened(0.66);
    canvas.stroke(
        FamilyPaint::quadCurve({ x - 0.769 * r, y + 0.42 * h }, { x, y + 0.54 * h }, { x + 0.769 * r, y + 0.42 * h }),
        scales, 0.5, 0.55);
    canvas.stroke(
        FamilyPaint::quadCurve({ x - 0.626 * r, y + 0.68 * h }, { x, y + 0.8 * h }, { x + 0.626 * r, y + 0.68 * h }),
        scales, 0.5, 0.55);
}

void drawConifer(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    const PineForm &pine = pineForms[grown - 1];
    const int n = pine.tiers;
    // A tier is 1.9 e tall and the last one starts at apex + (n - 1) e, so this spacing puts the
    // lowest edge on y = 78 for any number of tiers. At stage 1 it is 47 / 3.9, about 12.05.
    const double e = (78 - pine.apex) / (n + 0.9);
    const auto apexY = [&](int k) { return pine.apex + k * e; };
    const auto halfWidth = [&](int k) { return 11 + pine.widening * std::pow(static_cast<double>(k) / (n - 1), 0.92); };

    trunk(canvas, { 50, 85 }, { 50, apexY(n - 1) + 8 }, pine.flare, pine.trunkTop, palette.bark);
    for (int k = n - 1; k >= 0; --k) {
        const double bottom = apexY(k) + 1.9 * e;
        const double side = (k == 3 || k == 1) ? 1 : -1;
        // A cone is painted after the tier below and before its own, so it lies over the one and
        // under the other. Stage 3 has one at k = 3; stage 4 has them at 3, 2 and 1, on
        // alternating sides.
        const bool cone = (grown >= 3 && k == 3) || (grown == 4 && (k == 2 || k == 1));
        if (cone) {
            talltreesConePendant(canvas, { 50 + side * 0.34 * halfWidth(k), bottom + 0.2 * halfWidth(k) }, 4.2,
                                 palette.accentAlt);
        }
        // Falls from 0.95 at the top tier to 0.35 at the lowest.
        const double mix = 0.35 + 0.6 * (1 - static_cast<double>(k) / (n - 1));
        talltreesPineTier(canvas, apexY(k), bottom, halfWidth(k), palette.leafDark.mixed(palette.leaf, mix));
    }

    const double a0 = pine.apex;
    QPainterPath light = PlantPath::create();
    // The highlight scales with e and ends 0.92 e below the apex, within the top tier's height of
    // 1.9 e.
    light.moveTo(49.4, a0 + 0.2 * e);
    light.quadTo(47.4, a0 + 0.5 * e, 47.4, a0 + 0.92 * e);
    light.quadTo(48.8, a0 + 0.82 * e, 49.9, a0 + 0.66 * e);
    light.closeSubpath();
    canvas.fill(light, palette.leaf.lightened(0.22));
    if (grown >= 3)
        talltreesConePendant(canvas, { 61, 80.2 }, 4.2, palette.accentAlt);
}
} // namespace PlantArtRenderer
