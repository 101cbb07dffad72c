/*
 * Draws the fern at its five growth stages, plus a few small extras. The Form picks a table of
 * fronds that share one root point, and each frond becomes a curved stalk with nine pairs of
 * leaflets and an end leaflet. The leaflets are ordinary herb leaves, so a change to herbLeaf
 * shows here too. Later paint covers earlier paint, which makes the order of the table entries
 * part of the picture.
 */
#include "core/support/plantart/plantartrenderer.h"
#include "core/support/plantart/plantgeometry.h"

#include <array>
#include <cmath>
#include <numbers>

using namespace PlantGeometry;

namespace PlantArtRenderer {
namespace {
// One frond as a quadratic curve from the shared root through `control` to `tip`; `maxLeaf` is the
// scale of its leaflets. The tables run from the low outer fronds to the high central ones, so the
// centre is painted on top.
struct Frond {
    QPointF tip;
    QPointF control;
    double maxLeaf;
};

// clang-format off
const std::array<Frond, 3> seedlingFronds{{
    {{36, 68}, {40, 74}, 4}, {{64, 69}, {60, 75}, 4}, {{50, 60}, {50, 70}, 4.4}}};
const std::array<Frond, 5> youngFronds{{
    {{24, 58}, {33, 62}, 5.2}, {{76, 59}, {67, 63}, 5.2}, {{36, 42}, {41, 56}, 5.6},
    {{64, 43}, {59, 57}, 5.6}, {{50, 36}, {50, 55}, 5.8}}};
const std::array<Frond, 6> matureFronds{{
    {{16, 54}, {28, 58}, 6.2}, {{84, 55}, {72, 59}, 6.2}, {{28, 36}, {37, 52}, 6.6},
    {{72, 37}, {63, 53}, 6.6}, {{43, 26}, {46, 50}, 7}, {{58, 27}, {55, 51}, 7}}};
const std::array<Frond, 7> flourishingFronds{{
    {{13, 58}, {26, 60}, 6.4}, {{87, 59}, {74, 61}, 6.4}, {{22, 40}, {33, 54}, 6.8},
    {{78, 41}, {67, 55}, 6.8}, {{38, 26}, {43, 50}, 7.2}, {{62, 27}, {57, 51}, 7.2},
    {{50, 21}, {50, 48}, 7.4}}};
const std::array<Frond, 9> grandFronds{{
    {{10, 60}, {24, 61}, 6.6}, {{90, 61}, {76, 62}, 6.6}, {{16, 42}, {29, 54}, 7},
    {{84, 43}, {71, 55}, 7}, {{28, 27}, {37, 50}, 7.4}, {{72, 28}, {63, 51}, 7.4},
    {{42, 17}, {45, 47}, 7.8}, {{58, 18}, {55, 48}, 7.8}, {{50, 13}, {50, 45}, 8}}};
// clang-format on

std::span<const Frond> frondsOf(Form form)
{
    switch (form) {
    case Form::Seedling:
        return seedlingFronds;
    case Form::Young:
        return youngFronds;
    case Form::Mature:
        return matureFronds;
    case Form::Flourishing:
        return flourishingFronds;
    case Form::Grand:
        return grandFronds;
    }
    // Reached only by a value outside the listed forms, which then draws as a seedling.
    return seedlingFronds;
}

constexpr QPointF frondBase(50, 84.5);
} // namespace

void exFernFrondArt(PlantCanvas &canvas, const Palette &palette, QPointF base, QPointF tip, QPointF control,
                    double maxLeaf)
{
    QPainterPath rachis = PlantPath::create();
    rachis.moveTo(base);
    rachis.quadTo(control, tip);
    canvas.stroke(rachis, palette.leafDark.darkened(0.92), 1.4);

    for (int i = 0; i < 9; ++i) {
        // Places the pairs from t = 0.16 to 0.90, leaving a bare stalk at the root.
        const double t = 0.16 + 0.0925 * i;
        const QPointF at = quadPoint(base, control, tip, t);
        const QPointF k = unit(quadDerivative(base, control, tip, t));
        // A linear taper times a sine swell. With maxLeaf 1 the pairs start at 1.02, peak at 1.04
        // on the second pair and end at 0.55.
        const double length =
            (1.15 - 0.35 * t) * (0.55 + 0.45 * std::sin(std::numbers::pi * (0.2 + 0.8 * t))) * maxLeaf;
        for (const double s : { -1.0, 1.0 }) {
            // The leaflet leans forward along the stalk and out to side s; the added 0.18 makes it
            // droop, since y grows downwards.
            const QPointF v = unit(0.35 * k + 0.9 * s * perpendicular(k) + QPointF(0, 0.18));
            herbLeaf(canvas, palette, at, std::atan2(v.y(), v.x()), length, 0.36 * length, -s);
        }
    }

    // A quadratic curve ends in the direction from control to tip, so the last leaflet continues
    // the stalk.
    const QPointF end = tip - control;
    herbLeaf(canvas, palette, tip, std::atan2(end.y(), end.x()), 0.62 * maxLeaf, 0.24 * maxLeaf, -1);
}

void fiddlehead(PlantCanvas &canvas, QPointF at, const RGB &color, double r)
{
    QPainterPath coil = PlantPath::create();
    coil.moveTo(at.x() + r, at.y());
    // Sixteen steps of 45 degrees make two turns, while the radius shrinks to 0.85^16, about 0.07
    // of r.
    for (int j = 1; j <= 16; ++j)
        coil.lineTo(at + r * std::pow(0.85, j) * direction(j * std::numbers::pi / 4.0));
    canvas.stroke(coil, color, 1.6);
}

void firefly(PlantCanvas &canvas, QPointF at, double r)
{
    // The glow fades to zero opacity exactly at the circle's edge, so no rim shows.
    canvas.fill(PlantPath::circle(at, r),
                RadialGradient::between(at, 0, r, { 0, gold().lightened(0.35), 0.9 }, { 1, gold(), 0 }));
    canvas.fill(PlantPath::circle(at, 0.28 * r), gold().lightened(0.5), 0.95);
}

void exFern(PlantCanvas &canvas, const Palette &palette, Form form)
{
    for (const Frond &frond : frondsOf(form))
        exFernFrondArt(canvas, palette, frondBase, frond.tip, frond.control, frond.maxLeaf);
    if (form == Form::Flourishing || form == Form::Grand)
        fiddlehead(canvas, { 66, 76 }, palette.leaf, 3.2);
    if (form == Form::Grand) {
        fiddlehead(canvas, { 33, 78 }, palette.leafLight, 2.6);
        firefly(canvas, { 76, 30 }, 1.4);
    }
}
} // namespace PlantArtRenderer
