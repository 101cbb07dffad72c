/*
 * Paints the logo as a Qt Quick item and schedules a repaint when the accent changes, starting
 * from the theme's fallback accent.
 */
#include "app/theme/logoitem.h"

#include "core/support/colorhex.h"
#include "core/support/theme/logopainter.h"
#include "core/support/theme/thememanager.h"

#include <QPainter>

LogoItem::LogoItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_accent(ColorHex::color(ThemeManager::fallbackAccentHex.toString()))
{
    setAntialiasing(true);
}

void LogoItem::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    m_accent = accent;
    Q_EMIT accentChanged();
    update();
}

void LogoItem::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    // Centres the square: an item 100 wide and 60 high has side 60 and shifts by 20 and 0.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    LogoPainter::paint(*painter, side, m_accent);
}
