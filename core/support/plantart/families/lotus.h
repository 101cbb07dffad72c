#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <QPointF>

// The parts of the lotus on its pond.
namespace PlantArtRenderer {
// An open bloom with a golden seed pod; dense adds petals to the two outer rings.
void lotusBloom(PlantCanvas &canvas, QPointF at, double scale, const PlantSpec::Palette &palette, bool dense);
// A closed bud standing on its two sepals at the base point.
void lotusBud(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale);
void drawLilyPad(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF center, double radius);
// The pond's tint, taken from the light leaf colour.
[[nodiscard]] RGB meadowLotusWater(const PlantSpec::Palette &palette);
} // namespace PlantArtRenderer
