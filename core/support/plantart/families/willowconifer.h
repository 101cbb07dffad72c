#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>

// The willow's pond and the pine's cones.
namespace PlantArtRenderer {
// A small pond on the soil around centre x, half-width w wide.
void willowPond(PlantCanvas &canvas, double cx, double w);
// A cone hanging from its top at `at`, h long.
void talltreesConePendant(PlantCanvas &canvas, QPointF at, double h, const RGB &base);
} // namespace PlantArtRenderer
