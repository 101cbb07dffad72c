#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>

// The leaves, tendrils and bunches of the grape vine.
namespace PlantArtRenderer {
// A twelve-lobed vine leaf, lit over its top lobe and shaded over its lower lobes.
void vineLeaf(PlantCanvas &canvas, QPointF at, double size, const RGB &fill, const RGB &outline);
// A curve from a to b that ends in a clockwise curl of fixed size.
void tendril(PlantCanvas &canvas, QPointF from, QPointF to, const RGB &color);
// A bunch of grapes in rows narrowing downwards from the top row's centre.
void grapeCluster(PlantCanvas &canvas, QPointF top, int rows, double radius, const RGB &tone);
} // namespace PlantArtRenderer
