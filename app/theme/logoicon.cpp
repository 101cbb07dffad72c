#include "app/theme/logoicon.h"

#include "core/support/theme/logopainter.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <latch>

namespace {
constexpr std::array smallSides { 16, 22, 24, 32, 48, 64 };
constexpr std::array largeSides { 128, 256 };
} // namespace

QIcon LogoIcon::icon(const QColor &accent)
{
    // The window's start waits for these. Qt's raster engine hands the rows of a large fill to
    // its thread pool and waits for them, unless it paints on a thread of that pool already: from
    // here, each fill of the large sizes waited for the pool's threads to be scheduled, on a busy
    // desktop most of a tenth of a second in all. A thread of the pool paints them, on its own,
    // beside the small ones painted here; with none of its threads free now, this one paints them
    // rather than wait behind other work. Pixmaps are made on this thread only.
    std::array<QImage, largeSides.size()> large;
    std::latch painted(1);
    const auto paintLarge = [&large, &painted, accent] {
        std::transform(largeSides.begin(), largeSides.end(), large.begin(),
                       [&accent](int side) { return LogoPainter::image(side, accent); });
        painted.count_down();
    };
    if (!QThreadPool::globalInstance()->tryStart(paintLarge))
        paintLarge();
    QIcon icon;
    for (int side : smallSides)
        icon.addPixmap(QPixmap::fromImage(LogoPainter::image(side, accent)));
    painted.wait();
    for (const QImage &image : large)
        icon.addPixmap(QPixmap::fromImage(image));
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
