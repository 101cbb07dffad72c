#pragma once

#include "core/support/plantart/plantcanvas.h"

#include <QTransform>
#include <functional>
#include <vector>

// A canvas that keeps every drawing call, with the transform in force, so tests can check what
// was drawn, in which order and in which colours.
class RecordingCanvas : public PlantCanvas {
public:
    struct Op {
        enum class Kind { Fill, GradientFill, Stroke, Save, Restore, Clip };
        Kind kind;
        QPainterPath path;
        RGB color;
        double opacity = 1.0;
        double width = 0.0;
        RadialGradient gradient;
        QTransform transform;

        // The path's bounds in design units, after the transform.
        [[nodiscard]] QRectF bounds() const { return transform.map(path).boundingRect(); }
        [[nodiscard]] bool isPaint() const
        {
            return kind == Kind::Fill || kind == Kind::GradientFill || kind == Kind::Stroke;
        }
    };

    void save() override;
    void restore() override;
    void translate(QPointF offset) override;
    void scale(double sx, double sy) override;
    void rotate(double radians) override;
    void clip(const QPainterPath &path) override;

    [[nodiscard]] const std::vector<Op> &ops() const { return m_ops; }
    // The painting calls only (fills and strokes), in order.
    [[nodiscard]] std::vector<Op> paints() const;
    [[nodiscard]] std::vector<Op> fills() const;
    [[nodiscard]] std::vector<Op> strokes() const;
    [[nodiscard]] std::vector<Op> gradientFills() const;
    [[nodiscard]] std::vector<Op> where(const std::function<bool(const Op &)> &predicate) const;

protected:
    void fillPath(const QPainterPath &path, const RGB &color, double opacity) override;
    void fillPath(const QPainterPath &path, const RadialGradient &gradient) override;
    void strokePath(const QPainterPath &path, const RGB &color, double width, double opacity) override;

private:
    std::vector<Op> m_ops;
    QTransform m_transform;
    std::vector<QTransform> m_saved;
};

// Two recordings draw the same when their calls, paths and colours agree.
[[nodiscard]] bool sameDrawing(const RecordingCanvas &a, const RecordingCanvas &b);
