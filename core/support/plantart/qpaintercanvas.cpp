#include "qpaintercanvas.h"

#include <QPainter>
#include <QRadialGradient>

#include <QtMath>

#include <algorithm>

QPainterCanvas::QPainterCanvas(QPainter &painter)
    : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing);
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
    m_painter.rotate(qRadiansToDegrees(radians));
}

void QPainterCanvas::clip(const QPainterPath &path)
{
    m_painter.setClipPath(path, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void QPainterCanvas::fillPath(const QPainterPath &path, const RGB &color, double opacity)
{
    m_painter.fillPath(path, color.toColor(opacity));
}

void QPainterCanvas::fillPath(const QPainterPath &path, const RadialGradient &gradient)
{
    if (gradient.endRadius <= 0.0 || gradient.stops.empty())
        return;
    // A plain gradient over the end radius whose stops are moved out to start at the start
    // radius; inside it the first colour holds, as it does beyond the end.
    QRadialGradient brush(gradient.center, gradient.endRadius);
    const double start = std::clamp(gradient.startRadius / gradient.endRadius, 0.0, 1.0);
    brush.setColorAt(0.0, gradient.stops.front().color.toColor(gradient.stops.front().opacity));
    for (const GradientStop &stop : gradient.stops) {
        const double position = start + (1.0 - start) * std::clamp(stop.position, 0.0, 1.0);
        brush.setColorAt(position, stop.color.toColor(stop.opacity));
    }
    m_painter.fillPath(path, brush);
}

void QPainterCanvas::strokePath(const QPainterPath &path, const RGB &color, double width, double opacity)
{
    QPen pen(color.toColor(opacity), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10.0);
    m_painter.strokePath(path, pen);
}
