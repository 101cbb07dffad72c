/*
 * Paints three kinds of seedling, a leafy tree, a willow and a conifer, and builds the outlines
 * they need. Each draw function works from back to front, trunk first and foliage over its upper
 * end, so the order of the calls is part of the picture. Round shapes come from points set on an
 * ellipse and joined by quadratic curves, where some points only pull the curve and others lie on
 * it. The small irregularities are fixed tables, so the same palette and accent give the same
 * drawing each time.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <QtMath>
#include <array>
#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
// One bulge of the leafy crown. The angle is in degrees as crownPoint takes it, and the table must
// list the angles in ascending order, since the outline joins neighbouring entries.
struct CrownLobe {
    double angle;
    // Scale of the point that pulls the outline outwards; the curve itself stays short of it.
    double factor;
    // Scale of the point that pulls the patch's inner edge, so a smaller value lets the patch
    // reach deeper into the crown.
    double patchFactor;
    bool shaded;
};

constexpr std::array<CrownLobe, 7> crownLobes { { { 14, 1.00, 0.55, true },
                                                  { 58, 1.01, 0.42, false },
                                                  { 104, 0.98, 0.48, false },
                                                  { 150, 1.02, 0.52, false },
                                                  { 198, 1.00, 0.44, false },
                                                  { 251, 0.87, 0.42, true },
                                                  { 306, 0.86, 0.40, true } } };
// Patches are painted shade first, then light.
constexpr std::array<size_t, 7> patchOrder { 0, 6, 5, 1, 2, 3, 4 };

// One radius factor for each corner of the willow dome, which keeps its edge from being a plain
// ellipse. The count must match the 11 points in willowDome.
constexpr std::array<double, 11> domeFactors { 1.00, 0.95, 1.04, 0.92, 1.03, 0.94, 1.02, 0.93, 1.04, 0.95, 0.99 };

// A point of the seedling's crown ellipse at an angle in degrees, counter-clockwise on screen.
QPointF crownPoint(double degrees, double scale)
{
    const double a = qDegreesToRadians(degrees);
    // The sine is subtracted because y grows downwards: 90 degrees at scale 1 gives (50, 35), the
    // top of the crown.
    return { 50 + 17 * scale * std::cos(a), 50 - 15 * scale * std::sin(a) };
}

void accentDot(PlantCanvas &canvas, QPointF c, double r, const RGB &accent)
{
    canvas.fill(PlantPath::circle(c + QPointF(0.7, 0.9), r), accent.darkened(0.8));
    canvas.fill(PlantPath::circle(c, r), accent);
    // The light spot stays inside the dot at any radius: its centre lies about 0.53 r away and its
    // own radius is 0.4 r, together 0.93 r.
    canvas.fill(PlantPath::circle(c - QPointF(0.35 * r, 0.4 * r), 0.4 * r), accent.lightened(0.4));
}

// An arc band of the dome between the outer edge and an inner copy scaled per axis.
QPainterPath domeBand(QPointF c, double hw, double hh, double start, double sweep, double innerX, double innerY)
{
    // Here the sine is added, so angles run clockwise on screen and those between 0 and pi lie in
    // the lower half.
    const auto at = [&](int j, double fx, double fy) {
        const double angle = start + sweep * j / 14.0;
        return c + QPointF(fx * hw * std::cos(angle), fy * hh * std::sin(angle));
    };
    // The outer edge is traced forwards and the inner one backwards, so that the closed path
    // encloses the band instead of crossing itself. The factor 1.01 lets the band reach just past
    // the ellipse.
    QPainterPath band = PlantPath::create();
    band.moveTo(at(0, 1.01, 1.01));
    for (int j = 1; j <= 14; ++j)
        band.lineTo(at(j, 1.01, 1.01));
    for (int j = 14; j >= 0; --j)
        band.lineTo(at(j, innerX, innerY));
    band.closeSubpath();
    return band;
}

struct Strand {
    QPointF top;
    QPointF tip;
    // Sideways shift of the curve's control point, positive to the right; the middle of the strand
    // moves by half of it.
    double bow;
};

// A front strand: shadow, body and light strands laid over one another.
void layeredStrand(PlantCanvas &canvas, const Palette &palette, const Strand &s, double w)
{
    canvas.fill(willowRibbon(s.top + QPointF(0.5 * w, 0.4), s.tip + QPointF(0.7 * w, 1.4), s.bow, 0.96 * w),
                palette.leafDark);
    canvas.fill(willowRibbon(s.top, s.tip, s.bow, w), palette.leaf);
    // The light strand starts 1.2 below the body's top and stops 2 above its tip, leaving the
    // body's colour visible at both ends.
    canvas.fill(willowRibbon(s.top + QPointF(-0.24 * w, 1.2), s.tip + QPointF(-0.14 * w, -2), s.bow - 0.3, 0.32 * w),
                palette.leafLight);
}
} // namespace

void drawTreeSeedling(PlantCanvas &canvas, const Palette &palette, std::optional<RGB> accent)
{
    const RGB &bark = palette.bark;
    QPainterPath outline = PlantPath::create();
    outline.moveTo(43.16, 86);
    outline.quadTo(45.25, 84.86, 45.25, 80.775);
    outline.quadTo(44.25, 72, 47.5, 58);
    outline.quadTo(50, 56, 52.5, 58);
    outline.quadTo(55.75, 72, 54.75, 80.775);
    outline.quadTo(54.75, 84.86, 56.84, 86);
    outline.closeSubpath();
    canvas.fill(outline, bark);

    // The shade and the light below repeat the corner and control points of the outline's right
    // and left edges. A change to one must be made in the others, or the colours no longer meet
    // the trunk's edge.
    QPainterPath shade = PlantPath::create();
    shade.moveTo(50.3, 58);
    shade.lineTo(51.33, 86);
    shade.lineTo(56.84, 86);
    shade.quadTo(54.75, 84.86, 54.75, 80.775);
    shade.quadTo(55.75, 72, 52.5, 58);
    shade.closeSubpath();
    canvas.fill(shade, bark.darkened(0.83));

    QPainterPath light = PlantPath::create();
    light.moveTo(49.5, 58);
    light.lineTo(47.91, 86);
    light.lineTo(43.16, 86);
    light.quadTo(45.25, 84.86, 45.25, 80.775);
    light.quadTo(44.25, 72, 47.5, 58);
    light.closeSubpath();
    canvas.fill(light, bark.lightened(0.15));

    std::array<QPointF, 7> tips;
    std::array<QPointF, 7> valleys;
    for (size_t i = 0; i < crownLobes.size(); ++i) {
        const CrownLobe &lobe = crownLobes[i];
        const CrownLobe &next = crownLobes[(i + 1) % crownLobes.size()];
        // The last lobe's neighbour is the first one a full turn on: 306 and 14 + 360 average to
        // 340 degrees. Without the turn the valley would land at 160, on the opposite side.
        const double nextAngle = i + 1 == crownLobes.size() ? next.angle + 360 : next.angle;
        tips[i] = crownPoint(lobe.angle, lobe.factor);
        // The smaller neighbour sets the depth, so a valley stays inside both lobes; the last one
        // gets 0.82 * 0.86, about 0.705.
        valleys[i] = crownPoint((lobe.angle + nextAngle) / 2, 0.82 * std::min(lobe.factor, next.factor));
    }
    const QPainterPath crown = deciduousOutline(tips, valleys);
    // The darker copy goes first, so that it shows just along the lower right edge of the crown.
    canvas.fill(crown.translated(0.6, 2), palette.leafDark.darkened(0.96));
    canvas.fill(crown, palette.leaf);

    for (const size_t i : patchOrder) {
        const CrownLobe &lobe = crownLobes[i];
        const QPointF &previousValley = valleys[(i + valleys.size() - 1) % valleys.size()];
        // The outer side uses the same valley, tip, valley curve as the crown's outline, so the
        // patch ends exactly on its edge; the return curve bends in towards the centre.
        canvas.fill(PlantPath::quadLoop(
                        previousValley,
                        { { tips[i], valleys[i] }, { crownPoint(lobe.angle, lobe.patchFactor), previousValley } }),
                    lobe.shaded ? palette.leafDark.darkened(0.96) : palette.leafLight);
    }

    // Tied to the lobe at 150 degrees, one of the light ones: its tip is near (34.98, 42.35),
    // which puts the spot near (37.02, 44.75).
    canvas.fill(PlantPath::ellipse(tips[3] + QPointF(2.04, 2.4), 1.445, 1.05), palette.leafLight.lightened(0.34));

    if (accent) {
        accentDot(canvas, { 45.5, 47.5 }, 2.3, *accent);
        accentDot(canvas, { 56, 52 }, 2, *accent);
    }
}

// Builds a closed outline from pairs of points: controls[i] pulls the curve that ends at
// onCurve[i]. Surplus points in the longer span are ignored, and an empty span gives a path
// without curves.
QPainterPath deciduousOutline(std::span<const QPointF> controls, std::span<const QPointF> onCurve)
{
    QPainterPath outline = PlantPath::create();
    const size_t n = std::min(controls.size(), onCurve.size());
    if (n == 0)
        return outline;
    // Starting at the last on-curve point makes the final curve end where the outline began.
    outline.moveTo(onCurve[n - 1]);
    for (size_t i = 0; i < n; ++i)
        outline.quadTo(controls[i], onCurve[i]);
    outline.closeSubpath();
    return outline;
}

void willowDome(PlantCanvas &canvas, double cx, double cy, double halfW, double halfH, const Palette &palette)
{
    const QPointF c(cx, cy);
    std::array<QPointF, 11> points;
    for (size_t i = 0; i < points.size(); ++i) {
        // The quarter turn back puts point 0 at the top.
        const double a = 2 * std::numbers::pi * double(i) / 11 - std::numbers::pi / 2;
        points[i] = c + domeFactors[i] * QPointF(halfW * std::cos(a), halfH * std::sin(a));
    }
    QPainterPath dome = PlantPath::create();
    // The points are control points, and the curve passes through the midpoints between them,
    // which joins the pieces without corners. The index wraps at the end, so the last piece
    // returns to the midpoint of points 10 and 0.
    dome.moveTo(midpoint(points[10], points[0]));
    for (size_t i = 1; i <= points.size(); ++i)
        dome.quadTo(points[i - 1], midpoint(points[i - 1], points[i % points.size()]));
    dome.closeSubpath();
    canvas.fill(dome, palette.leaf);

    canvas.fill(domeBand(c, halfW, halfH, -1.06 * std::numbers::pi, 1.08 * std::numbers::pi, 0.3, 0.42),
                palette.leafLight);
    canvas.fill(PlantPath::ellipse({ cx - 0.4 * halfW, cy - 0.5 * halfH }, 0.22 * halfW, 0.2 * halfH),
                palette.leafLight.lightened(0.34));
    // The light band covers the upper half and a little more, from -1.06 pi to 0.02 pi; this one
    // runs from 0.14 pi to 0.86 pi. The gaps between them keep the plain leaf colour.
    canvas.fill(domeBand(c, halfW, halfH, 0.14 * std::numbers::pi, 0.72 * std::numbers::pi, 0.6, 0.64),
                palette.leafDark);
}

// Builds a hanging leaf strand by walking along a quadratic curve and stepping the same distance
// to either side. The half-width is small at the top, swells and runs out to a point at the tip.
QPainterPath willowRibbon(QPointF top, QPointF tip, double bow, double wMax)
{
    const QPointF control((top.x() + tip.x()) / 2 + bow, (top.y() + tip.y()) / 2 - 1);
    std::array<QPointF, 17> left;
    std::array<QPointF, 17> right;
    for (size_t j = 0; j < left.size(); ++j) {
        const double t = double(j) / 16;
        const QPointF p = quadPoint(top, control, tip, t);
        // This is half the width, so the strand gets wider than wMax. At t = 0 it is about 0.59
        // wMax and near t = 0.4 about 0.86 wMax; at t = 1 the sine brings it to practically zero.
        const double h = (1 - 0.34 * t) * wMax * std::pow(std::sin((0.16 + 0.84 * t) * std::numbers::pi), 0.72);
        const QPointF offset = perpendicular(unit(quadDerivative(top, control, tip, t))) * h;
        left[j] = p + offset;
        right[j] = p - offset;
    }
    QPainterPath strand = PlantPath::create();
    strand.moveTo(top);
    for (size_t j = 1; j <= 16; ++j)
        strand.quadTo(left[j - 1], midpoint(left[j - 1], left[j]));
    strand.lineTo(tip);
    // The right side is walked back from the tip, so that the path runs once around the strand.
    for (size_t j = 16; j >= 1; --j)
        strand.quadTo(right[j], midpoint(right[j - 1], right[j]));
    strand.closeSubpath();
    return strand;
}

void drawWillowSeedling(PlantCanvas &canvas, const Palette &palette)
{
    trunk(canvas, { 50, 86 }, { 50, 58 }, 5.5, 3.2, palette.bark);
    willowDome(canvas, 50, 48, 14, 9.5, palette);

    constexpr std::array<double, 4> backTop { 0, 2, 1, 3 };
    constexpr std::array<double, 4> backTip { -1, -4, 1, -2.5 };
    for (int i = 0; i < 10; ++i) {
        const double x = 37.96 + 2.645 * i;
        const double dx = x - 50;
        // The alternating half unit keeps neighbours from hanging parallel, and the share of dx
        // bends the strands away from the trunk. For i = 0, dx is -12.04 and the bow about -1.43,
        // which puts the tip near (33.64, 62.81).
        const double bow = (i % 2 == 0 ? 0.5 : -0.5) + 0.16 * dx;
        const QPointF top(x, 47.05 + backTop[size_t(i % 4)]);
        const QPointF tip(x + 0.24 * dx + bow, 65.5 - 0.14 * std::abs(dx) + backTip[size_t(i % 4)]);
        canvas.fill(willowRibbon(top, tip, bow, 2.346), palette.leafDark);
    }

    constexpr std::array<double, 5> frontBow { 1.1, -0.7, 0.4, -1.2, 0.8 };
    constexpr std::array<double, 2> frontTop { 0, 1.5 };
    constexpr std::array<double, 5> frontTip { 2.5, -1.5, 4, -0.5, 1.5 };
    // The front strands come after the back row and hang lower on the whole, from a base of 68
    // instead of 65.5, so the dark row shows between them.
    for (size_t j = 0; j < 5; ++j) {
        const double x = 38.6824 + 4.83 * double(j);
        const double dx = x - 50;
        const double bow = frontBow[j] + 0.16 * dx;
        const QPointF top(x, 48.57 + frontTop[j % 2]);
        const QPointF tip(x + 0.24 * dx + bow, 68 - 0.14 * std::abs(dx) + frontTip[j]);
        layeredStrand(canvas, palette, { top, tip, bow }, j % 2 == 0 ? 2.3 : 2.07);
    }
}

// Paints one tier of the conifer, symmetric about x = 50 except for its highlight. The value yBot
// must lie below apexY, and the hem hangs lower still: for 58, 72 and 12 its corners are at y
// 71.58 and its lowest joints at 74.4.
void talltreesPineTier(PlantCanvas &canvas, double apexY, double yBot, double halfW, const RGB &base)
{
    const double a = apexY;
    const double bt = yBot;
    const double h = bt - a;
    const double w = halfW;
    const QPointF hemLeft(50 - w, bt - 0.03 * h);
    const QPointF hemRight(50 + w, bt - 0.03 * h);
    // Adds the wavy lower edge from left to right. The path must already stand at hemLeft; the
    // body, the shade and the line share these curves so that their edges coincide.
    const auto addHem = [&](QPainterPath &path) {
        path.quadTo(50 - 0.72 * w, bt + 0.24 * w, 50 - 0.34 * w, bt + 0.2 * w);
        path.quadTo(50 - 0.17 * w, bt + 0.24 * w, 50, bt + 0.11 * w);
        path.quadTo(50 + 0.17 * w, bt + 0.24 * w, 50 + 0.34 * w, bt + 0.2 * w);
        path.quadTo(50 + 0.72 * w, bt + 0.24 * w, hemRight.x(), hemRight.y());
    };

    QPainterPath body = PlantPath::create();
    body.moveTo(50 - 0.2 * w, a + 0.06 * h);
    body.quadTo(50 - 1.02 * w, a + 0.5 * h, hemLeft.x(), hemLeft.y());
    addHem(body);
    body.quadTo(50 + 1.02 * w, a + 0.5 * h, 50 + 0.2 * w, a + 0.06 * h);
    body.quadTo(50, a - 0.05 * h, 50 - 0.2 * w, a + 0.06 * h);
    body.closeSubpath();
    canvas.fill(body, base);

    // The shade's upper edge follows the hem at this distance above it and narrows to nothing at
    // the two corners. For a tier 14 high the distance is 5.88.
    const double raise = 0.42 * h;
    QPainterPath hemShade = PlantPath::create();
    hemShade.moveTo(hemLeft);
    addHem(hemShade);
    hemShade.quadTo(50 + 0.7 * w, bt - 0.105 * h, 50 + 0.34 * w, bt + 0.2 * w - raise);
    hemShade.quadTo(50 + 0.17 * w, bt + 0.11 * w - raise, 50, bt + 0.11 * w - raise);
    hemShade.quadTo(50 - 0.17 * w, bt + 0.11 * w - raise, 50 - 0.34 * w, bt + 0.2 * w - raise);
    hemShade.quadTo(50 - 0.7 * w, bt - 0.105 * h, hemLeft.x(), hemLeft.y());
    hemShade.closeSubpath();
    canvas.fill(hemShade, base.darkened(0.78));

    canvas.fill(PlantPath::quadLoop({ 50 - 0.12 * w, a + 0.1 * h },
                                    { { { 50 - 0.42 * w, a + 0.3 * h }, { 50 - 0.52 * w, a + 0.66 * h } },
                                      { { 50 - 0.2 * w, a + 0.52 * h }, { 50 - 0.06 * w, a + 0.46 * h } } }),
                base.lightened(0.16));

    // Left open and stroked last, so the line stays on top of the shade and marks the hem alone.
    QPainterPath hemLine = PlantPath::create();
    hemLine.moveTo(hemLeft);
    addHem(hemLine);
    canvas.stroke(hemLine, base.darkened(0.66), 0.7);
}

void drawConiferSeedling(PlantCanvas &canvas, const Palette &palette)
{
    trunk(canvas, { 50, 85 }, { 50, 66 }, 5, 3, palette.bark);
    talltreesPineTier(canvas, 58, 72, 12, palette.leaf);
    // The upper tier must follow the lower one: its hem hangs to about y 64.7 and covers the lower
    // tier's top, which starts at 58.
    talltreesPineTier(canvas, 49, 63, 8.5, palette.leaf.lightened(0.06));
}
} // namespace PlantArtRenderer
