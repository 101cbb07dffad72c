#pragma once

#include "core/support/plantart/pathpolygons.h"
#include "core/support/plantart/plantcanvas.h"

#include <QBrush>

class QPainter;

// Draws the plant renderer's paths with a QPainter, antialiased. Paths are flattened to within
// a twentieth of a device pixel and thin strokes outlined directly (see PathPolygons), which
// keeps a whole plant within a couple of milliseconds.
class QPainterCanvas : public PlantCanvas {
public:
    // The painter stays owned by the caller and must outlive the canvas.
    explicit QPainterCanvas(QPainter &painter);

    void save() override;
    void restore() override;
    void translate(QPointF offset) override;
    void scale(double sx, double sy) override;
    void rotate(double radians) override;
    void clip(const QPainterPath &path) override;

protected:
    void fillPath(const QPainterPath &path, const RGB &color, double opacity) override;
    void fillPath(const QPainterPath &path, const RadialGradient &gradient) override;
    void strokePath(const QPainterPath &path, const RGB &color, double width, double opacity) override;

private:
    // Sets the flattening tolerance in path units for the current transform.
    PathPolygons &polygonsForTransform();
    void fillPolygons(std::span<const QPolygonF> polygons, const QBrush &brush);

    QPainter &m_painter;
    PathPolygons m_polygons;
};
