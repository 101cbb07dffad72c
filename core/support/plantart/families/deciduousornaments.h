#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>

// The small ornaments of the oak, maple and sakura.
namespace PlantArtRenderer {
// A five-lobed leaf; veins show only from size 5 up.
void deciduousMapleLeaf(PlantCanvas &canvas, QPointF at, double size, double rot, const RGB &color);
// A five-petal sakura blossom; the phase turns the petals but not the anthers.
void deciduousBlossom(PlantCanvas &canvas, QPointF at, double scale, double phase);
// A three-lobed tuft of leaves.
void leafClump(PlantCanvas &canvas, QPointF at, double r, const RGB &color);
// An acorn hanging from the anchor point: cap above it, nut below.
void hangingAcorn(PlantCanvas &canvas, QPointF at, double scale, const PlantSpec::Palette &palette);
// Sakura blossoms and loose petals on the soil; dense shows more of both.
void deciduousPetalLitter(PlantCanvas &canvas, const PlantSpec::Palette &palette, bool dense);
// An acorn lying on the soil with its shadow.
void deciduousAcornDrop(PlantCanvas &canvas, QPointF at, const PlantSpec::Palette &palette);
// A small perched bird facing left.
void bird(PlantCanvas &canvas, QPointF at, const RGB &color);
} // namespace PlantArtRenderer
