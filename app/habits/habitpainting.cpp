/*
 * Scales a colour's opacity and strokes a check mark for the habit items.
 */
#include "app/habits/habitpainting.h"

#include <QPainter>
#include <QPainterPath>

QColor HabitPainting::faded(QColor color, double opacity)
{
    // Multiplies the existing alpha: 0.5 at 0.4 gives 0.2.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

void HabitPainting::checkMark(QPainter &painter, QPointF centre, double size, const QColor &color, double width)
{
    QPainterPath path;
    // Offsets are fractions of size: 7 gives a path 6.3 wide.
    path.moveTo(centre + QPointF(-0.45, 0.0) * size);
    path.lineTo(centre + QPointF(-0.12, 0.32) * size);
    path.lineTo(centre + QPointF(0.45, -0.32) * size);
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}
