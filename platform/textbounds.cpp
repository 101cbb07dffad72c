#include "platform/textbounds.h"

#include <algorithm>

namespace {
// The bytes a unit takes in JSON text: an escape for a quote, a backslash or a control character,
// else its UTF-8 bytes (each half of a surrogate pair counted as three, more than its share).
qsizetype jsonBytes(QChar unit)
{
    const char16_t c = unit.unicode();
    if (c == u'"' || c == u'\\' || c == u'\b' || c == u'\f' || c == u'\n' || c == u'\r' || c == u'\t')
        return 2;
    if (c < 0x20)
        return 6;
    if (c < 0x80)
        return 1;
    return c < 0x800 ? 2 : 3;
}
} // namespace

qsizetype TextBounds::noteUnits(const QString &text)
{
    const qsizetype units = std::min(text.size(), noteLength);
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < units; ++i) {
        bytes += jsonBytes(text.at(i));
        if (bytes > noteJsonBytes)
            return i;
    }
    return units;
}

QString TextBounds::cut(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    const qsizetype kept = length > 0 && text.at(length - 1).isHighSurrogate() ? length - 1 : length;
    return text.left(kept);
}

QString TextBounds::Cutter::bounded(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    ++m_cut;
    return cut(text, length);
}
