#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>

// Ornaments of the daisy that other flower drawings share.
namespace PlantArtRenderer {
// A frontal daisy head in fixed colours; scale 1 is full size.
void exDaisyHead(PlantCanvas &canvas, QPointF at, double scale);
// A butterfly whose wings take the colour pulled towards orange; body, head and antennae are ink.
void butterfly(PlantCanvas &canvas, QPointF at, const RGB &color);
} // namespace PlantArtRenderer
