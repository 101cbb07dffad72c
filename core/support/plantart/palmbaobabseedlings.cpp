/*
 * Draws the palm and baobab seedlings from reusable trunk, frond and crown routines. The palm
 * trunk is sampled along a curve into matching arrays, from which its outline, flanks and rings
 * are cut; fronds then spread from a crown point just above it. The baobab is built around x = 50
 * with its foot at y = 86: roots first, then trunk, then crown. Both keep to back-to-front order,
 * because the later part hides the joint with the earlier one.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <cmath>
#include <vector>

using namespace PlantGeometry;

// The palm and baobab seedlings, and the trunks, fronds and crown that the grown forms
// (families/grownpalmbaobab.cpp) draw with them.
namespace PlantArtRenderer {
namespace {
// Gives 22 equal intervals along the trunk. The ring loop in palmTrunk uses indices up to 18, so a
// smaller count must stay above that.
constexpr int palmSamples = 23;
using TrunkLine = std::array<QPointF, palmSamples>;

// The outline through a in order and back through b in reverse.
QPainterPath band(std::span<const QPointF> a, std::span<const QPointF> b)
{
    QPainterPath outline = PlantPath::create();
    if (a.empty())
        return outline;
    outline.moveTo(a.front());
    for (size_t i = 1; i < a.size(); ++i)
        outline.lineTo(a[i]);
    // Walking b backwards keeps the outline from crossing itself when both lists run the same way.
    for (size_t i = b.size(); i-- > 0;)
        outline.lineTo(b[i]);
    outline.closeSubpath();
    return outline;
}

// Pair by pair p + (q - p) * f, as long as the shorter list.
std::vector<QPointF> interpolated(std::span<const QPointF> p, std::span<const QPointF> q, double f)
{
    std::vector<QPointF> points;
    const size_t n = std::min(p.size(), q.size());
    points.reserve(n);
    for (size_t i = 0; i < n; ++i)
        points.push_back(p[i] + (q[i] - p[i]) * f);
    return points;
}

// Expects `d` to be a unit vector, as it is multiplied by `length` to reach the tip and turned to
// give the sideways offset.
QPainterPath palmLeaflet(QPointF base, QPointF d, double length, double width)
{
    const QPointF p = perpendicular(d);
    QPainterPath leaflet = PlantPath::create();
    leaflet.moveTo(base);
    leaflet.cubicTo(base + 0.25 * length * d + width * p, base + 0.85 * length * d + 0.72 * width * p,
                    base + length * d);
    leaflet.cubicTo(base + 0.85 * length * d - 0.72 * width * p, base + 0.25 * length * d - width * p, base);
    leaflet.closeSubpath();
    return leaflet;
}

// The baobab trunk's half-width at height y, from its top through its bulge to its foot.
double baobabHalfWidth(double y, double topY, double midY, double topHalf, double midHalf, double baseHalf)
{
    // Goes in straight lines between the three half-widths, and the clamps hold the end values
    // beyond topY and 86. The order topY < midY < 86 is required, since both differences are
    // divisors.
    if (y <= midY)
        return topHalf + (midHalf - topHalf) * std::clamp((y - topY) / (midY - topY), 0.0, 1.0);
    return midHalf + (baseHalf - midHalf) * std::clamp((y - midY) / (86 - midY), 0.0, 1.0);
}
} // namespace

void palmTrunk(PlantCanvas &canvas, QPointF base, QPointF top, QPointF control, double baseW, double topW,
               const RGB &color)
{
    TrunkLine centre;
    TrunkLine plusEdge;
    TrunkLine minusEdge;
    std::array<double, palmSamples> halfWidths {};
    std::array<QPointF, palmSamples> normals;
    for (size_t i = 0; i < palmSamples; ++i) {
        const double t = double(i) / (palmSamples - 1);
        // `baseW` and `topW` are full widths, hence the halving.
        double h = (baseW + (topW - baseW) * t) / 2;
        if (t < 0.14)
            h += 1.2 * baseW * (0.14 - t);
        // A flare at the foot that fades to nothing at t = 0.14, so the outline has no step. For
        // baseW 7 it raises the half-width at the ground from 3.5 to about 4.68.
        centre[i] = quadPoint(base, control, top, t);
        normals[i] = perpendicular(unit(quadDerivative(base, control, top, t)));
        halfWidths[i] = h;
        plusEdge[i] = centre[i] + h * normals[i];
        minusEdge[i] = centre[i] - h * normals[i];
    }

    canvas.fill(band(plusEdge, minusEdge), color);
    // The shade stays on the minus side however the trunk leans. Swapping `base` and `top` would
    // turn the normals round and move it to the other side.
    canvas.fill(band(interpolated(centre, minusEdge, 0.42), minusEdge), color.darkened(0.84));
    canvas.fill(band(plusEdge, interpolated(centre, plusEdge, 0.48)), color.lightened(0.14));

    // Bark rings at every third sample, leaving the foot and the top bare. A dark arc with a light
    // one just above it reads as a ridge, and the factors below 1 keep both within the trunk.
    for (size_t k = 3; k <= 18; k += 3) {
        const QPointF p = centre[k];
        const QPointF across = halfWidths[k] * normals[k];
        const QPointF drop(0, 0.3);
        QPainterPath dark = PlantPath::create();
        dark.moveTo(p - 0.92 * across + drop);
        dark.quadTo(QPointF(p.x(), p.y() + 1.3), p + 0.92 * across + drop);
        canvas.stroke(dark, color.darkened(0.72), 0.9);
        QPainterPath light = PlantPath::create();
        const QPointF lift(0, 0.5);
        light.moveTo(p - 0.86 * across - lift);
        light.quadTo(QPointF(p.x(), p.y() + 0.4), p + 0.86 * across - lift);
        canvas.stroke(light, color.lightened(0.2), 0.6);
    }
}

// Paints the stalk, then `pairs` pairs of leaflets and one at the tip. `pairs` must be at least 2,
// because pairs - 1 is the divisor that spaces them.
void drawPalmFrond(PlantCanvas &canvas, const Palette &palette, QPointF crown, const PalmFrond &frond, const RGB &color,
                   int pairs, double leafScale)
{
    QPainterPath rachis = PlantPath::create();
    rachis.moveTo(crown);
    rachis.quadTo(frond.control, frond.tip);
    canvas.stroke(rachis, palette.leafDark.darkened(0.95), 1.7);

    for (int i = 0; i < pairs; ++i) {
        const double t = 0.14 + 0.78 * i / (pairs - 1);
        const QPointF base = quadPoint(crown, frond.control, frond.tip, t);
        const QPointF v = unit(quadDerivative(crown, frond.control, frond.tip, t));
        // Leaflets shorten outwards: with leafScale 5 they go from 5.68 at t = 0.14 to 3.34 at t =
        // 0.92.
        const double length = (1.22 - 0.6 * t) * leafScale;
        // Turns the heading to one side and its partner below to the other; the extra 0.32 pulls
        // both downwards. On an upright stalk this gives (-0.85, -0.10) and (0.85, -0.10) before
        // normalising, so they stand out almost level.
        const QPointF lit = unit({ 0.42 * v.x() + 0.85 * v.y(), -0.85 * v.x() + 0.42 * v.y() + 0.32 });
        const QPointF shaded = unit({ 0.42 * v.x() - 0.85 * v.y(), 0.85 * v.x() + 0.42 * v.y() + 0.32 });
        canvas.fill(palmLeaflet(base, lit, length, 0.28 * length), color);
        canvas.fill(palmLeaflet(base, shaded, length, 0.28 * length), color.darkened(0.84));
    }

    const QPointF v = unit(frond.tip - frond.control);
    canvas.fill(palmLeaflet(frond.tip, unit({ v.x(), v.y() + 0.15 }), 0.72 * leafScale, 0.2 * leafScale), color);
}

void drawPalmSeedling(PlantCanvas &canvas, const Palette &palette)
{
    palmTrunk(canvas, { 49, 86 }, { 53, 59 }, { 47, 73 }, 7, 4.2, palette.bark);
    // Two units above the trunk's top, so the fronds spring from over its end.
    const QPointF crown(53, 57);
    const std::array<PalmFrond, 3> fronds {
        { { { 36, 55 }, { 45, 49 } }, { { 53, 44 }, { 53, 51 } }, { { 70, 55 }, { 61, 49 } } }
    };
    for (size_t i = 0; i < fronds.size(); ++i)
        drawPalmFrond(canvas, palette, crown, fronds[i], i == 1 ? palette.leafLight : palette.leaf, 6, 5);
}

// Half-widths are measured from x = 50, and `topY` must lie above `midY`, which must lie above the
// fixed foot at 86.
void baobabTrunk(PlantCanvas &canvas, const Palette &palette, double topY, double midY, double topHalf, double midHalf,
                 double baseHalf)
{
    const RGB &bark = palette.bark;
    const double h = baseHalf;
    const double m = (topY + midY) / 2;

    // Pairs of where a root leaves the trunk and how far its end reaches, both relative to x = 50.
    // For baseHalf 5.4 the outermost roots end at 35.6 and 64.4.
    const std::array<std::pair<double, double>, 4> roots {
        { { -0.92 * h, -9 - h }, { -0.3 * h, -2.5 - h }, { 0.3 * h, 2.5 + h }, { 0.92 * h, 9 + h } }
    };
    // Drawn before the trunk so that its body covers the roots' upper ends. Roots on the right are
    // darker, in line with the shade on the trunk.
    for (const auto &[a, s] : roots) {
        const double x0 = 50 + a;
        canvas.fill(PlantPath::quadLoop(
                        { x0 - 3, 80.5 },
                        { { { 50 + 0.72 * s, 84.5 }, { 50 + s, 88.2 } }, { { x0 + 0.14 * s, 85 }, { x0 + 3, 80.5 } } }),
                    bark.darkened(s < 0 ? 0.98 : 0.83));
    }

    canvas.fill(PlantPath::quadLoop({ 50 - topHalf, topY },
                                    { { { 50 - topHalf - 5, m - 3 }, { 50 - midHalf, midY } },
                                      { { 50 - midHalf - 3, 80 }, { 50 - h, 86 } },
                                      { { 50, 88.5 }, { 50 + h, 86 } },
                                      { { 50 + midHalf + 3, 80 }, { 50 + midHalf, midY } },
                                      { { 50 + topHalf + 5, m - 3 }, { 50 + topHalf, topY } } }),
                bark);

    QPainterPath shade = PlantPath::create();
    shade.moveTo(50 + topHalf, topY);
    shade.lineTo(50 + 0.1 * topHalf, topY);
    shade.quadTo(50 + 0.04 * topHalf, m, 50 + 0.16 * midHalf, midY);
    shade.quadTo(50 + 0.14 * midHalf, 80.5, 50 + 0.14 * h, 86);
    shade.lineTo(50 + h, 86);
    // From here the path climbs back along the trunk's right outline, so these control points must
    // change together with those of the fill above.
    shade.quadTo(50 + midHalf + 3, 80, 50 + midHalf, midY);
    shade.quadTo(50 + topHalf + 5, m - 3, 50 + topHalf, topY);
    shade.closeSubpath();
    canvas.fill(shade, bark.darkened(0.83));

    const QPointF faceTop(50 - 0.45 * topHalf, topY + 2.5);
    canvas.fill(PlantPath::quadLoop(faceTop,
                                    { { { 50 - 0.64 * midHalf, m }, { 50 - 0.8 * midHalf, midY - 1 } },
                                      { { 50 - 0.44 * midHalf, m + 2 }, faceTop } }),
                bark.lightened(0.14));

    for (const double f : { 0.34, 0.56, 0.76 }) {
        const double y = topY + f * (86 - topY);
        // The creases take 0.78 of the local half-width, so they stop short of the flanks. In the
        // seedling the first lies at y = 67.52, where the half-width is 5.70, and reaches 4.45 to
        // either side.
        const double v = 0.78 * baobabHalfWidth(y, topY, midY, topHalf, midHalf, baseHalf);
        const QPointF left(50 - v, y - 0.4);
        canvas.fill(
            PlantPath::quadLoop(left, { { { 50, y + 0.22 * v }, { 50 + v, y - 0.4 } }, { { 50, y + 0.1 * v }, left } }),
            bark.darkened(0.78));
    }
}

void baobabCrown(PlantCanvas &canvas, const Palette &palette, double halfSpan, double puffSize, double cy, int n)
{
    const double w = halfSpan;
    const double h = puffSize;
    // A double, so that j / last below is not an integer division, and at least 1 so that a single
    // puff does not divide by zero.
    const double last = std::max(n - 1, 1);
    canvas.fill(PlantPath::ellipse({ 50.8, cy + 0.85 * h }, 0.98 * w, 0.55 * h), palette.leafDark.darkened(0.84));
    for (int j = 0; j < n; ++j) {
        // The sine varies the puff sizes without randomness, so the crown looks the same each time
        // it is drawn.
        const double r = h * (0.92 + 0.16 * std::sin(2.1 * j));
        canvas.fill(PlantPath::ellipse({ 50 - 0.86 * w + 1.72 * w * j / last, cy + 0.22 * h }, 1.18 * r, 0.8 * r),
                    palette.leafDark);
    }
    for (int j = 0; j < n; ++j) {
        const double u = j / last;
        // Is 1 at the centre of the row and 0.525 at its ends, which makes the middle puffs larger
        // and higher and rounds the crown. In the seedling the first puff gets radius 7.70 and the
        // second 9.18.
        const double a = 1 - 0.95 * std::abs(u - 0.5);
        const double r = h * (0.98 + 0.5 * a + 0.08 * std::sin(1.7 * j));
        canvas.fill(PlantPath::ellipse({ 50 - 0.82 * w + 1.64 * w * u, cy - 0.3 * h * a }, 1.12 * r, r), palette.leaf);
    }
    // Both highlights lie left of centre, away from the trunk's shaded side.
    canvas.fill(PlantPath::ellipse({ 50 - 0.42 * w, cy - 0.55 * h }, 0.7 * h, 0.45 * h), palette.leafLight);
    canvas.fill(PlantPath::ellipse({ 50 - 0.02 * w, cy - 0.72 * h }, 0.85 * h, 0.5 * h), palette.leafLight);
}

void drawBaobabSeedling(PlantCanvas &canvas, const Palette &palette)
{
    baobabTrunk(canvas, palette, 58, 74, 3.8, 7, 5.4);
    // The crown's dark underside reaches down to about y = 59.7, so it hides the trunk's flat top
    // at 58.
    baobabCrown(canvas, palette, 13, 6.2, 51, 4);
}
} // namespace PlantArtRenderer
