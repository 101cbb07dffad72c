/*
 * Paints the bonsai's pot, trunk and foliage pads, the bamboo seedling, and the leaf spray that
 * the grown bamboo uses too. Shapes are paths in fixed canvas coordinates with y growing
 * downwards, and each is painted at once, so the order of calls is the stacking order. Shades and
 * highlights are darkened or lightened palette colours. The pot has to be painted before the
 * trunk, whose foot overlaps the rim.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
struct TrunkSegment {
    QPointF a;
    QPointF control;
    QPointF b;
    double w0;
    double w1;
};

// Each segment starts at the point and width where the one before it ends (here 52.5, 62 and 5.0),
// so the ribbons join without a step; change both sides together.
const std::array<TrunkSegment, 2> youngTrunk { { { { 50, 75.5 }, { 47, 69 }, { 52.5, 62 }, 7.2, 5.0 },
                                                 { { 52.5, 62 }, { 55.5, 58 }, { 50, 54 }, 5.0, 3.2 } } };
const std::array<TrunkSegment, 3> matureTrunk { { { { 50, 75.5 }, { 43, 70 }, { 44.5, 61 }, 9.2, 6.4 },
                                                  { { 44.5, 61 }, { 46, 55 }, { 53, 51 }, 6.4, 4.6 },
                                                  { { 53, 51 }, { 57.5, 47 }, { 50, 43 }, 4.6, 3.0 } } };
const TrunkSegment sideBranch { { 47, 59 }, { 56, 55 }, { 64, 52.5 }, 4, 2.2 };

constexpr std::array<double, 8> shadowLobes { 1.02, 0.94, 1.06, 0.90, 1.00, 0.96, 1.04, 0.92 };
constexpr std::array<double, 8> mainLobes { 0.98, 1.05, 0.92, 1.03, 0.94, 1.04, 0.90, 1.01 };
constexpr std::array<double, 6> undersideLobes { 1.00, 0.90, 1.06, 0.92, 1.02, 0.94 };
constexpr std::array<double, 5> lightLobes { 1.00, 0.90, 1.05, 0.92, 1.02 };

struct SprayLeaf {
    double dx;
    double dy;
    double bend;
};

constexpr std::array<SprayLeaf, 6> symmetricSpray { { { -11.5, -6.5, -0.20 },
                                                      { -7.0, -12.0, -0.13 },
                                                      { -2.0, -14.5, -0.05 },
                                                      { 2.5, -14.0, 0.05 },
                                                      { 7.5, -11.0, 0.13 },
                                                      { 12.0, -5.5, 0.20 } } };
constexpr std::array<SprayLeaf, 6> oneSidedSpray { { { 4.0, -11.0, 0.12 },
                                                     { 9.0, -12.5, 0.16 },
                                                     { 13.0, -9.0, 0.22 },
                                                     { 14.5, -3.5, 0.26 },
                                                     { 11.0, -13.5, 0.14 },
                                                     { 1.0, -13.5, 0.05 } } };

// A ribbon with its shade and highlight ribbons, shifted right and left by fractions of its widths.
void drawTrunkSegment(PlantCanvas &canvas, const TrunkSegment &seg, const RGB &bark)
{
    canvas.fill(exoticsRibbon(seg.a, seg.control, seg.b, seg.w0, seg.w1), bark);
    const auto shifted = [](QPointF p, double dx) { return QPointF(p.x() + dx, p.y()); };
    // The shade is half as wide as the segment and moved right by 0.14 of the width, so it spans
    // -0.11 to 0.39 of it and stays inside the edge at 0.5. The control point moves by 0.07 of
    // both widths added, which is 0.14 of their mean.
    canvas.fill(exoticsRibbon(shifted(seg.a, 0.14 * seg.w0), shifted(seg.control, 0.07 * (seg.w0 + seg.w1)),
                              shifted(seg.b, 0.14 * seg.w1), 0.5 * seg.w0, 0.5 * seg.w1),
                bark.darkened(0.8));
    canvas.fill(exoticsRibbon(shifted(seg.a, -0.34 * seg.w0), shifted(seg.control, -0.17 * (seg.w0 + seg.w1)),
                              shifted(seg.b, -0.34 * seg.w1), 0.24 * seg.w0, 0.22 * seg.w1),
                bark.lightened(0.2));
}

// A blob of quadratic lobes around c: one lobe per factor, starting at the phase.
QPainterPath lobedBlob(QPointF c, double ax, double ay, double phase, std::span<const double> lobes)
{
    const double n = double(lobes.size());
    const auto around = [&](double index, double factor) {
        const double angle = phase + 2.0 * std::numbers::pi * index / n;
        return c + factor * QPointF(ax * std::cos(angle), ay * std::sin(angle));
    };
    QPainterPath blob = PlantPath::create();
    // Starts at the notch half a step before lobe 0, which is also where the last lobe ends, so
    // the outline meets itself. The lobe factors place control points, not the edge: with eight
    // lobes and a factor of 1.02 the curve peaks at 0.5 * 0.8 * cos(22.5 degrees) + 0.5 * 1.02,
    // about 0.88 of the radius.
    blob.moveTo(around(n - 1 + 0.5, 0.8));
    for (size_t i = 0; i < lobes.size(); ++i)
        blob.quadTo(around(double(i), lobes[i]), around(double(i) + 0.5, 0.8));
    blob.closeSubpath();
    return blob;
}

void drawSprayLeaf(PlantCanvas &canvas, QPointF at, const SprayLeaf &leaf, double scale, double width, const RGB &color)
{
    const QPointF tip(at.x() + leaf.dx * scale, at.y() + leaf.dy * scale);
    const QPointF d = tip - at;
    const QPointF bend = midpoint(at, tip) + leaf.bend * perpendicular(d);
    // The midrib curve at t = 0.44: the weights are 0.56 squared, 2 * 0.56 * 0.44 and 0.44
    // squared. The next line takes the normal from the derivative at the same t, so all five
    // constants must change together.
    const QPointF q = 0.3136 * at + 0.4928 * bend + 0.1936 * tip;
    const QPointF m = unit(perpendicular(1.12 * (bend - at) + 0.88 * (tip - bend)));

    canvas.fill(PlantPath::quadLoop(at, { { q + width * m, tip }, { q - 0.82 * width * m, at } }), color);
    // Shares one edge with the full leaf while the other stays near the midrib, so only one half
    // is darkened.
    canvas.fill(PlantPath::quadLoop(at, { { q + 0.08 * width * m, tip }, { q - 0.82 * width * m, at } }),
                color.darkened(0.83));
    QPainterPath midrib = PlantPath::create();
    midrib.moveTo(at);
    midrib.quadTo(bend, tip);
    canvas.stroke(midrib, color.darkened(0.7), 0.7, 0.55);
}
} // namespace

void drawBonsaiPot(PlantCanvas &canvas, const Palette &palette)
{
    const RGB &pot = palette.accentAlt;
    // The feet go first so that the body covers their tops.
    canvas.fill(PlantPath::roundedRect({ 41, 85.4, 6, 3.3 }, 1.3), pot.darkened(0.84));
    canvas.fill(PlantPath::roundedRect({ 53, 85.4, 6, 3.3 }, 1.3), pot.darkened(0.84));

    QPainterPath body = PlantPath::create();
    body.moveTo(36.5, 73);
    body.lineTo(63.5, 73);
    body.lineTo(60.5, 84);
    body.quadTo(60, 86.2, 56.5, 86.6);
    body.lineTo(43.5, 86.6);
    body.quadTo(40, 86.2, 39.5, 84);
    body.closeSubpath();
    canvas.fill(body, pot);

    // Repeats the body's right-hand outline from x = 51, so a change to those corners belongs in
    // both paths.
    QPainterPath shade = PlantPath::create();
    shade.moveTo(51, 73);
    shade.lineTo(63.5, 73);
    shade.lineTo(60.5, 84);
    shade.quadTo(60, 86.2, 56.5, 86.6);
    shade.lineTo(51, 86.6);
    shade.closeSubpath();
    canvas.fill(shade, pot.darkened(0.83));

    canvas.fill(PlantPath::roundedRect({ 37.5, 75.1, 16, 3 }, 1.5), pot.lightened(0.28));
    canvas.fill(PlantPath::roundedRect({ 34, 68.8, 32, 5.2 }, 2.2), pot.lightened(0.05));
    canvas.fill(PlantPath::roundedRect({ 50.5, 68.8, 15.5, 5.2 }, 2.2), pot.darkened(0.89));
    canvas.fill(PlantPath::roundedRect({ 34, 69.45, 28, 1.5 }, 0.75), pot.lightened(0.36));
    canvas.fill(PlantPath::roundedRect({ 35, 72.75, 30, 0.9 }, 0.45), pot.darkened(0.74));
    canvas.fill(PlantPath::ellipseIn({ 36.5, 71, 27, 4 }), palette.bark.darkened(0.66));
}

QPainterPath exoticsRibbon(QPointF a, QPointF control, QPointF b, double w0, double w1)
{
    std::array<QPointF, 11> centre;
    std::array<QPointF, 11> offset;
    for (size_t i = 0; i < centre.size(); ++i) {
        const double t = double(i) / 10.0;
        centre[i] = quadPoint(a, control, b, t);
        offset[i] = perpendicular(unit(quadDerivative(a, control, b, t))) * (w0 + (w1 - w0) * t) / 2.0;
    }
    QPainterPath ribbon = PlantPath::create();
    ribbon.moveTo(centre[0] + offset[0]);
    for (size_t i = 1; i < centre.size(); ++i)
        ribbon.lineTo(centre[i] + offset[i]);
    // The test comes before the decrement, so the body sees the unsigned index run from 10 down to
    // 0 and no wrapped value.
    for (size_t i = centre.size(); i-- > 0;)
        ribbon.lineTo(centre[i] - offset[i]);
    ribbon.closeSubpath();
    return ribbon;
}

void bonsaiTrunk(PlantCanvas &canvas, const Palette &palette, bool mature)
{
    const RGB &bark = palette.bark;
    // The two arrays differ in type by their length, so a span lets one loop walk either.
    const std::span<const TrunkSegment> segments =
        mature ? std::span<const TrunkSegment>(matureTrunk) : std::span<const TrunkSegment>(youngTrunk);
    for (const TrunkSegment &segment : segments)
        drawTrunkSegment(canvas, segment, bark);

    canvas.fill(PlantPath::quadLoop({ 42, 76 }, { { { 46, 72.6 }, { 50, 71.6 } }, { { 54, 72.6 }, { 58, 76 } } }),
                bark.darkened(0.9));
    canvas.fill(PlantPath::ellipseIn({ 43.3, 72.7, 4.6, 2.6 }), bark.lightened(0.18));
    if (mature)
        drawTrunkSegment(canvas, sideBranch, bark);
}

void drawBonsaiPad(PlantCanvas &canvas, QPointF center, double rx, double ry, double phase, const Palette &palette)
{
    const double cx = center.x();
    const double cy = center.y();
    // Each layer is placed and sized by rx and ry, so a pad keeps its look at other sizes: for rx
    // = 10 the main blob sits 1.2 to the left with radius 9.2. The 0.35 added to its phase keeps
    // its notches off the shadow's, which come every 0.785 radians.
    canvas.fill(lobedBlob({ cx + 0.05 * rx, cy + 0.08 * ry }, rx, ry, phase, shadowLobes), palette.leafDark);
    canvas.fill(lobedBlob({ cx - 0.12 * rx, cy - 0.18 * ry }, 0.92 * rx, 0.9 * ry, phase + 0.35, mainLobes),
                palette.leaf);
    canvas.fill(lobedBlob({ cx + 0.02 * rx, cy + 0.4 * ry }, 0.66 * rx, 0.34 * ry, phase, undersideLobes),
                palette.leafDark);
    canvas.fill(lobedBlob({ cx - 0.28 * rx, cy - 0.34 * ry }, 0.54 * rx, 0.46 * ry, phase + 0.6, lightLobes),
                palette.leafLight);
    canvas.fill(PlantPath::ellipse({ cx - 0.34 * rx, cy - 0.4 * ry }, 0.2 * rx, 0.16 * ry),
                palette.leafLight.lightened(0.28));
}

void bambooLeafSpray(PlantCanvas &canvas, const Palette &palette, QPointF at, double scale, double side)
{
    std::array<SprayLeaf, 6> leaves = side == 0.0 ? symmetricSpray : oneSidedSpray;
    if (side != 0.0) {
        for (SprayLeaf &leaf : leaves) {
            // dx and bend change sign together, because mirroring a leaf also reverses the side on
            // which its perpendicular lies. At side -1 the first leaf's 4.0 and 0.12 become -4.0
            // and -0.12.
            leaf.dx *= side;
            leaf.bend *= side;
        }
    }
    // Even leaves form the back layer; the odd, slightly wider ones are painted over them.
    for (size_t i = 0; i < leaves.size(); i += 2)
        drawSprayLeaf(canvas, at, leaves[i], scale, 1.7 * scale, palette.accentAlt);
    for (size_t i = 1; i < leaves.size(); i += 2)
        drawSprayLeaf(canvas, at, leaves[i], scale, 1.95 * scale, palette.accent);
}

// Paints the same stem as drawCulm in families/bamboo.cpp does for x 50, top 58 and node offset 2,
// with nodes at 81 and 71; keep the two in step so that the stems look alike.
void drawBambooSeedling(PlantCanvas &canvas, const Palette &palette)
{
    canvas.fill(PlantPath::roundedRect({ 46.3, 58, 7.4, 28 }, 2.516), palette.leaf);
    canvas.fill(PlantPath::roundedRect({ 50.784, 59.6, 2.516, 25 }, 1.258), palette.leafDark);
    canvas.fill(PlantPath::roundedRect({ 46.9, 59.6, 1.332, 25 }, 0.666), palette.leafLight);
    for (const double node : { 81.0, 71.0 }) {
        canvas.fill(PlantPath::roundedRect({ 45.4, node - 0.9, 9.2, 2.4 }, 1.2), palette.leafDark);
        canvas.fill(PlantPath::roundedRect({ 45.4, node - 1.55, 9.2, 1.3 }, 0.65), palette.leafLight);
    }
    canvas.fill(PlantPath::ellipseIn({ 46.3, 57.5, 7.4, 3.8 }), palette.leafLight);
    bambooLeafSpray(canvas, palette, { 50, 60 }, 0.72, 0);
}
} // namespace PlantArtRenderer
