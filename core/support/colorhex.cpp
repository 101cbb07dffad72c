/*
 * Converts between six-digit hex text and colours, with a fixed fallback colour for text of any
 * other length.
 */
#include "core/support/colorhex.h"

namespace {
const QColor fallbackColor = QColor::fromRgbF(0.28f, 0.45f, 0.98f);

bool isAlphanumeric(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

// Reads leading hex digits (after optional white space and 0x), stopping at the first other
// character; nothing readable gives 0.
quint64 scanHex(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    // In "0x12AB", which has the required six characters, the prefix is skipped and the value is
    // 0x0012AB.
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X'))
        i += 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = (text[i] >= u'0' && text[i] <= u'9') ? text[i].unicode() - u'0'
            : (text[i] >= u'a' && text[i] <= u'f')             ? text[i].unicode() - u'a' + 10
            : (text[i] >= u'A' && text[i] <= u'F')             ? text[i].unicode() - u'A' + 10
                                                               : -1;
        if (digit < 0)
            break;
        value = (value << 4) | quint64(digit);
    }
    return value;
}
} // namespace

QColor ColorHex::color(const QString &hex)
{
    qsizetype begin = 0;
    qsizetype end = hex.size();
    while (begin < end && !isAlphanumeric(hex[begin]))
        ++begin;
    while (end > begin && !isAlphanumeric(hex[end - 1]))
        --end;
    const QStringView trimmed = QStringView(hex).mid(begin, end - begin);
    // Measured after trimming, so "#4772FA" passes and "#FFF" gets the fallback. The digits aren't
    // checked: "12G456" stops at G and gives 0x000012.
    if (trimmed.size() != 6)
        return fallbackColor;
    const quint64 value = scanHex(trimmed);
    // Takes red from the top byte: 4772FA gives 71, 114 and 250, each divided by 255.
    return QColor::fromRgbF(float((value >> 16) & 0xFF) / 255.0f, float((value >> 8) & 0xFF) / 255.0f,
                            float(value & 0xFF) / 255.0f);
}

QString ColorHex::format(const QColor &color)
{
    // name() gives "#rrggbb" without alpha; mid(1) drops the "#".
    return color.name(QColor::HexRgb).mid(1).toUpper();
}
