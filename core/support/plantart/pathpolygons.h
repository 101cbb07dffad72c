#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include <span>
#include <vector>

// Turns plant paths into polygons for fast antialiased filling: curves are flattened only as
// finely as the output needs, and thin strokes become one outline polygon instead of going
// through the general stroker. Both are many times cheaper than QPainter's own conversions for
// the small shapes of a plant picture.
class PathPolygons
{
public:
    // The largest distance, in path units, between a curve and its polygon.
    void setTolerance(double tolerance);

    // The subpaths of the path as polygons; valid until the next call.
    [[nodiscard]] std::span<const QPolygonF> flattened(const QPainterPath &path);

    // The outline of a stroke with round caps and round joins along an open polyline, or
    // nullptr when the polyline is closed, has no length, or turns so sharply for its width that
    // the outline would fold over itself. Valid until the next call.
    [[nodiscard]] const QPolygonF *strokeOutline(const QPolygonF &line, double halfWidth);

private:
    struct Segment {
        QPointF direction;
        QPointF normal;
        double length;
    };

    void appendArc(QPointF centre, QPointF from, double angle, double radius);

    double m_tolerance = 0.05;
    std::vector<QPolygonF> m_subpaths;
    size_t m_subpathCount = 0;
    QPolygonF m_line;
    std::vector<Segment> m_segments;
    QPolygonF m_outline;
};
