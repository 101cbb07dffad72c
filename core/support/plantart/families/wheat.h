#pragma once

#include "plantcanvas.h"
#include "plantspec.h"

#include <QPointF>

// The ear that tops every wheat stalk.
namespace PlantArtRenderer {
// An ear rising height units from its base with its tip shifted sideways by nod; greeny gives
// the unripe green colouring.
void wheatEar(PlantCanvas &canvas, QPointF base, double height, double nod, const PlantSpec::Palette &palette,
              bool greeny);
} // namespace PlantArtRenderer
