#pragma once

#include "core/support/plantart/plantspec.h"
#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <QPointF>
#include <iosfwd>

// Readings of drawn paths for the plant renderer's tests, and printers for its values.
namespace PlantArtProbes {
// Element i of the path as a point.
[[nodiscard]] QPointF pointAt(const QPainterPath &path, int i);
// The control of the quadratic curve that ends at element `end` (Qt keeps it as a cubic curve).
[[nodiscard]] QPointF quadControlEndingAt(const QPainterPath &path, int end);
// Two points within a tolerance.
[[nodiscard]] bool near(QPointF a, QPointF b, double tolerance = 1e-9);
// The forms past the seedling, in the order a plant grows through them.
inline constexpr PlantArtRenderer::Form grownForms[] = { PlantArtRenderer::Form::Young, PlantArtRenderer::Form::Mature,
                                                         PlantArtRenderer::Form::Flourishing,
                                                         PlantArtRenderer::Form::Grand };
// The palette of the species with this id.
[[nodiscard]] PlantSpec::Palette paletteOf(const QString &id);
} // namespace PlantArtProbes

void PrintTo(const RGB &color, std::ostream *os);
void PrintTo(const QPointF &point, std::ostream *os);
void PrintTo(const PlantSpec::Archetype &archetype, std::ostream *os);
