#pragma once

#include "core/support/plantart/plantcanvas.h"
#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <algorithm>

// Small painting helpers that several family drawings share.
namespace FamilyPaint {
inline constexpr RGB black { 0.0, 0.0, 0.0 };
inline constexpr RGB white { 1.0, 1.0, 1.0 };

// The position 1...4 of a grown form; the seedling position 0 counts as the young form 1, so
// form tables never read before their first row.
[[nodiscard]] constexpr int grownIndex(PlantArtRenderer::Form form)
{
    return std::max(1, PlantArtRenderer::formIndex(form));
}

// A stem stroked in its colour, then a thin highlight along its left edge: the same path moved
// left by shift and stroked in the highlight colour.
inline void highlightedStem(PlantCanvas &canvas, const QPainterPath &stem, const RGB &color, double width,
                            const RGB &highlight, double shift, double highlightWidth)
{
    canvas.stroke(stem, color, width);
    canvas.stroke(stem.translated(-shift, 0.0), highlight, highlightWidth);
}

// A quadratic curve from a through control c to b, as an open path.
[[nodiscard]] inline QPainterPath quadCurve(QPointF a, QPointF c, QPointF b)
{
    QPainterPath path = PlantPath::create();
    path.moveTo(a);
    path.quadTo(c, b);
    return path;
}

[[nodiscard]] inline QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path = PlantPath::create();
    path.moveTo(a);
    path.lineTo(b);
    return path;
}
} // namespace FamilyPaint
