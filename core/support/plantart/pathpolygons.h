#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <span>
#include <vector>

// Turns plant paths into polygons for fast antialiased filling: curves are flattened only as
// finely as the output needs, and thin strokes become one outline polygon instead of going
// through the general stroker. Both are many times cheaper than QPainter's own conversions for
// the small shapes of a plant picture.
class PathPolygons {
public:
    // The largest distance, in path units, between a curve and its polygon.
    void setTolerance(double tolerance);

    // The subpaths of the path as polygons; valid until the next call.
    [[nodiscard]] std::span<const QPolygonF> flattened(const QPainterPath &path);

    // The outline of a stroke with round caps and round joins along a polyline, to be filled
    // with the non-zero rule: one polygon for an open line, two for a closed one (its last point
    // equal to its first). Empty when the line has no length or doubles back on itself, which
    // the general stroker handles. Valid until the next call.
    [[nodiscard]] std::span<const QPolygonF> strokeOutline(const QPolygonF &line, double halfWidth);

    // One polygon that fills like the given ones filled together with the non-zero rule: each
    // is entered from the first one's start and left back to it, so the joining edges cancel.
    // Valid until the next call.
    [[nodiscard]] const QPolygonF &joined(std::span<const QPolygonF> polygons);

private:
    struct Segment {
        QPointF direction;
        QPointF normal;
        double length;
    };

    [[nodiscard]] int arcSteps(double angle, double radius) const;
    void appendArc(QPolygonF &outline, QPointF centre, QPointF from, double angle, double radius) const;
    // The +normal side of the stroke at a corner between two segments: a round arc when the
    // line turns away from it, the crossing of the offset edges when it turns towards it.
    void appendJoin(QPolygonF &outline, QPointF corner, const Segment &before, const Segment &after,
                    double halfWidth) const;
    [[nodiscard]] const Segment &segment(qsizetype i) const;

    double m_tolerance = 0.05;
    std::vector<QPolygonF> m_subpaths;
    size_t m_subpathCount = 0;
    QPolygonF m_line;
    std::vector<Segment> m_segments;
    std::array<QPolygonF, 2> m_outlines;
    QPolygonF m_joined;
};
