/*
 * Hexadecimal text is scanned into a 64-bit number whose low three bytes become components in
 * 0...1; on the way out they are clamped and handed to QColor.
 */
#include "core/support/plantart/rgb.h"

#include <algorithm>
#include <limits>

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// An unsigned 64-bit hexadecimal scan; a value too large for 64 bits saturates, as the
// platform scanner does.
quint64 scanHexColor(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // The prefix is skipped only if a digit follows; otherwise the 0 is read as the number and the
    // scan stops at the x.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')
        && hexDigit(text[i + 2]) >= 0)
        i += 2;
    quint64 value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0)
            break;
        // Tested before the shift, which would push the top four bits out.
        if (value > (std::numeric_limits<quint64>::max() >> 4))
            overflow = true;
        value = (value << 4) | quint64(digit);
    }
    return overflow ? std::numeric_limits<quint64>::max() : value;
}
} // namespace

RGB::RGB(QStringView hex)
{
    const quint64 value = scanHexColor(hex);
    // Higher bytes are dropped: 80FF0000 gives pure red.
    r = double((value >> 16) & 0xFF) / 255.0;
    g = double((value >> 8) & 0xFF) / 255.0;
    b = double(value & 0xFF) / 255.0;
}

QColor RGB::toColor(double opacity) const
{
    // Colour arithmetic can leave 0...1, for example darkened() with a factor above 1, so the
    // range is enforced here.
    return QColor::fromRgbF(float(std::clamp(r, 0.0, 1.0)), float(std::clamp(g, 0.0, 1.0)),
                            float(std::clamp(b, 0.0, 1.0)), float(std::clamp(opacity, 0.0, 1.0)));
}
