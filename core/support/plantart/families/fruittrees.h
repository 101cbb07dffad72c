#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>

// The lemon, the cherry pair and the fruit blossom of the fruit trees.
namespace PlantArtRenderer {
// One lemon, or one pair of cherries hanging from a knot; other kinds draw nothing.
void drawFruit(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FruitKind kind, QPointF at,
               double scale);
// A white five-petal blossom around an eye of the given colour.
void fruitBlossom(PlantCanvas &canvas, QPointF at, double scale, const RGB &eye);
} // namespace PlantArtRenderer
