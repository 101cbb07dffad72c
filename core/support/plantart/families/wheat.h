#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"

#include <QPointF>

// The ear that tops every wheat stalk.
namespace PlantArtRenderer {
// An ear rising height units from its base with its tip shifted sideways by nod; greeny gives
// the unripe green colouring.
void wheatEar(PlantCanvas &canvas, QPointF base, double height, double nod, const PlantSpec::Palette &palette,
              bool greeny);
} // namespace PlantArtRenderer
