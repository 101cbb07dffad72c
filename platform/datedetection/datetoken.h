#pragma once

#include <QList>
#include <QStringView>
#include <QtGlobal>

// A piece of text as the date grammar sees it: a run of letters, a run of ASCII digits, or one
// other character. White space only separates tokens and is remembered on the token after it.
struct DateToken {
    enum class Kind { Word, Number, Symbol };

    Kind kind = Kind::Symbol;
    qsizetype start = 0; // UTF-16 offsets into the scanned text
    qsizetype end = 0;
    bool spaceBefore = false; // white space separates it from the token before
    bool lineBreakBefore = false; // that white space holds a line break

    [[nodiscard]] qsizetype length() const { return end - start; }
    [[nodiscard]] QStringView text(QStringView source) const { return source.sliced(start, end - start); }

    // Splits a text into tokens; never fails, whatever the text holds.
    [[nodiscard]] static QList<DateToken> tokenize(QStringView text);
};
