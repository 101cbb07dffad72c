/*
 * Draws the ring in two strokes of the same width, a faint circle and a coloured arc over it. The
 * setters store a changed value, ask for a repaint and then signal.
 */
#include "widgets/widgetring.h"

#include <QPainter>
#include <algorithm>

WidgetRing::WidgetRing(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void WidgetRing::setProgress(double progress)
{
    if (qFuzzyCompare(m_progress, progress))
        return;
    m_progress = progress;
    update();
    Q_EMIT progressChanged();
}

void WidgetRing::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void WidgetRing::setLineWidth(double lineWidth)
{
    if (qFuzzyCompare(m_lineWidth, lineWidth))
        return;
    m_lineWidth = lineWidth;
    update();
    Q_EMIT lineWidthChanged();
}

double WidgetRing::clampedProgress(double progress)
{
    // The floor keeps a tiny arc at zero progress: 0.0001 * 5760 is 0.576, which rounds to a span
    // of one sixteenth of a degree.
    return std::max(std::min(progress, 1.0), 0.0001);
}

void WidgetRing::paint(QPainter *painter)
{
    // A 100 by 80 item with a line of 10 gets a circle 70 wide at (15, 5).
    const double side = std::min(width(), height());
    // The stroke is centred on the circle, so the circle sits half a line inside the frame.
    const QRectF circle(QPointF((width() - side) / 2 + m_lineWidth / 2, (height() - side) / 2 + m_lineWidth / 2),
                        QSizeF(side - m_lineWidth, side - m_lineWidth));
    if (circle.width() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QColor faint = m_color;
    faint.setAlphaF(faint.alphaF() * 0.2f);
    painter->setPen(QPen(faint, m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->drawEllipse(circle);
    // Angles in sixteenths of a degree, counter-clockwise from three o'clock.
    const int span = -int(std::lround(clampedProgress(m_progress) * 360 * 16));
    // The round caps turn even the shortest arc into a visible dot.
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    // Starts at twelve o'clock, and the negative span runs clockwise: progress 0.25 gives -1440, a
    // quarter turn.
    painter->drawArc(circle, 90 * 16, span == 0 ? -1 : span);
}
