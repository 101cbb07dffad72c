#pragma once

#include "plantcanvas.h"

class QPainter;

// Draws the plant renderer's paths with a QPainter, antialiased.
class QPainterCanvas : public PlantCanvas
{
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
    QPainter &m_painter;
};
