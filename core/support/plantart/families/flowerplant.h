#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"

// Petals fallen on the soil under the shared flower plant.
namespace PlantArtRenderer {
// Two petals, or four when grand; the kind does not change them.
void flowersFallenPetals(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::FlowerKind kind,
                         bool grand);
} // namespace PlantArtRenderer
