/*
 * Paints a wheat clump: green as a seedling and at the first stage, golden in fans of 5, 7 or 9
 * stalks later. Tables give where the ripe stalks end and how their ears lean. A stalk is a
 * quadratic curve from near (50, 86) to its top, and wheatEar continues from that same point,
 * setting grains along a curve of its own. The tables run left to right, so a stalk further right
 * covers its left neighbour where they overlap.
 */
#include "core/support/plantart/families/wheat.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/familydrawings.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <span>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
struct Stalk {
    double x;
    double y;
    double earHeight;
    // Sideways shift of the ear's tip, negative to the left. The tables mirror about x = 50, so
    // the entries at 39 and 61 carry -3.4 and 3.4.
    double nod;
};

constexpr Stalk form2Stalks[] = {
    { 39, 45, 16, -3.4 }, { 45, 38, 17.5, -1.6 }, { 50, 33, 18, 0 }, { 55, 38, 17.5, 1.6 }, { 61, 45, 16, 3.4 }
};
constexpr Stalk form3Stalks[] = { { 33, 49, 15, -4.6 }, { 40, 41, 16.5, -2.6 }, { 46, 35, 17.5, -1 }, { 50, 32, 18, 0 },
                                  { 54, 35, 17.5, 1 },  { 60, 41, 16.5, 2.6 },  { 67, 49, 15, 4.6 } };
constexpr Stalk form4Stalks[] = { { 30, 50, 15, -5.5 }, { 36, 43, 16, -4 },  { 42, 37, 17, -2.2 },
                                  { 46, 33, 18, -1 },   { 50, 30, 18.5, 0 }, { 54, 33, 18, 1 },
                                  { 58, 37, 17, 2.2 },  { 64, 43, 16, 4 },   { 70, 50, 15, 5.5 } };

constexpr QPointF youngStalkTops[] = { { 42, 42 }, { 50, 34 }, { 58, 42 } };

struct FallenGrain {
    QPointF at;
    // About unit length and not normalised later, so its size also scales the grain, which ends up
    // about 3.4 long.
    QPointF direction;
};

constexpr FallenGrain fallenGrains[] = { { { 30, 87.2 }, { 0.95, -0.31 } },
                                         { { 34, 88.3 }, { 0.8, 0.6 } },
                                         { { 69, 87.4 }, { -0.9, -0.44 } } };

// The spans view namespace-scope arrays, so they stay valid after the return. The caller deals
// with stage 1 itself; here it would get the fourth table.
std::span<const Stalk> ripeStalks(int grown)
{
    switch (grown) {
    case 2:
        return form2Stalks;
    case 3:
        return form3Stalks;
    default:
        return form4Stalks;
    }
}

struct GrainColors {
    RGB body;
    RGB light;
    RGB highlight;
};

// A grain from start along the vector: a lens, its lit face, a crease and a glint.
void grain(PlantCanvas &canvas, QPointF start, QPointF along, double bulge, const GrainColors &colors)
{
    canvas.fill(lens(start, start + along, bulge), colors.body);
    // The shift goes up and left by a share of the bulge, not along the grain, so grains lying at
    // different angles are lit from the same side.
    const QPointF o(-0.3 * bulge, -0.36 * bulge);
    canvas.fill(lens(start + o, start + along + o, 0.72 * bulge), colors.light);
    canvas.stroke(FamilyPaint::line(start + o, start + along + o), colors.body.darkened(0.84), 0.35, 0.5);
    canvas.fill(PlantPath::ellipse(start + o + 0.36 * along, 0.32 * bulge, 0.24 * bulge), colors.highlight, 0.85);
}

// A leaf blade from p to e, bellied around the centre point m.
void blade(PlantCanvas &canvas, QPointF p, QPointF e, QPointF m, double width, const RGB &fill, const RGB &outline)
{
    const QPointF n = perpendicular(unit(e - p));
    QPainterPath path = PlantPath::create();
    path.moveTo(p);
    // The controls are width apart, but a quadratic reaches only halfway to its control, so the
    // blade's middle is about half as wide: 2.8 gives roughly 1.4.
    path.quadTo(m + width / 2 * n, e);
    path.quadTo(m - width / 2 * n, p);
    path.closeSubpath();
    canvas.fill(path, fill);
    canvas.stroke(path, outline, 0.9);
}
} // namespace

void wheatEar(PlantCanvas &canvas, QPointF base, double height, double nod, const PlantSpec::Palette &palette,
              bool greeny)
{
    // For base (39, 45), height 16 and nod -3.4 the tip is (35.6, 29) and the control about (37.6,
    // 36.2), which makes the upper part lean more than the lower.
    const QPointF tip(base.x() + nod, base.y() - height);
    const QPointF control(base.x() + 0.42 * nod, base.y() - 0.55 * height);
    const GrainColors colors = greeny
        ? GrainColors { palette.leafDark, palette.leafLight, palette.leafLight.lightened(0.3) }
        : GrainColors { palette.accentAlt.darkened(0.84), palette.accent.lightened(0.22),
                        palette.accent.lightened(0.5) };
    const RGB awn = greeny ? palette.leaf : palette.accent.lightened(0.16);

    canvas.stroke(FamilyPaint::quadCurve(base, control, tip), colors.body.darkened(0.88), 1, 0.7);
    // Twice the last control leg is the curve's derivative at its end, so the awns and the top
    // grain carry on in the direction the ear leans.
    const QPointF u = unit(2 * (tip - control));
    for (int i = -2; i <= 2; ++i) {
        const QPointF end(tip.x() + (u.x() + 0.3 * i) * 8.5, tip.y() + u.y() * 8.5 - 0.4);
        canvas.stroke(FamilyPaint::line(tip, end), awn, 0.6, 0.85);
    }
    grain(canvas, quadPoint(base, control, tip, 0.9), u * 3.4, 1.15, colors);
    for (int k = 0; k < 5; ++k) {
        // Five pairs sit at t from 0.82 down to 0.228 whatever the height, so a taller ear spreads
        // them out rather than gaining grains. Their size factor grows downwards from 0.83 to
        // about 1.13, and lower pairs are painted over those above.
        const double t = 0.82 - 0.148 * k;
        const double w = 0.74 + 0.5 * (1 - t);
        const double grainLength = 4.3 * w;
        const double bulge = 1.62 * w;
        const QPointF v = unit(quadDerivative(base, control, tip, t));
        const QPointF start = quadPoint(base, control, tip, t);
        grain(canvas, start, QPointF(0.72 * v.x() + 0.7 * v.y(), -0.7 * v.x() + 0.72 * v.y()) * grainLength, bulge,
              colors);
        grain(canvas, start, QPointF(0.72 * v.x() - 0.7 * v.y(), 0.7 * v.x() + 0.72 * v.y()) * grainLength, bulge,
              colors);
    }
}

void drawWheat(PlantCanvas &canvas, const PlantSpec::Palette &palette, Form form)
{
    const int grown = FamilyPaint::grownIndex(form);
    if (grown == 1) {
        for (const QPointF &top : youngStalkTops) {
            const QPointF foot(50, 86);
            const QPointF control((top.x() + 50) / 2, 64);
            canvas.stroke(FamilyPaint::quadCurve(foot, control, top), palette.leafDark, 2);
            // Blades start from points evaluated on the stalk's own curve, which keeps them
            // attached if the tops move. For the top (42, 42) this gives (46.8, 68.4).
            const QPointF lower = quadPoint(foot, control, top, 0.4);
            blade(canvas, lower, { top.x() - 12, lower.y() - 6 }, { top.x() - 9, lower.y() + 3 }, 2.8, palette.leaf,
                  palette.leafDark);
            const QPointF upper = quadPoint(foot, control, top, 0.62);
            blade(canvas, upper, { top.x() + 10, upper.y() - 7 }, { top.x() + 8, upper.y() + 1 }, 2.4,
                  palette.leafLight, palette.leafDark);
            wheatEar(canvas, top, 11, (top.x() - 50) * 0.15, palette, true);
        }
        return;
    }

    const RGB stalkColor = palette.accentAlt.mixed(palette.leafDark, 0.22);
    const RGB shadeColor = stalkColor.mixed(palette.leafDark, 0.35);
    const RGB highlight = palette.accent.mixed(palette.accentAlt, 0.18);
    const RGB leafColor = palette.leaf.mixed(palette.accent, 0.28);
    for (const Stalk &stalk : ripeStalks(grown)) {
        const QPointF top(stalk.x, stalk.y);
        // Feet keep 0.16 of the spread and the control is pushed outwards, so the stalks bow: a
        // top at x = 30 stands on 46.8 with its control at 37.2.
        const QPointF foot(50 + (stalk.x - 50) * 0.16, 86);
        const QPointF control((stalk.x + foot.x()) / 2 + (stalk.x - 50) * 0.06, 62);
        const QPainterPath path = FamilyPaint::quadCurve(foot, control, top);
        canvas.stroke(path.translated(0.4, 0.5), shadeColor, 2.4, 0.55);
        canvas.stroke(path, stalkColor, 2.2);
        canvas.stroke(path, highlight, 0.8, 0.8);
        // Stalks within 7 of the centre stay bare, which leaves 2, 4 and 6 leaves at stages 2, 3
        // and 4.
        if (std::abs(stalk.x - 50) > 7) {
            const QPointF l = quadPoint(foot, control, top, 0.42);
            const QPainterPath leaf = lens(l, l + QPointF(stalk.x < 50 ? -11 : 11, 2), 1.6);
            canvas.fill(leaf, leafColor);
            canvas.stroke(leaf, palette.leafDark, 0.9, 0.3);
        }
        wheatEar(canvas, top, stalk.earHeight, stalk.nod, palette, false);
    }
    if (grown < 3)
        return;
    const GrainColors fallen { palette.accentAlt.darkened(0.9), palette.accent.lightened(0.2),
                               palette.accent.lightened(0.5) };
    for (const FallenGrain &g : fallenGrains)
        grain(canvas, g.at, g.direction * 3.4, 1.35, fallen);
}

void drawWheatSeedling(PlantCanvas &canvas, const PlantSpec::Palette &palette)
{
    const QPointF foot(50, 86);
    canvas.stroke(FamilyPaint::quadCurve(foot, { 47, 72 }, { 44, 60 }), palette.leafDark, 1.8);
    // (47, 72.5) is the midpoint of the stalk curve just stroked, so changing that curve means
    // moving the blade; the right side mirrors this.
    blade(canvas, { 47, 72.5 }, { 35, 68.5 }, { 39.5, 74.5 }, 2.2, palette.leaf, palette.leafDark);
    canvas.stroke(FamilyPaint::quadCurve(foot, { 53, 72 }, { 56, 60 }), palette.leafDark, 1.8);
    blade(canvas, { 53, 72.5 }, { 65, 68.5 }, { 60.5, 74.5 }, 2.2, palette.leafLight, palette.leafDark);
    canvas.stroke(FamilyPaint::quadCurve(foot, { 47, 70 }, { 50, 54 }), palette.leafDark, 1.9);
    wheatEar(canvas, { 50, 54 }, 10, 0, palette, true);
}
} // namespace PlantArtRenderer
