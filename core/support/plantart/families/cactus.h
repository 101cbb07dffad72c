#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"

#include <QPointF>

// The flower that blooms on the cactus.
namespace PlantArtRenderer {
void groundBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale);
}
