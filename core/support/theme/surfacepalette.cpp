/*
 * Holds the surface colours of three themes, each as a light and a dark set, and picks one set by
 * theme id and mode. The sets list their values in the order of the struct's fields, so reordering
 * the fields would silently exchange colours.
 */
#include "core/support/theme/surfacepalette.h"

using namespace Qt::StringLiterals;

namespace {
QColor rgb(QRgb value, double alpha = 1.0)
{
    // fromRgb() ignores the alpha byte and gives an opaque colour, so the opacity is set
    // separately.
    QColor color = QColor::fromRgb(value);
    color.setAlphaF(float(alpha));
    return color;
}

SurfacePalette classic(bool dark)
{
    if (dark)
        return { rgb(0x1E1F22), rgb(0x25262A), rgb(0x2B2D31), rgb(0xECECEE), rgb(0xECECF5, 0.60), rgb(0xFFFFFF, 0.10) };
    return { rgb(0xFFFFFF), rgb(0xF3F4F7), rgb(0xF7F8FA), rgb(0x1C1D21), rgb(0x3C3C43, 0.62), rgb(0x000000, 0.10) };
}

SurfacePalette soft(bool dark)
{
    if (dark)
        return { rgb(0x23211F), rgb(0x2A2825), rgb(0x302D2A), rgb(0xE8E3DC), rgb(0xE8E3DC, 0.58), rgb(0xFFFFFF, 0.08) };
    return { rgb(0xFAF7F2), rgb(0xF1ECE4), rgb(0xF5F1EA), rgb(0x2B2722), rgb(0x4A433A, 0.60), rgb(0x4A433A, 0.12) };
}

SurfacePalette contrast(bool dark)
{
    if (dark)
        return { rgb(0x000000), rgb(0x0C0C0C), rgb(0x161616), rgb(0xFFFFFF), rgb(0xFFFFFF, 0.82), rgb(0xFFFFFF, 0.35) };
    return { rgb(0xFFFFFF), rgb(0xF0F0F0), rgb(0xF5F5F5), rgb(0x000000), rgb(0x000000, 0.78), rgb(0x000000, 0.35) };
}
} // namespace

SurfacePalette SurfacePalette::forTheme(const QString &themeID, bool dark)
{
    if (themeID == u"soft"_s)
        return soft(dark);
    if (themeID == u"contrast"_s)
        return contrast(dark);
    return classic(dark);
}
