#include "app/theme/logoicon.h"

#include "core/support/theme/logopainter.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <future>

QIcon LogoIcon::icon(const QColor &accent)
{
    // The window's start waits for these: the largest, most of the pixels, are painted beside
    // the others. Pixmaps are made on this thread only.
    std::future<QImage> largest = std::async(std::launch::async, [accent] { return LogoPainter::image(256, accent); });
    QIcon icon;
    for (int side : { 16, 22, 24, 32, 48, 64, 128 })
        icon.addPixmap(QPixmap::fromImage(LogoPainter::image(side, accent)));
    icon.addPixmap(QPixmap::fromImage(largest.get()));
    return icon;
}

QIcon LogoIcon::textIcon(const QColor &accent, const QString &text)
{
    QIcon icon;
    for (int side : { 16, 22, 24, 32, 48, 64 }) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(0, 0, side, side), side * 0.22, side * 0.22);
        QFont font;
        font.setBold(true);
        // Two digits fill the square; a third shrinks them.
        font.setPixelSize(qRound(side * (text.size() > 2 ? 0.46 : 0.62)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, text);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
