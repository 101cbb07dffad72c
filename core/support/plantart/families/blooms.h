#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>
#include <optional>

// The open flower heads of the tulip, sunflower, rose and hibiscus.
namespace PlantArtRenderer {
// One head around the centre; every length of it is multiplied by the scale.
void drawBloom(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FlowerKind kind, QPointF center,
               double scale);
void drawTulipCup(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF center, double scale);
// A sunflower eye of golden-angle seeds; its outline keeps width 0.8 at every radius.
void flowersSeededEye(PlantCanvas &canvas, QPointF at, double r, const RGB &base);
// A pointed petal in three layers: body, a fold on the shaded side and, when given, a highlight
// on the lit side.
void shadedPetal(PlantCanvas &canvas, QPointF base, double angle, double length, double halfWidth, double tip,
                 const RGB &body, const RGB &fold, std::optional<RGB> highlight);
} // namespace PlantArtRenderer
