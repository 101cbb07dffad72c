/*
 * Finds where a query occurs in a text and cuts the text there. Both are folded, the search runs
 * on the folded forms, and the hit is mapped back to positions in the original.
 */
#include "core/services/search/searchhighlight.h"

#include <QList>

namespace {
// The text without accents and in lower case, with the position in the text of each character.
struct FoldedText {
    QString text;
    // As long as the folded text: each kept character adds one entry.
    QList<qsizetype> origin;
};

FoldedText foldAccentsAndCase(const QString &text)
{
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.origin.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isMark())
            continue;
        const QString decomposed = c.decomposition();
        // Only canonical decompositions are reduced, so "é" becomes "e" while a ligature stays
        // whole.
        const QChar base = decomposed.isEmpty() || c.decompositionTag() != QChar::Canonical ? c : decomposed.at(0);
        folded.text.append(base.toLower());
        folded.origin.append(i);
    }
    return folded;
}
} // namespace

std::optional<SearchHighlight::Span> SearchHighlight::firstMatch(const QString &text, const QString &query)
{
    const FoldedText needle = foldAccentsAndCase(query.trimmed());
    if (needle.text.isEmpty())
        return std::nullopt;
    const FoldedText haystack = foldAccentsAndCase(text);
    const qsizetype at = haystack.text.indexOf(needle.text);
    if (at < 0)
        return std::nullopt;
    const qsizetype start = haystack.origin.at(at);
    qsizetype end = haystack.origin.at(at + needle.text.size() - 1) + 1;
    // Takes in combining marks after the last matched letter, which folding skipped; otherwise an
    // accent would be cut from its letter.
    while (end < text.size() && text.at(end).isMark())
        ++end;
    return Span { start, end - start };
}

SearchHighlight::Runs SearchHighlight::split(const QString &text, const QString &query)
{
    const auto span = firstMatch(text, query);
    if (!span)
        return { text, {}, {} };
    return { text.first(span->start), text.mid(span->start, span->length), text.mid(span->start + span->length) };
}
