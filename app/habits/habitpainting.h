#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

// Small drawing pieces the habit items share.
namespace HabitPainting {
// The colour at the opacity.
[[nodiscard]] QColor faded(QColor color, double opacity);
// A check mark centred on the point, size wide.
void checkMark(QPainter &painter, QPointF centre, double size, const QColor &color, double width);
} // namespace HabitPainting
