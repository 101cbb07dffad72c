/*
 * Walks grapheme boundaries with QTextBoundaryFinder to cut or count text.
 */
#include "core/support/graphemes.h"

#include <QTextBoundaryFinder>

QString Graphemes::leading(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        // A negative result means the text ended before the count was reached, so all of it is
        // returned; a zero count yields empty text.
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

qsizetype Graphemes::count(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}
