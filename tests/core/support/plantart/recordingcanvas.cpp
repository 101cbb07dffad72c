/*
 * Turns canvas calls into a list of operations that tests can search and compare. Painting,
 * clipping, saving and restoring each append an entry stamped with the current transform, while
 * translate, scale and rotate only change that transform and leave no entry. The query methods
 * filter the list through where() and return copies in drawing order.
 */
#include "tests/core/support/plantart/recordingcanvas.h"

#include <QtMath>

void RecordingCanvas::save()
{
    m_saved.push_back(m_transform);
    m_ops.push_back({ Op::Kind::Save, {}, {}, 1.0, 0.0, {}, m_transform });
}

// A restore without a matching save keeps the transform but is still recorded. The entry carries
// the transform after the pop, so it shows the state that later calls start from.
void RecordingCanvas::restore()
{
    if (!m_saved.empty()) {
        m_transform = m_saved.back();
        m_saved.pop_back();
    }
    m_ops.push_back({ Op::Kind::Restore, {}, {}, 1.0, 0.0, {}, m_transform });
}

void RecordingCanvas::translate(QPointF offset)
{
    // Qt maps points as row vectors, so the new step must be multiplied on the left to act first,
    // in local coordinates. After translate(10, 0) and scale(2, 2), the point (1, 0) lands at 2 +
    // 10 = 12; the other order would give 22.
    m_transform = QTransform::fromTranslate(offset.x(), offset.y()) * m_transform;
}

void RecordingCanvas::scale(double sx, double sy)
{
    m_transform = QTransform::fromScale(sx, sy) * m_transform;
}

void RecordingCanvas::rotate(double radians)
{
    m_transform = QTransform().rotateRadians(radians) * m_transform;
}

void RecordingCanvas::clip(const QPainterPath &path)
{
    // Clips are only noted, not applied: the bounds of later operations still cover their full,
    // unclipped shape.
    m_ops.push_back({ Op::Kind::Clip, path, {}, 1.0, 0.0, {}, m_transform });
}

void RecordingCanvas::fillPath(const QPainterPath &path, const RGB &color, double opacity)
{
    m_ops.push_back({ Op::Kind::Fill, path, color, opacity, 0.0, {}, m_transform });
}

void RecordingCanvas::fillPath(const QPainterPath &path, const RadialGradient &gradient)
{
    // Colour stays at its default here, so a search by colour alone can match gradient fills when
    // it looks for RGB().
    m_ops.push_back({ Op::Kind::GradientFill, path, {}, 1.0, 0.0, gradient, m_transform });
}

void RecordingCanvas::strokePath(const QPainterPath &path, const RGB &color, double width, double opacity)
{
    // Opacity comes before width in Op, the reverse of the parameters. Both are doubles, so a swap
    // would still compile.
    m_ops.push_back({ Op::Kind::Stroke, path, color, opacity, width, {}, m_transform });
}

std::vector<RecordingCanvas::Op> RecordingCanvas::where(const std::function<bool(const Op &)> &predicate) const
{
    std::vector<Op> matching;
    for (const Op &op : m_ops) {
        if (predicate(op))
            matching.push_back(op);
    }
    return matching;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::paints() const
{
    return where([](const Op &op) { return op.isPaint(); });
}

std::vector<RecordingCanvas::Op> RecordingCanvas::fills() const
{
    return where([](const Op &op) { return op.kind == Op::Kind::Fill; });
}

std::vector<RecordingCanvas::Op> RecordingCanvas::strokes() const
{
    return where([](const Op &op) { return op.kind == Op::Kind::Stroke; });
}

std::vector<RecordingCanvas::Op> RecordingCanvas::gradientFills() const
{
    return where([](const Op &op) { return op.kind == Op::Kind::GradientFill; });
}

bool sameDrawing(const RecordingCanvas &a, const RecordingCanvas &b)
{
    // Must come first, because the loop indexes both lists by the length of a. Saves, restores and
    // clips count as well, so two canvases with equal paints but different nesting are not the
    // same drawing.
    if (a.ops().size() != b.ops().size())
        return false;
    for (size_t i = 0; i < a.ops().size(); ++i) {
        const RecordingCanvas::Op &x = a.ops()[i];
        const RecordingCanvas::Op &y = b.ops()[i];
        if (x.kind != y.kind || x.path != y.path || !(x.color == y.color) || x.opacity != y.opacity
            || x.width != y.width || x.transform != y.transform || x.gradient.center != y.gradient.center
            || x.gradient.endRadius != y.gradient.endRadius)
            return false;
    }
    return true;
}
