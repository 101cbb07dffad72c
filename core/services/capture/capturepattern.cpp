/*
 * Rewrites ICU-style patterns into ones PCRE reads the same way, and repairs text that PCRE would
 * refuse to search.
 */
#include "core/services/capture/capturepattern.h"

using namespace Qt::StringLiterals;

namespace CapturePattern {

QRegularExpression compile(QStringView icuPattern, Matching matching)
{
    // ICU's \s is exactly the White_Space property, inside a class as well as outside.
    QString pattern;
    pattern.reserve(icuPattern.size() + 32);
    for (qsizetype i = 0; i < icuPattern.size(); ++i) {
        if (icuPattern[i] == u'\\' && i + 1 < icuPattern.size()) {
            if (icuPattern[i + 1] == u's')
                pattern += u"\\p{White_Space}"_s;
            else
                pattern += icuPattern.sliced(i, 2);
            ++i;
        } else {
            pattern += icuPattern[i];
        }
    }
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (matching == Matching::CaseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression expression(pattern, options);
    expression.optimize();
    return expression;
}

QString validUtf16(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair is stepped over whole; any other surrogate is swapped for one code unit,
        // so the length and later positions hold.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace CapturePattern
