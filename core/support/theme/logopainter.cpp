/*
 * Paints the logo as a stack of layers: a tile in the accent colour, a gloss, a rim, then the mark
 * with its shadow. The image function prepares a clear picture and hands it to the same painting
 * code.
 */
#include "core/support/theme/logopainter.h"

#include "core/support/theme/leaftickshape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

QColor LogoPainter::blended(const QColor &color, const QColor &other, qreal fraction)
{
    // Both colours are read as RGB, whatever form they were given in. A fraction of 0 keeps the
    // first: 0.5 mixed with 1 at 0.24 gives 0.62.
    const QColor from = color.toRgb();
    const QColor to = other.toRgb();
    const auto mix = [fraction](float a, float b) { return a + (b - a) * float(fraction); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

qreal LogoPainter::rimWidth(qreal size)
{
    // The minimum takes over below a size of about 42.
    return std::max(0.5, 0.012 * size);
}

void LogoPainter::paint(QPainter &painter, qreal size, const QColor &accent)
{
    // The tile starts at the painter's origin, so the caller places it by moving the painter; the
    // changed pen, brush and hint are undone at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF tile(0, 0, size, size);
    const qreal radius = 0.2237 * size;

    QLinearGradient body(tile.topLeft(), tile.bottomLeft());
    body.setColorAt(0, blended(accent, Qt::white, 0.24));
    body.setColorAt(0.48, accent);
    body.setColorAt(1, blended(accent, Qt::black, 0.2));
    painter.setBrush(body);
    painter.drawRoundedRect(tile, radius, radius);

    QLinearGradient gloss(tile.topLeft(), tile.bottomLeft());
    gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.26f));
    gloss.setColorAt(0.54, QColor::fromRgbF(1, 1, 1, 0));
    painter.setBrush(gloss);
    painter.drawRoundedRect(tile, radius, radius);

    // The rim lies inside the edge: inset by half its width.
    const qreal rim = rimWidth(size);
    QLinearGradient rimGradient(tile.topLeft(), tile.bottomLeft());
    rimGradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.38f));
    rimGradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0.02f));
    QPen rimPen(QBrush(rimGradient), rim);
    rimPen.setMiterLimit(10);
    painter.setPen(rimPen);
    painter.setBrush(Qt::NoBrush);
    const QRectF inset = tile.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    // The radius shrinks with the inset to keep the corners concentric: at size 100, 22.37 becomes
    // 21.77.
    painter.drawRoundedRect(inset, radius - rim / 2, radius - rim / 2);

    // A blurred shadow costs more than it shows at icon sizes: one offset translucent copy.
    const QPainterPath mark = LeafTickShape::path(tile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.22f));
    painter.drawPath(mark.translated(0, 0.02 * size));
    painter.setBrush(Qt::white);
    painter.drawPath(mark);
    painter.restore();
}

QImage LogoPainter::image(int side, const QColor &accent)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the tile leaves the corners uncovered.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, side, accent);
    return image;
}
