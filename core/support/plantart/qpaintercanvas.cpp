/*
 * Canvas calls are carried out on a borrowed QPainter. Transform and clip live in the painter
 * itself, while one shared PathPolygons turns curves into polygons with a tolerance that is set
 * anew from the current transform before each fill or stroke. Fills, and strokes that can be
 * outlined, end in fillPolygons(); other strokes go to the painter's own stroker.
 */
#include "core/support/plantart/qpaintercanvas.h"

#include <QPainter>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
// The largest distance, in device pixels, between a curve and the polygon that stands for it.
constexpr double deviceTolerance = 0.05;
} // namespace

QPainterCanvas::QPainterCanvas(QPainter &painter)
    : m_painter(painter)
{
    // These settings change the caller's painter and are not put back when the canvas goes away.
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(Qt::NoPen);
}

void QPainterCanvas::save()
{
    m_painter.save();
}

void QPainterCanvas::restore()
{
    m_painter.restore();
}

void QPainterCanvas::translate(QPointF offset)
{
    m_painter.translate(offset);
}

void QPainterCanvas::scale(double sx, double sy)
{
    m_painter.scale(sx, sy);
}

void QPainterCanvas::rotate(double radians)
{
    // The canvas interface works in radians, QPainter in degrees.
    m_painter.rotate(qRadiansToDegrees(radians));
}

void QPainterCanvas::clip(const QPainterPath &path)
{
    // Intersecting keeps a nested layer inside the clip of the layer around it; replacing would
    // let it paint outside.
    m_painter.setClipPath(path, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

PathPolygons &QPainterCanvas::polygonsForTransform()
{
    const QTransform &t = m_painter.worldTransform();
    // The determinant is the factor by which areas grow, so its root is the mean length scale,
    // also for uneven scaling. At a scale of 2 the tolerance is 0.05 / 2 = 0.025 path units.
    const double scale = std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
    // The floor keeps the division finite when the transform collapses to zero area.
    m_polygons.setTolerance(deviceTolerance / std::max(scale, 1e-6));
    return m_polygons;
}

void QPainterCanvas::fillPolygons(std::span<const QPolygonF> polygons, const QBrush &brush)
{
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(brush);
    // Several subpaths are filled as one shape, so overlaps are covered once.
    m_painter.drawPolygon(polygons.size() == 1 ? polygons.front() : m_polygons.joined(polygons), Qt::WindingFill);
}

void QPainterCanvas::fillPath(const QPainterPath &path, const RGB &color, double opacity)
{
    fillPolygons(polygonsForTransform().flattened(path), color.toColor(opacity));
}

void QPainterCanvas::fillPath(const QPainterPath &path, const RadialGradient &gradient)
{
    // This guards the division by endRadius and the front() calls below.
    if (gradient.endRadius <= 0.0 || gradient.stops.empty())
        return;
    // A plain gradient over the end radius whose stops are moved out to start at the start
    // radius; inside it the first colour holds, as it does beyond the end.
    QRadialGradient brush(gradient.center, gradient.endRadius);
    // With radii 2 and 8, start is 0.25, and a stop at 0.5 lands at 0.25 + 0.75 * 0.5 = 0.625.
    const double start = std::clamp(gradient.startRadius / gradient.endRadius, 0.0, 1.0);
    // With a start radius of 0, a first stop at position 0 simply replaces this entry.
    brush.setColorAt(0.0, gradient.stops.front().color.toColor(gradient.stops.front().opacity));
    for (const GradientStop &stop : gradient.stops) {
        const double position = start + (1.0 - start) * std::clamp(stop.position, 0.0, 1.0);
        brush.setColorAt(position, stop.color.toColor(stop.opacity));
    }
    fillPolygons(polygonsForTransform().flattened(path), brush);
}

void QPainterCanvas::strokePath(const QPainterPath &path, const RGB &color, double width, double opacity)
{
    const QColor penColor = color.toColor(opacity);
    PathPolygons &polygons = polygonsForTransform();
    const std::span<const QPolygonF> lines = polygons.flattened(path);
    // Only a path that flattens to one line is outlined directly. Several subpaths, or an empty
    // outline, fall through to the pen below, which strokes the original path.
    if (lines.size() == 1) {
        // The outline takes the distance to each side of the line, hence half the width.
        const std::span<const QPolygonF> outline = polygons.strokeOutline(lines.front(), width / 2);
        if (!outline.empty()) {
            fillPolygons(outline, penColor);
            return;
        }
    }
    QPen pen(penColor, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10.0);
    m_painter.strokePath(path, pen);
}
