#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// A kind of token that a quick-add line can hold; tags are told apart by their lower-cased name.
struct QuickAddToken {
    enum class Kind { Date, Time, Recurrence, Duration, Priority, List, Tag };

    Kind kind = Kind::Date;
    QString tag;

    friend bool operator==(const QuickAddToken &, const QuickAddToken &) = default;
    friend size_t qHash(const QuickAddToken &token, size_t seed = 0)
    {
        return qHashMulti(seed, int(token.kind), token.tag);
    }
};

// Tokens to leave in the line: their words stay part of the title and set nothing.
using QuickAddTokens = QSet<QuickAddToken>;
