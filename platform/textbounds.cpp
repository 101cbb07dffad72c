#include "platform/textbounds.h"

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
