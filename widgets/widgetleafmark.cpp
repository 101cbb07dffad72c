/*
 * Fills the leaf-with-tick path, built anew for the item's current width and height at each paint.
 */
#include "widgets/widgetleafmark.h"

#include "core/support/theme/leaftickshape.h"

#include <QPainter>

WidgetLeafMark::WidgetLeafMark(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void WidgetLeafMark::setColor(const QColor &color)
{
    // Setting the same colour again causes neither a repaint nor a signal.
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void WidgetLeafMark::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(LeafTickShape::path(QRectF(0, 0, width(), height())), m_color);
}
