#include "app/theme/logoicon.h"

#include "core/support/theme/logopainter.h"

#include <QPixmap>

QIcon LogoIcon::icon(const QColor &accent)
{
    QIcon icon;
    for (int side : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(QPixmap::fromImage(LogoPainter::image(side, accent)));
    return icon;
}
