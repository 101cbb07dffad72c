#include "core/support/plantart/pathpolygons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
double lengthOf(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// Uniform steps along a cubic curve: with n steps the chord error is at most 3/4 of the larger
// second difference of the control points over n squared.
void appendCubic(QPolygonF &polygon, QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tolerance)
{
    const double bend = std::max(lengthOf(p0 - 2 * p1 + p2), lengthOf(p1 - 2 * p2 + p3));
    const int steps = std::clamp(int(std::ceil(std::sqrt(0.75 * bend / tolerance))), 1, 256);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double u = 1 - t;
        polygon.append(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
    }
}
} // namespace

void PathPolygons::setTolerance(double tolerance)
{
    m_tolerance = std::max(tolerance, 1e-6);
}

std::span<const QPolygonF> PathPolygons::flattened(const QPainterPath &path)
{
    m_subpathCount = 0;
    QPolygonF *current = nullptr;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF point(e.x, e.y);
        if (e.isMoveTo() || !current) {
            if (m_subpaths.size() == m_subpathCount)
                m_subpaths.emplace_back();
            current = &m_subpaths[m_subpathCount++];
            current->clear();
            current->append(point);
        } else if (e.isLineTo()) {
            current->append(point);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            appendCubic(*current, current->constLast(), point, { c2.x, c2.y }, { end.x, end.y }, m_tolerance);
            i += 2;
        }
    }
    // Polygons beyond the count keep their capacity for the next path.
    return std::span<const QPolygonF>(m_subpaths.data(), m_subpathCount);
}

int PathPolygons::arcSteps(double angle, double radius) const
{
    // The largest step whose chord stays within the tolerance of the circle; a miter over such
    // a step sticks out no further than that.
    const double maxStep = radius > m_tolerance ? std::sqrt(8 * m_tolerance / radius) : std::numbers::pi;
    return std::max(1, int(std::ceil(std::abs(angle) / maxStep)));
}

void PathPolygons::appendArc(QPolygonF &outline, QPointF centre, QPointF from, double angle, double radius) const
{
    const int steps = arcSteps(angle, radius);
    const double c = std::cos(angle / steps);
    const double s = std::sin(angle / steps);
    QPointF offset = from;
    outline.append(centre + radius * offset);
    for (int i = 1; i <= steps; ++i) {
        offset = { offset.x() * c - offset.y() * s, offset.x() * s + offset.y() * c };
        outline.append(centre + radius * offset);
    }
}

const PathPolygons::Segment &PathPolygons::segment(qsizetype i) const
{
    const qsizetype count = qsizetype(m_segments.size());
    return m_segments[size_t((i % count + count) % count)];
}

void PathPolygons::appendJoin(QPolygonF &outline, QPointF corner, const Segment &before, const Segment &after,
                              double halfWidth) const
{
    const double cross = before.direction.x() * after.direction.y() - before.direction.y() * after.direction.x();
    const double dot = before.direction.x() * after.direction.x() + before.direction.y() * after.direction.y();
    // Where the two offset edges cross (on the inner side) or meet in a point (on the outer).
    const QPointF miter = corner + (before.normal + after.normal) * halfWidth / (1 + dot);
    if (cross > 0) {
        if (halfWidth * cross / (1 + dot) <= 0.5 * std::min(before.length, after.length)) {
            outline.append(miter);
        } else {
            // Too sharp for the crossing to lie on both segments: a detour through the corner,
            // whose loop has the outline's own orientation, so the non-zero rule fills it.
            outline.append(corner + halfWidth * before.normal);
            outline.append(corner);
            outline.append(corner + halfWidth * after.normal);
        }
        return;
    }
    const double turn = std::atan2(cross, dot);
    if (arcSteps(turn, halfWidth) == 1)
        outline.append(miter);
    else
        appendArc(outline, corner, before.normal, turn, halfWidth);
}

std::span<const QPolygonF> PathPolygons::strokeOutline(const QPolygonF &line, double halfWidth)
{
    // Walking a segment backwards puts its -normal side on the walker's +normal side.
    const auto reversed = [](const Segment &s) { return Segment { -s.direction, -s.normal, s.length }; };
    m_line.clear();
    for (const QPointF &p : line) {
        if (m_line.isEmpty() || p != m_line.constLast())
            m_line.append(p);
    }
    const bool closed = m_line.size() > 2 && m_line.constFirst() == m_line.constLast();
    if (closed)
        m_line.removeLast();
    const qsizetype points = m_line.size();
    if (points < 2 || halfWidth <= 0)
        return {};

    const qsizetype segmentCount = closed ? points : points - 1;
    m_segments.resize(size_t(segmentCount));
    for (qsizetype i = 0; i < segmentCount; ++i) {
        const QPointF v = m_line[(i + 1) % points] - m_line[i];
        const double length = lengthOf(v);
        const QPointF d = v / length;
        m_segments[size_t(i)] = { d, { -d.y(), d.x() }, length };
    }
    // A line that doubles back leaves a corner no join here covers; the stroker handles it.
    for (qsizetype j = closed ? 0 : 1; j < segmentCount; ++j) {
        const Segment &a = segment(j - 1);
        const Segment &b = segment(j);
        if (a.direction.x() * b.direction.x() + a.direction.y() * b.direction.y() < -0.99)
            return {};
    }

    QPolygonF &forward = m_outlines[0];
    QPolygonF &backward = m_outlines[1];
    forward.clear();
    backward.clear();
    if (closed) {
        // Two rings, the +normal side forward and the -normal side backward: opposite
        // orientations, so what lies inside both is a hole, unless the inner ring turned inside
        // out because the shape is smaller than the stroke.
        for (qsizetype j = 0; j < points; ++j)
            appendJoin(forward, m_line[j], segment(j - 1), segment(j), halfWidth);
        for (qsizetype j = points - 1; j >= 0; --j)
            appendJoin(backward, m_line[j], reversed(segment(j)), reversed(segment(j - 1)), halfWidth);
        return std::span<const QPolygonF>(m_outlines.data(), 2);
    }

    // Along the +normal side, round the end, back along the -normal side, round the start.
    forward.append(m_line[0] + halfWidth * m_segments.front().normal);
    for (qsizetype j = 1; j < segmentCount; ++j)
        appendJoin(forward, m_line[j], segment(j - 1), segment(j), halfWidth);
    appendArc(forward, m_line[points - 1], m_segments.back().normal, -std::numbers::pi, halfWidth);
    for (qsizetype j = segmentCount - 1; j >= 1; --j)
        appendJoin(forward, m_line[j], reversed(segment(j)), reversed(segment(j - 1)), halfWidth);
    appendArc(forward, m_line[0], -m_segments.front().normal, -std::numbers::pi, halfWidth);
    return std::span<const QPolygonF>(m_outlines.data(), 1);
}

const QPolygonF &PathPolygons::joined(std::span<const QPolygonF> polygons)
{
    m_joined.clear();
    for (const QPolygonF &polygon : polygons) {
        if (polygon.isEmpty())
            continue;
        const bool first = m_joined.isEmpty();
        const QPointF anchor = first ? polygon.constFirst() : m_joined.constFirst();
        m_joined.append(polygon);
        if (polygon.constLast() != polygon.constFirst())
            m_joined.append(polygon.constFirst());
        if (!first)
            m_joined.append(anchor);
    }
    return m_joined;
}
