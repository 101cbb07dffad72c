#include "pathpolygons.h"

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
}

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
            appendCubic(*current, current->constLast(), point, {c2.x, c2.y}, {end.x, end.y}, m_tolerance);
            i += 2;
        }
    }
    // Polygons beyond the count keep their capacity for the next path.
    return std::span<const QPolygonF>(m_subpaths.data(), m_subpathCount);
}

void PathPolygons::appendArc(QPointF centre, QPointF from, double angle, double radius)
{
    // The largest step whose chord stays within the tolerance of the circle.
    const double maxStep = radius > m_tolerance ? std::sqrt(8 * m_tolerance / radius) : std::numbers::pi;
    const int steps = std::max(1, int(std::ceil(std::abs(angle) / maxStep)));
    const double c = std::cos(angle / steps);
    const double s = std::sin(angle / steps);
    QPointF offset = from;
    m_outline.append(centre + radius * offset);
    for (int i = 1; i <= steps; ++i) {
        offset = {offset.x() * c - offset.y() * s, offset.x() * s + offset.y() * c};
        m_outline.append(centre + radius * offset);
    }
}

const QPolygonF *PathPolygons::strokeOutline(const QPolygonF &line, double halfWidth)
{
    m_line.clear();
    for (const QPointF &p : line) {
        if (m_line.isEmpty() || p != m_line.constLast())
            m_line.append(p);
    }
    const qsizetype last = m_line.size() - 1;
    if (last < 1 || m_line.constFirst() == m_line.constLast())
        return nullptr;

    m_segments.resize(size_t(last));
    for (qsizetype i = 0; i < last; ++i) {
        const QPointF v = m_line[i + 1] - m_line[i];
        const double length = lengthOf(v);
        const QPointF d = v / length;
        m_segments[size_t(i)] = {d, {-d.y(), d.x()}, length};
    }
    // At each corner the inner side meets at the crossing of the two offset edges; that point
    // must stay within both segments, or the outline folds and the stroker has to do it.
    for (qsizetype j = 1; j < last; ++j) {
        const Segment &a = m_segments[size_t(j - 1)];
        const Segment &b = m_segments[size_t(j)];
        const double cross = a.direction.x() * b.direction.y() - a.direction.y() * b.direction.x();
        const double dot = a.direction.x() * b.direction.x() + a.direction.y() * b.direction.y();
        if (dot < -0.9 || halfWidth * std::abs(cross) / (1 + dot) > 0.5 * std::min(a.length, b.length))
            return nullptr;
    }

    const auto turnAt = [this](qsizetype j) {
        const Segment &a = m_segments[size_t(j - 1)];
        const Segment &b = m_segments[size_t(j)];
        return std::atan2(a.direction.x() * b.direction.y() - a.direction.y() * b.direction.x(),
                          a.direction.x() * b.direction.x() + a.direction.y() * b.direction.y());
    };
    const auto innerCorner = [this, halfWidth](qsizetype j, double side) {
        const Segment &a = m_segments[size_t(j - 1)];
        const Segment &b = m_segments[size_t(j)];
        const double dot = a.direction.x() * b.direction.x() + a.direction.y() * b.direction.y();
        return m_line[j] + side * (a.normal + b.normal) * halfWidth / (1 + dot);
    };

    // Along the +normal side, round the end, back along the -normal side, round the start.
    m_outline.clear();
    m_outline.append(m_line[0] + halfWidth * m_segments.front().normal);
    for (qsizetype j = 1; j < last; ++j) {
        const double turn = turnAt(j);
        if (turn > 0)
            m_outline.append(innerCorner(j, 1));
        else
            appendArc(m_line[j], m_segments[size_t(j - 1)].normal, turn, halfWidth);
    }
    appendArc(m_line[last], m_segments.back().normal, -std::numbers::pi, halfWidth);
    for (qsizetype j = last - 1; j >= 1; --j) {
        const double turn = turnAt(j);
        if (turn < 0)
            m_outline.append(innerCorner(j, -1));
        else
            appendArc(m_line[j], -m_segments[size_t(j)].normal, -turn, halfWidth);
    }
    appendArc(m_line[0], -m_segments.front().normal, -std::numbers::pi, halfWidth);
    return &m_outline;
}
