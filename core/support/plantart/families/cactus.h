#pragma once

#include "plantcanvas.h"
#include "plantspec.h"

#include <QPointF>

// The flower that blooms on the cactus.
namespace PlantArtRenderer {
void groundBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale);
}
