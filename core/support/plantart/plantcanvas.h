#pragma once

#include "core/support/plantart/rgb.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <initializer_list>
#include <utility>
#include <vector>

// One colour stop of a gradient, at a position in 0...1 between its start and end.
struct GradientStop {
    double position = 0.0;
    RGB color;
    double opacity = 1.0;
};

// A gradient around a centre that runs from startRadius to endRadius and keeps its end colours
// beyond them.
struct RadialGradient {
    QPointF center;
    double startRadius = 0.0;
    double endRadius = 0.0;
    std::vector<GradientStop> stops;

    // Two colours spread evenly from startRadius to endRadius.
    [[nodiscard]] static RadialGradient between(QPointF center, double startRadius, double endRadius, GradientStop from,
                                                GradientStop to);
};

// The drawing surface of the plant renderer: paths filled or stroked in a colour, with the
// current transform and clip kept on a stack. Every fill uses the non-zero winding rule and
// every stroke round caps and joins, whatever the path says.
class PlantCanvas {
public:
    virtual ~PlantCanvas() = default;

    void fill(const QPainterPath &path, const RGB &color, double opacity = 1.0);
    void fill(const QPainterPath &path, const RadialGradient &gradient);
    void stroke(const QPainterPath &path, const RGB &color, double width, double opacity = 1.0);

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(QPointF offset) = 0;
    virtual void scale(double sx, double sy) = 0;
    // Turns the axes by radians, clockwise on screen for positive angles.
    virtual void rotate(double radians) = 0;
    // Narrows the clip to the inside of the path until the next restore().
    virtual void clip(const QPainterPath &path) = 0;

protected:
    virtual void fillPath(const QPainterPath &path, const RGB &color, double opacity) = 0;
    virtual void fillPath(const QPainterPath &path, const RadialGradient &gradient) = 0;
    virtual void strokePath(const QPainterPath &path, const RGB &color, double width, double opacity) = 0;
};

// Saves the canvas state for the lifetime of the object: a layer whose transform and clip
// changes end with its scope.
class CanvasLayer {
public:
    explicit CanvasLayer(PlantCanvas &canvas);
    // A layer clipped to the inside of the path.
    CanvasLayer(PlantCanvas &canvas, const QPainterPath &clip);
    ~CanvasLayer();
    CanvasLayer(const CanvasLayer &) = delete;
    CanvasLayer &operator=(const CanvasLayer &) = delete;

private:
    PlantCanvas &m_canvas;
};

// Paths of the plant drawings. Each starts with the non-zero winding rule, so overlapping
// subpaths never punch holes.
namespace PlantPath {
[[nodiscard]] QPainterPath create();
// The ellipse inscribed in the rectangle.
[[nodiscard]] QPainterPath ellipseIn(const QRectF &rect);
[[nodiscard]] QPainterPath ellipse(QPointF center, double rx, double ry);
[[nodiscard]] QPainterPath circle(QPointF center, double radius);
[[nodiscard]] QPainterPath roundedRect(const QRectF &rect, double corner);
// A closed shape from start through quadratic curves, each given as (control, end).
[[nodiscard]] QPainterPath quadLoop(QPointF start, std::initializer_list<std::pair<QPointF, QPointF>> curves);
} // namespace PlantPath
