/*
 * Small readings of painter paths, plus printers that let GoogleTest show colours, points and
 * archetypes as readable values when a comparison fails.
 */
#include "tests/core/support/plantart/plantartprobes.h"

#include <cmath>
#include <ostream>

QPointF PlantArtProbes::pointAt(const QPainterPath &path, int i)
{
    const QPainterPath::Element e = path.elementAt(i);
    return { e.x, e.y };
}

QPointF PlantArtProbes::quadControlEndingAt(const QPainterPath &path, int end)
{
    const QPointF start = pointAt(path, end - 3);
    const QPointF firstCubicControl = pointAt(path, end - 2);
    // Qt stores a quadratic curve with its first cubic control two thirds of the way from the
    // start to the quadratic control, so 1.5 times that offset restores it. The curve needs a
    // start and two controls before it, so end must be at least 3.
    return start + 1.5 * (firstCubicControl - start);
}

bool PlantArtProbes::near(QPointF a, QPointF b, double tolerance)
{
    // The tolerance applies to each axis separately, not to the straight distance.
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

PlantSpec::Palette PlantArtProbes::paletteOf(const QString &id)
{
    return PlantSpec::forID(id).palette;
}

void PrintTo(const RGB &color, std::ostream *os)
{
    *os << "RGB(" << color.r << ", " << color.g << ", " << color.b << ")";
}

void PrintTo(const QPointF &point, std::ostream *os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

void PrintTo(const PlantSpec::Archetype &archetype, std::ostream *os)
{
    *os << "Archetype(family " << static_cast<int>(archetype.family) << ", kind index " << archetype.kind.index()
        << ")";
}
