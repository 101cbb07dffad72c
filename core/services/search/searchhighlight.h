#pragma once

#include <QString>
#include <optional>

// Where a search result's title shows the query: its first match, found regardless of case and
// accents, so "cafe" marks "Café".
namespace SearchHighlight {
struct Span {
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const Span &) const = default;
};

// The first match of the trimmed query in the text; none for a blank query or no match.
[[nodiscard]] std::optional<Span> firstMatch(const QString &text, const QString &query);

// The text in three runs around the first match: before, the match itself, after.
struct Runs {
    QString before;
    QString match;
    QString after;
};
[[nodiscard]] Runs split(const QString &text, const QString &query);
} // namespace SearchHighlight
