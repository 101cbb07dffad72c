/*
 * Paints the small pieces that dress the deciduous trees: leaves, blossoms, acorns, litter and a
 * bird. Each function stacks filled shapes around an anchor point, later ones covering earlier
 * ones, and keeps no state between calls. The larger pieces reuse the smaller: the petal litter is
 * made of deciduousBlossom and the shared petal shape, and the dropped acorn is hangingAcorn over
 * a shadow. Blossoms and litter have fixed colours, while the other pieces take theirs from the
 * caller.
 */
#include "core/support/plantart/families/deciduousornaments.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

// The petal shape of the blossom and the litter: r0 out from the centre along the direction.
QPainterPath blossomPetal(QPointF c, double theta, double r0, double length, double w)
{
    // In petal coordinates a is the distance from the centre and b the offset to the side. The
    // petal runs from r0 to r0 + length and is about 2w across at its widest, so w is a
    // half-width. Closing the path leaves a straight base of width w.
    const QPointF d = direction(theta);
    const QPointF n = perpendicular(d);
    const auto q = [&](double a, double b) { return c + a * d + b * n; };
    QPainterPath path = PlantPath::create();
    path.moveTo(q(r0, 0.5 * w));
    path.quadTo(q(r0, 1.08 * w), q(r0 + 0.55 * length, w));
    path.quadTo(q(r0 + length, 0.6 * w), q(r0 + length, 0));
    path.quadTo(q(r0 + length, -0.6 * w), q(r0 + 0.55 * length, -w));
    path.quadTo(q(r0, -1.08 * w), q(r0, -0.5 * w));
    path.closeSubpath();
    return path;
}

struct LitterBlossom {
    QPointF at;
    double phase;
};

// The dense set replaces the sparse one instead of extending it, with the outer blossoms 2 units
// further out.
constexpr LitterBlossom sparseBlossoms[] = { { { 30, 85 }, 0.3 }, { { 70, 85.4 }, -0.4 } };
constexpr LitterBlossom denseBlossoms[] = { { { 28, 85 }, 0.3 }, { { 72, 85.4 }, -0.4 }, { { 50, 87.2 }, 0.1 } };

struct LoosePetal {
    QPointF at;
    double angle;
};

// Order matters: sparse litter takes the first three entries, dense litter all six. Angles are in
// radians.
constexpr LoosePetal loosePetals[] = { { { 37, 86.4 }, 0.6 },  { { 63, 86.6 }, 2.5 }, { { 44, 87.2 }, 1.3 },
                                       { { 57, 87.0 }, -0.5 }, { { 24, 86.8 }, 0.2 }, { { 77, 86.6 }, 2.9 } };
} // namespace

void deciduousMapleLeaf(PlantCanvas &canvas, QPointF at, double size, double rot, const RGB &color)
{
    const double cosR = std::cos(rot);
    const double sinR = std::sin(rot);
    // Turns and scales leaf coordinates, where v = -1 points to the top lobe and v = 1.35 is the
    // end of the stalk. A negative rot leans the leaf left: at -0.5 the point (0, -1) lands 0.48
    // sizes left and 0.88 above the anchor.
    const auto l = [&](double u, double v) {
        return QPointF(at.x() + size * (u * cosR - v * sinR), at.y() + size * (u * sinR + v * cosR));
    };
    QPainterPath blade = PlantPath::create();
    blade.moveTo(l(-0.34, -0.48));
    // The middle point of each of these five curves pulls out one lobe; the curve bends towards it
    // without reaching it.
    blade.quadTo(l(0, -1), l(0.34, -0.48));
    blade.quadTo(l(0.92, -0.42), l(0.52, 0.08));
    blade.quadTo(l(0.6, 0.56), l(0, 0.34));
    blade.quadTo(l(-0.6, 0.56), l(-0.52, 0.08));
    blade.quadTo(l(-0.92, -0.42), l(-0.34, -0.48));
    blade.closeSubpath();
    canvas.fill(blade, color);

    QPainterPath shade = PlantPath::create();
    shade.moveTo(l(0, 0.1));
    shade.quadTo(l(0.6, 0.56), l(0, 0.34));
    shade.quadTo(l(0.3, 0.3), l(0.52, 0.08));
    shade.closeSubpath();
    canvas.fill(shade, color.darkened(0.8));

    if (size >= 5) {
        // These are the five lobe control points of the blade times 0.82, for example 0.92 * 0.82
        // = 0.7544, so a reshaped lobe needs a new vein end.
        constexpr QPointF veinEnds[] = {
            { 0, -0.82 }, { 0.7544, -0.3444 }, { 0.492, 0.4592 }, { -0.492, 0.4592 }, { -0.7544, -0.3444 }
        };
        for (const QPointF &end : veinEnds)
            canvas.stroke(FamilyPaint::line(l(0, 0.12), l(end.x(), end.y())), color.darkened(0.7), 0.5);
    }
    canvas.stroke(FamilyPaint::line(l(0, 0.34), l(0, 1.35)), color.darkened(0.68), 0.8);
}

void deciduousBlossom(PlantCanvas &canvas, QPointF at, double scale, double phase)
{
    const double k = scale;
    const RGB back(u"E7ADC6");
    const RGB front(u"FDEEF3");
    const RGB blush(u"F1C2D6");
    // Five shorter petals are set half a step, 36 degrees, off the front ones and fill the gaps
    // between them.
    for (int i = 0; i < 5; ++i)
        canvas.fill(blossomPetal(at, (i + 0.5) * 2 * pi / 5 - pi / 2 + phase, 0.5 * k, 2.7 * k, 1.7 * k), back);
    for (int i = 0; i < 5; ++i) {
        const double theta = i * 2 * pi / 5 - pi / 2 + phase;
        canvas.fill(blossomPetal(at, theta, 0.5 * k, 3.1 * k, 1.9 * k), front);
        // Theta includes the phase, so the blush stays on the lower left of the picture while the
        // blossom turns. Phase 0 marks the petals at 54, 126 and 198 degrees; phase -0.4 marks
        // two.
        if (std::cos(theta + pi / 4) < -0.15)
            canvas.fill(blossomPetal(at, theta, 1.5 * k, 1.5 * k, 0.9 * k), blush);
    }
    canvas.fill(PlantPath::circle(at, 1.15 * k), RGB(u"EFA637"));
    canvas.fill(PlantPath::circle(at - QPointF(0.2, 0.2) * k, 0.8 * k), RGB(u"F8CE63"));
    const RGB anther(u"D98C2C");
    for (int i = 0; i < 5; ++i)
        canvas.fill(PlantPath::circle(at + 0.85 * k * direction(i * 2 * pi / 5 + 0.4), 0.28 * k), anther);
}

void leafClump(PlantCanvas &canvas, QPointF at, double r, const RGB &color)
{
    const auto point = [&](double degrees, double radius) { return at + radius * direction(degrees * degree); };
    QPainterPath clump = PlantPath::create();
    // Three curves run between notches at 0.52 r, each pulled by a control point at distance r. As
    // a curve goes only part of the way to its control point, the lobes extend to about 0.63 r:
    // some 2.3 for r = 3.6.
    clump.moveTo(point(327, 0.52 * r));
    clump.quadTo(point(265, r), point(206, 0.52 * r));
    clump.quadTo(point(147, r), point(88, 0.52 * r));
    clump.quadTo(point(29, r), point(327, 0.52 * r));
    clump.closeSubpath();
    canvas.fill(clump, color);
}

void hangingAcorn(PlantCanvas &canvas, QPointF at, double scale, const PlantSpec::Palette &palette)
{
    const double x = at.x();
    const double y = at.y();
    const double k = scale;
    const RGB &nut = palette.seed;
    const RGB &cap = palette.bark;
    // The nut spans from 1.3 k above the anchor to 3.7 k below it. Its top is hidden by the cap,
    // which therefore has to be painted later.
    canvas.fill(PlantPath::ellipse({ x, y + 1.2 * k }, 1.9 * k, 2.5 * k), nut);
    QPainterPath shade = PlantPath::create();
    shade.moveTo(x + 0.1 * k, y - 1.1 * k);
    shade.quadTo(x + 2.6 * k, y + 1.4 * k, x + 0.2 * k, y + 3.5 * k);
    shade.quadTo(x + 0.8 * k, y + 1.2 * k, x + 0.1 * k, y - 1.1 * k);
    shade.closeSubpath();
    canvas.fill(shade, nut.darkened(0.78));
    canvas.fill(PlantPath::ellipse({ x - 0.8 * k, y + 0.4 * k }, 0.5 * k, 0.9 * k), nut.lightened(0.36));
    // The corner radius is half the shorter side, which rounds the ends fully: 1.35 k for the 4.6
    // by 2.7 cap.
    const auto roundedAround = [](QPointF center, double w, double h) {
        return PlantPath::roundedRect(QRectF(center.x() - w / 2, center.y() - h / 2, w, h), std::min(w, h) / 2);
    };
    canvas.fill(roundedAround({ x, y - 1.3 * k }, 4.6 * k, 2.7 * k), cap.darkened(0.98));
    canvas.fill(roundedAround({ x, y - 1.9 * k }, 4.2 * k, 1.4 * k), cap.lightened(0.12));
    for (const double dx : { -1.1, 0.0, 1.1 })
        canvas.stroke(FamilyPaint::line({ x + dx * k, y - 2.4 * k }, { x + dx * k, y - 0.4 * k }), cap.darkened(0.74),
                      0.55 * k);
    // The stalk's width does not scale with k, unlike the cap's stripes.
    canvas.stroke(FamilyPaint::line({ x, y - 2.6 * k }, { x, y - 3.7 * k }), cap.darkened(0.78), 0.7);
}

void deciduousPetalLitter(PlantCanvas &canvas, const PlantSpec::Palette &, bool dense)
{
    // The palette parameter has no name because the litter uses fixed pinks.
    const std::span<const LitterBlossom> blossoms =
        dense ? std::span<const LitterBlossom>(denseBlossoms) : std::span<const LitterBlossom>(sparseBlossoms);
    for (const LitterBlossom &blossom : blossoms)
        deciduousBlossom(canvas, blossom.at, 0.55, blossom.phase);
    const RGB pale(u"FBDCE8");
    const RGB blush(u"F1C2D6");
    for (const LoosePetal &petal : std::span(loosePetals).first(dense ? 6 : 3)) {
        canvas.fill(blossomPetal(petal.at, petal.angle, 0.3, 3.3, 1.25), pale);
        // The blush covers 1.6 to 3.2 of a petal that runs from 0.3 to 3.6, so it stays short of
        // both ends.
        canvas.fill(blossomPetal(petal.at, petal.angle, 1.6, 1.6, 0.7), blush);
    }
}

void deciduousAcornDrop(PlantCanvas &canvas, QPointF at, const PlantSpec::Palette &palette)
{
    // The shadow lies 4 below the anchor, just under the nut's foot at 3.7. That offset fits the
    // scale of 1 passed below.
    canvas.fill(PlantPath::ellipse(at + QPointF(0.5, 4), 3.4, 1.1), palette.bark.darkened(0.84));
    hangingAcorn(canvas, at, 1, palette);
}

void bird(PlantCanvas &canvas, QPointF at, const RGB &color)
{
    const double x = at.x();
    const double y = at.y();
    // All measures are fixed, so the bird has one size. The wing follows the body and tail to lie
    // over them, and the beak, reaching 6.2 left of the anchor, follows the head.
    canvas.fill(PlantPath::ellipse(at, 3.4, 2.6), color);
    canvas.fill(PlantPath::circle({ x - 3, y - 1.6 }, 1.8), color);
    canvas.fill(lens({ x + 5, y + 1.4 }, { x - 0.5, y - 0.5 }, 1.2), color);
    canvas.fill(lens({ x + 0.5, y - 0.4 }, { x + 4.6, y - 2.6 }, 1.6), color.darkened(0.82));
    QPainterPath beak = PlantPath::create();
    beak.moveTo(x - 4.6, y - 1.7);
    beak.lineTo(x - 6.2, y - 1.2);
    beak.lineTo(x - 4.6, y - 0.6);
    beak.closeSubpath();
    canvas.fill(beak, gold().darkened(0.95));
    canvas.fill(PlantPath::circle({ x - 3.4, y - 1.8 }, 0.42), FamilyPaint::white);
}
} // namespace PlantArtRenderer
