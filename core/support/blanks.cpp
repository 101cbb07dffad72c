/*
 * Narrows the text from both ends and copies what remains; blanks alone give an empty string.
 */
#include "core/support/blanks.h"

QString Blanks::trimmed(QStringView text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}
