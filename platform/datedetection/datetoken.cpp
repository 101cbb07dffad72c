/*
 * Cuts a text into word, number and symbol tokens in one forward pass. Each step takes at least
 * one UTF-16 unit, so the loop ends on malformed text too. White space yields no token: it sets
 * two flags that the next token carries and that are then cleared, so trailing space leaves no
 * trace.
 */
#include "platform/datedetection/datetoken.h"

#include <QChar>

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The code point at i and how many UTF-16 units it takes; a lone surrogate stands for itself.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return { QChar::surrogateToUcs4(c, text[i + 1]), 2 };
    return { c.unicode(), 1 };
}

bool isWordCharacter(char32_t c)
{
    // Marks count as letters, so an accent written as a separate combining character does not
    // split its word.
    return QChar::isLetter(c) || QChar::isMark(c);
}
} // namespace

QList<DateToken> DateToken::tokenize(QStringView text)
{
    QList<DateToken> tokens;
    bool space = false;
    bool lineBreak = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto [code, width] = codePointAt(text, i);
        if (QChar::isSpace(code)) {
            space = true;
            // The cast loses nothing, because Unicode has no white space above U+FFFF.
            lineBreak = lineBreak || isLineBreak(char16_t(code));
            i += width;
            continue;
        }
        DateToken token;
        token.start = i;
        token.spaceBefore = space;
        token.lineBreakBefore = lineBreak;
        // Digits of other scripts fail this test and the letter test, so they end up as symbols.
        if (isAsciiDigit(text[i])) {
            token.kind = Kind::Number;
            do
                ++i;
            while (i < text.size() && isAsciiDigit(text[i]));
        } else if (isWordCharacter(code)) {
            token.kind = Kind::Word;
            i += width;
            while (i < text.size()) {
                const auto [next, nextWidth] = codePointAt(text, i);
                if (!isWordCharacter(next))
                    break;
                i += nextWidth;
            }
        } else {
            token.kind = Kind::Symbol;
            i += width;
        }
        token.end = i;
        tokens.append(token);
        space = false;
        lineBreak = false;
    }
    return tokens;
}
