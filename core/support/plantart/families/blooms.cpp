/*
 * Paints flower heads as stacks of filled petals around a centre. drawBloom picks the drawer for
 * the flower kind; each drawer multiplies its offsets and lengths by the scale and works from the
 * back petals to the front, so the order of the loops decides what covers what. Angles are in
 * radians with y growing downwards, so -pi / 2 points up. The petals' shades and highlights assume
 * light from the upper left.
 */
#include "core/support/plantart/families/blooms.h"

#include "core/support/plantart/families/familypaint.h"
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {

void drawSunflower(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF c, double s)
{
    const RGB &petal = palette.accent;
    const RGB backRing = petal.mixed(RGB(u"8A5A12"), 0.34);
    constexpr int petals = 20;
    // Half a step (9 degrees) off the front ring, so the back petals show in its gaps.
    for (int i = 0; i < petals; ++i)
        canvas.fill(rayPetalPath(c, (i + 0.5) * 2 * pi / petals - pi / 2, 7.4 * s, 12.4 * s, 2.7 * s), backRing);
    for (int i = 0; i < petals; ++i)
        canvas.fill(rayPetalPath(c, i * 2 * pi / petals - pi / 2, 6.6 * s, 13.6 * s, 3.1 * s), petal);
    // Lit from the upper left: petals facing away get a shade, petals facing the light a highlight.
    for (int i = 0; i < petals; ++i) {
        const double theta = i * 2 * pi / petals - pi / 2;
        // Largest at theta = -2.15, towards the upper left. The top petal gives cos(0.58), about
        // 0.84, and gets a highlight; the bottom one gives -0.84 and gets a shade; values from
        // -0.1 to 0.42 get neither.
        const double e = std::cos(theta + 2.15);
        if (e < -0.1)
            canvas.fill(rayPetalPath(c, theta, 8.6 * s, 9.4 * s, 1.8 * s), petal.darkened(0.8));
        else if (e > 0.42)
            canvas.fill(rayPetalPath(c, theta, 9.0 * s, 7.4 * s, 1.5 * s), petal.lightened(0.24));
    }
    // The eye goes on last so that it covers the middle of the petal rings.
    flowersSeededEye(canvas, c, 8.6 * s, palette.accentAlt);
}

// A shaded petal whose base lies rho from the centre in the direction of its placement angle.
void ringPetal(PlantCanvas &canvas, QPointF c, double placement, double rho, double angle, double length,
               double halfWidth, double tip, const RGB &body, const RGB &fold, std::optional<RGB> highlight)
{
    shadedPetal(canvas, c + rho * direction(placement), angle, length, halfWidth, tip, body, fold, highlight);
}

void drawRose(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF c, double s)
{
    const RGB &petal = palette.accent;
    const RGB outer = petal.darkened(0.84);
    for (int i = 0; i < 6; ++i) {
        // The sine of the index makes the petals uneven, yet the same at each painting. For i = 1
        // it is about 0.75, which gives a length of 10.07 * s.
        const double j = std::sin(2.3 * i);
        const double theta = i * 2 * pi / 6 - pi / 2 + 0.22 + 0.06 * j;
        ringPetal(canvas, c, theta, 2.6 * s, theta, (9.4 + 0.9 * j) * s, (5.6 + 0.4 * j) * s, 0.6, outer,
                  outer.darkened(0.84), outer.lightened(0.1));
    }
    for (int i = 0; i < 5; ++i) {
        const double j = std::sin(1.9 * i + 1);
        const double theta = i * 2 * pi / 5 - pi / 2 + 0.75 + 0.07 * j;
        ringPetal(canvas, c, theta, 1.9 * s, theta, (6.8 + 0.7 * j) * s, (4.5 + 0.3 * j) * s, 0.66, petal,
                  petal.darkened(0.83), petal.lightened(0.12));
    }
    const RGB third = petal.lightened(0.12);
    for (int i = 0; i < 4; ++i) {
        // The offsets 0.22, 0.75 and 1.25 turn each ring against the one beneath it.
        const double theta = i * pi / 2 - pi / 2 + 1.25;
        ringPetal(canvas, c, theta, 1.15 * s, theta, 4.4 * s, 3.3 * s, 0.7, third, third.darkened(0.85),
                  third.lightened(0.14));
    }
    const RGB core = petal.lightened(0.17);
    constexpr double coreAngles[] = { -0.4, 1.7, 3.8 };
    for (int l = 0; l < 3; ++l) {
        const double a = coreAngles[l];
        // Unlike in the rings above, these petals point 1.2 radians away from the direction they
        // are placed in, and they shrink from length 3.0 to 1.6, so they seem to wrap around the
        // centre.
        ringPetal(canvas, c, a, (1.4 - 0.35 * l) * s, a + 1.2, (3.0 - 0.7 * l) * s, (2.4 - 0.5 * l) * s, 0.75, core,
                  core.darkened(0.86), std::nullopt);
    }
    const auto at = [&](double x, double y) { return c + QPointF(x, y) * s; };
    QPainterPath swirl = PlantPath::create();
    swirl.moveTo(at(1.6, -0.2));
    swirl.quadTo(at(1.4, 1.4), at(-0.2, 1.5));
    swirl.quadTo(at(-1.6, 0.6), at(-1.0, -0.6));
    swirl.quadTo(at(-0.2, -1.4), at(0.5, -0.9));
    canvas.stroke(swirl, petal.darkened(0.7), 0.9 * s);
}

void drawHibiscus(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF c, double s)
{
    const RGB &petal = palette.accent;
    for (int i = 0; i < 5; ++i) {
        const double j = std::sin(1.7 * i);
        const double theta = i * 2 * pi / 5 - pi / 2 + 0.05 * j;
        const QPointF base = c + 2.2 * s * direction(theta);
        // With these five angles, petals 1 to 3, on the right and below, take the darker body; 0
        // and 4 keep the full colour.
        const RGB body = std::cos(theta + 2.15) < -0.2 ? petal.darkened(0.94) : petal;
        shadedPetal(canvas, base, theta, (11.6 + 0.8 * j) * s, (7.3 + 0.35 * j) * s, 0.6, body, body.darkened(0.8),
                    body.lightened(0.14));
        canvas.stroke(FamilyPaint::line(base, base + 9.5 * s * direction(theta)), petal.darkened(0.76), 0.6 * s, 0.4);
    }
    const RGB &centre = palette.accentAlt;
    const auto at = [&](double x, double y) { return c + QPointF(x, y) * s; };
    canvas.fill(PlantPath::circle(c, 3.4 * s), petal.darkened(0.64));
    canvas.fill(PlantPath::circle(at(-0.4, -0.5), 2.1 * s), centre.darkened(0.95));

    const QPointF control = at(1.6, -6.0);
    const QPointF end = at(6.4, -11.2);
    const QPainterPath column = FamilyPaint::quadCurve(c, control, end);
    canvas.stroke(column, centre, 1.4 * s);
    canvas.stroke(column, centre.lightened(0.22), 0.6 * s);
    for (int i = 0; i < 6; ++i) {
        // t runs from 0.42 to 0.97, so the dots cover the outer part of the column and stop just
        // before its tip.
        const QPointF p = quadPoint(c, control, end, 0.42 + 0.11 * i);
        canvas.fill(PlantPath::circle(p, 1.05 * s), centre.lightened(0.12));
        canvas.fill(PlantPath::circle(p - QPointF(0.3, 0.3) * s, 0.45 * s), centre.lightened(0.45));
    }
    canvas.fill(PlantPath::circle(end, 2.0 * s), centre);
    canvas.fill(PlantPath::circle(at(5.8, -11.8), 0.85 * s), centre.lightened(0.4));
}
} // namespace

void shadedPetal(PlantCanvas &canvas, QPointF base, double angle, double length, double halfWidth, double tip,
                 const RGB &body, const RGB &fold, std::optional<RGB> highlight)
{
    const QPointF d = direction(angle);
    const QPointF n = perpendicular(d);
    // Chooses the side of the petal's axis that gets the fold; the highlight uses the opposite
    // sign. A petal pointing up (-pi / 2) compares -0.55 with 0 and takes 1.
    const double side = 0.55 * std::sin(angle) > 0.84 * std::cos(angle) ? -1.0 : 1.0;
    canvas.fill(petalPath(base, angle, length, halfWidth, tip), body);
    // Both inner layers keep within the body's half width: the fold reaches 0.44 + 0.5 = 0.94 of
    // it, the highlight 0.32 + 0.3 = 0.62 on the other side. The highlight also ends at 0.12 + 0.5
    // = 0.62 of the length.
    canvas.fill(petalPath(base + side * 0.44 * halfWidth * n, angle, 0.94 * length, 0.5 * halfWidth, tip), fold);
    if (highlight) {
        const QPointF lit = base - side * 0.32 * halfWidth * n + 0.12 * length * d;
        canvas.fill(petalPath(lit, angle, 0.5 * length, 0.3 * halfWidth, tip), *highlight);
    }
}

// The back petal is darker and has no highlight, as it stands behind the others. The two side
// petals cross, each leaning 0.5 radians away from the side its base is on, and the front petal
// covers the place where they meet.
void drawTulipCup(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF center, double scale)
{
    const RGB &petal = palette.accent;
    const auto at = [&](double x, double y) { return center + QPointF(x, y) * scale; };
    const RGB back = petal.darkened(0.83);
    shadedPetal(canvas, at(0, 8), -pi / 2, 25.5 * scale, 7.6 * scale, 0.44, back, back.darkened(0.86), std::nullopt);
    shadedPetal(canvas, at(0.6, 12), -pi / 2 - 0.5, 22 * scale, 8.4 * scale, 0.52, petal, petal.darkened(0.81),
                petal.lightened(0.14));
    shadedPetal(canvas, at(-0.6, 12), -pi / 2 + 0.5, 22 * scale, 8.4 * scale, 0.52, petal, petal.darkened(0.81),
                petal.lightened(0.14));
    shadedPetal(canvas, at(0, 12), -pi / 2, 20.5 * scale, 6.4 * scale, 0.42, petal, petal.darkened(0.87),
                petal.lightened(0.18));
    for (const double side : { -1.0, 1.0 }) {
        canvas.stroke(FamilyPaint::quadCurve(at(3 * side, 4), at(4.4 * side, -4), at(3.6 * side, -10)),
                      petal.darkened(0.8), 0.7 * scale);
    }
}

void flowersSeededEye(PlantCanvas &canvas, QPointF at, double r, const RGB &base)
{
    canvas.fill(PlantPath::circle(at, r), base);
    canvas.fill(PlantPath::circle(at + QPointF(-0.11, -0.13) * r, 0.9 * r), base.lightened(0.08));
    canvas.fill(PlantPath::circle(at + QPointF(-0.34, -0.4) * r, 0.42 * r), base.lightened(0.16));
    constexpr double goldenAngle = 2.399963229728653;
    // The seed count grows with the area, so larger eyes keep their density: r = 8.6 gives
    // floor(70.26) = 70. Below a radius of about 6.9 the minimum of 44 applies.
    const int seeds = std::max(44, static_cast<int>(std::floor(0.95 * r * r)));
    const RGB light = base.lightened(0.22);
    const RGB dark = base.darkened(0.72);
    for (int i = 0; i < seeds; ++i) {
        // The square root spreads the seeds evenly over the area; a distance linear in i would
        // crowd them at the centre. It stays under 0.82 * r, which leaves a margin inside the
        // outline.
        const double distance = 0.82 * r * std::sqrt(static_cast<double>(i) / seeds);
        const QPointF seed = at + distance * direction(i * goldenAngle);
        canvas.fill(PlantPath::circle(seed, 0.22 + 0.055 * r), i % 2 == 1 ? light : dark);
    }
    canvas.stroke(PlantPath::circle(at, r), base.darkened(0.76), 0.8);
}

void drawBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FlowerKind kind, QPointF center,
               double scale)
{
    // There is no default case, so a compiler that checks enum switches can report a kind added
    // later; until it has a case, it draws nothing.
    switch (kind) {
    case PlantSpec::FlowerKind::Tulip:
        drawTulipCup(canvas, palette, center, scale);
        break;
    case PlantSpec::FlowerKind::Sunflower:
        drawSunflower(canvas, palette, center, scale);
        break;
    case PlantSpec::FlowerKind::Rose:
        drawRose(canvas, palette, center, scale);
        break;
    case PlantSpec::FlowerKind::Hibiscus:
        drawHibiscus(canvas, palette, center, scale);
        break;
    case PlantSpec::FlowerKind::Daisy:
    case PlantSpec::FlowerKind::Lavender:
        // Drawn whole by their own plant drawers, never as a head of the shared plant.
        break;
    }
}
} // namespace PlantArtRenderer
