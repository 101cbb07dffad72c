/*
 * Fills and strokes pass through thin non-virtual methods to protected hooks that a concrete
 * canvas implements, and fills have their path switched to non-zero winding on the way. A layer
 * object ties a save to its constructor and the matching restore to its destructor. The path
 * builders at the end all start from create(), so their results already carry that winding and
 * pass through fill() unchanged.
 */
#include "core/support/plantart/plantcanvas.h"

namespace {
// A path's own fill rule is ignored: the drawings always mean non-zero winding.
QPainterPath withWinding(const QPainterPath &path)
{
    if (path.fillRule() == Qt::WindingFill)
        return path;
    // The caller's path is const and may be used again, so the rule is changed on a copy.
    QPainterPath winding = path;
    winding.setFillRule(Qt::WindingFill);
    return winding;
}
} // namespace

RadialGradient RadialGradient::between(QPointF center, double startRadius, double endRadius, GradientStop from,
                                       GradientStop to)
{
    // Positions set by the caller are overwritten; only the colour and opacity of each stop count.
    from.position = 0.0;
    to.position = 1.0;
    return { center, startRadius, endRadius, { from, to } };
}

void PlantCanvas::fill(const QPainterPath &path, const RGB &color, double opacity)
{
    fillPath(withWinding(path), color, opacity);
}

void PlantCanvas::fill(const QPainterPath &path, const RadialGradient &gradient)
{
    fillPath(withWinding(path), gradient);
}

void PlantCanvas::stroke(const QPainterPath &path, const RGB &color, double width, double opacity)
{
    strokePath(path, color, width, opacity);
}

CanvasLayer::CanvasLayer(PlantCanvas &canvas)
    : m_canvas(canvas)
{
    m_canvas.save();
}

// Delegating runs save() before the clip is narrowed, so the restore() in the destructor takes the
// clip away again.
CanvasLayer::CanvasLayer(PlantCanvas &canvas, const QPainterPath &clip)
    : CanvasLayer(canvas)
{
    m_canvas.clip(clip);
}

CanvasLayer::~CanvasLayer()
{
    m_canvas.restore();
}

QPainterPath PlantPath::create()
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    return path;
}

QPainterPath PlantPath::ellipseIn(const QRectF &rect)
{
    QPainterPath path = create();
    path.addEllipse(rect);
    return path;
}

QPainterPath PlantPath::ellipse(QPointF center, double rx, double ry)
{
    return ellipseIn(QRectF(center.x() - rx, center.y() - ry, 2 * rx, 2 * ry));
}

QPainterPath PlantPath::circle(QPointF center, double radius)
{
    return ellipse(center, radius, radius);
}

QPainterPath PlantPath::roundedRect(const QRectF &rect, double corner)
{
    QPainterPath path = create();
    path.addRoundedRect(rect, corner, corner);
    return path;
}

QPainterPath PlantPath::quadLoop(QPointF start, std::initializer_list<std::pair<QPointF, QPointF>> curves)
{
    QPainterPath path = create();
    path.moveTo(start);
    for (const auto &[control, end] : curves)
        path.quadTo(control, end);
    // Each curve starts where the previous one ended; closing adds a straight edge if the last end
    // is not start.
    path.closeSubpath();
    return path;
}
