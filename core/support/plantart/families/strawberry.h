#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <QPointF>

// The leaves and berries of the strawberry.
namespace PlantArtRenderer {
// One heart-shaped berry with seeds and a leafy calyx.
void drawStrawberryBerry(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double scale);
// A leaflet with serrated edges from base to tip, shaded on its lower flank.
void serratedLeaflet(PlantCanvas &canvas, QPointF base, QPointF tip, double halfW, const RGB &baseTone,
                     const RGB &shadeTone);
// A heart hanging point down around the centre.
[[nodiscard]] QPainterPath heartPath(QPointF center, double scale);
} // namespace PlantArtRenderer
