#include "app/theme/logoicon.h"

#include "core/support/theme/logopainter.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

// The icon holds the logo at every size desktops ask for, the large ones painted beside the small
// ones as they would be painted alone.
TEST(LogoIconTest, HoldsTheLogoAtEverySizePaintedAsAlone)
{
    const QColor accent(0x2f, 0x7d, 0xd1);
    const QIcon icon = LogoIcon::icon(accent);
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(sizes.contains(QSize(side, side)));
        const QImage shown =
            icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, LogoPainter::image(side, accent));
    }
}
