#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>

// The clover leaf.
namespace PlantArtRenderer {
// Heart-shaped leaflets meeting at `at`: three for a count below 4, four from 4 up; length is
// that of the longest leaflet.
void cloverTrefoil(PlantCanvas &canvas, QPointF at, int leaflets, double length, const RGB &fill, const RGB &outline);
} // namespace PlantArtRenderer
