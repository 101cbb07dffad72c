#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <QPointF>
#include <span>
#include <vector>

// Shapes that the fruit plants share: the pointed oval, corner-cut smoothing, the crown ring
// with its shading bands, the tapered limb of a trunk and the fallen fruit.
namespace PlantArtRenderer {
// A pointed oval around the centre, half-width w and half-height h.
[[nodiscard]] QPainterPath pointedFruit(QPointF center, double w, double h);

struct CrownRing {
    std::vector<QPointF> pts;
    QPointF c;
};
// Tips alternating with valley points pulled towards the tips' centroid by the valley fraction.
[[nodiscard]] CrownRing crownRing(std::span<const QPointF> tips, double valley);
// Corner cutting of a closed polygon: each pass doubles the points.
[[nodiscard]] std::vector<QPointF> chaikinSmoothed(std::span<const QPointF> points, int passes);
// A closed path through three Chaikin passes of the polygon; empty for two points or fewer.
[[nodiscard]] QPainterPath smoothPath(std::span<const QPointF> points);
// The smoothed strip of the ring points whose angle around c lies in lo...hi, from the ring
// inwards to the fraction `in`; empty when fewer than two points qualify.
[[nodiscard]] QPainterPath crownBand(std::span<const QPointF> ring, QPointF c, double lo, double hi, double in);

struct TaperedLimb {
    QPointF base;
    double baseWidth;
    QPointF top;
    double topHalfWidth;
    double lightWidth;
};
// A trunk or branch tapering from its base to its top, shaded right and lit left.
void taperedLimb(PlantCanvas &canvas, const TaperedLimb &limb, const RGB &color);
// A lemon, a pair of cherries or an olive lying on the soil with its shadow.
void fruitFallen(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FruitKind kind, QPointF at);
} // namespace PlantArtRenderer
