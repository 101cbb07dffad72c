#pragma once

#include "plantcanvas.h"
#include "plantspec.h"
#include "rgb.h"

#include <QPointF>

// The coconut and the baobab's hanging pod.
namespace PlantArtRenderer {
void exoticv2Coconut(PlantCanvas &canvas, const PlantSpec::Palette &palette, QPointF at, double r);
// A pod hanging on a stalk of length drop from the point.
void exoticv2Pod(PlantCanvas &canvas, QPointF from, double drop, const RGB &color);
}
