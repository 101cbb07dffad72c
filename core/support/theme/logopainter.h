#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// Draws the app-icon tile: the accent in a vertical gradient with gloss and rim, and the white
// leaf-tick mark with a soft shadow. Used by the logo item, the tray icon and the window icon.
namespace LogoPainter {
void paint(QPainter &painter, qreal size, const QColor &accent);
// The tile on a transparent square image of side pixels.
[[nodiscard]] QImage image(int side, const QColor &accent);
// Mixes other into color by fraction (0 keeps color, 1 gives other), in sRGB.
[[nodiscard]] QColor blended(const QColor &color, const QColor &other, qreal fraction);
// The rim's line width: 1.2 % of the side, never thinner than half a point.
[[nodiscard]] qreal rimWidth(qreal size);
} // namespace LogoPainter
