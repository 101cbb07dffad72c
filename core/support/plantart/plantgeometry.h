#pragma once

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <numbers>

// Point arithmetic shared by the plant drawings: quadratic curves, directions and normals.
namespace PlantGeometry {
// Lengths below this count as this, so a unit vector of a vanishing direction stays finite.
inline constexpr double lengthFloor = 0.001;
inline constexpr double pi = std::numbers::pi;
inline constexpr double degree = pi / 180.0;

[[nodiscard]] inline double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

// v divided by its length, the length floored at 0.001.
[[nodiscard]] inline QPointF unit(QPointF v)
{
    return v / std::max(length(v), lengthFloor);
}

// The vector turned a quarter turn: (-v.y, v.x).
[[nodiscard]] inline QPointF perpendicular(QPointF v)
{
    return { -v.y(), v.x() };
}

// The point at t of the quadratic curve from a through control c to b.
[[nodiscard]] inline QPointF quadPoint(QPointF a, QPointF c, QPointF b, double t)
{
    const double u = 1.0 - t;
    return u * u * a + 2.0 * u * t * c + t * t * b;
}

// The derivative at t of that curve: 2 (1 - t)(c - a) + 2 t (b - c).
[[nodiscard]] inline QPointF quadDerivative(QPointF a, QPointF c, QPointF b, double t)
{
    return 2.0 * (1.0 - t) * (c - a) + 2.0 * t * (b - c);
}

// The direction (cos angle, sin angle); angles turn from +x towards +y.
[[nodiscard]] inline QPointF direction(double angle)
{
    return { std::cos(angle), std::sin(angle) };
}

[[nodiscard]] inline QPointF midpoint(QPointF a, QPointF b)
{
    return (a + b) / 2.0;
}
} // namespace PlantGeometry
