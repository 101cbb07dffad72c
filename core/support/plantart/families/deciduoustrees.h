#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPointF>
#include <span>

// The crown colours and decorations of the oak, maple and sakura.
namespace PlantArtRenderer {
struct CrownTones {
    RGB base;
    RGB shadow;
    RGB top;
    RGB sun;

    friend bool operator==(const CrownTones &, const CrownTones &) = default;
};

// The green tones, the same for every kind, or the kind's own.
[[nodiscard]] CrownTones deciduousTones(const PlantSpec::Palette &palette, PlantSpec::TreeKind kind, bool green);
// Clumps and acorns, autumn leaves or blossoms on the crown; dense adds more.
void drawDeciduousAccents(PlantCanvas &canvas, const PlantSpec::Palette &palette, PlantSpec::TreeKind kind, bool dense);

struct WashLeaf {
    QPointF at;
    double size;
};
// Maple leaves in autumn colours, amber above y 34 and brick red from it down.
void deciduousAutumnWash(PlantCanvas &canvas, std::span<const WashLeaf> leaves);
} // namespace PlantArtRenderer
