#include "core/support/searchneedle.h"

#include <algorithm>

namespace {
// Below U+00C0 no character has a canonical decomposition or combines with another, so such
// text is already composed, and the common case folds without copying.
constexpr char16_t firstComposable = 0xC0;

// Folds one code point at a time, as Qt folds both sides of a comparison that ignores case.
void appendCaseFolded(QStringView text, std::vector<char16_t> &out)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1]));
            if (QChar::requiresSurrogates(folded)) {
                out.push_back(QChar::highSurrogate(folded));
                out.push_back(QChar::lowSurrogate(folded));
            } else {
                out.push_back(char16_t(folded));
            }
            ++i;
        } else {
            out.push_back(char16_t(QChar::toCaseFolded(char32_t(c.unicode()))));
        }
    }
}
} // namespace

SearchNeedle::SearchNeedle(const QString &text)
    : m_folded(fold(text))
    , m_matcher(m_folded, Qt::CaseSensitive)
{
}

SearchNeedle::SearchNeedle(const SearchNeedle &other)
    : m_folded(other.m_folded)
    , m_matcher(m_folded, Qt::CaseSensitive)
{
}

SearchNeedle &SearchNeedle::operator=(const SearchNeedle &other)
{
    if (this != &other) {
        m_folded = other.m_folded;
        m_matcher.setPattern(m_folded);
    }
    return *this;
}

qsizetype SearchNeedle::positionIn(QStringView text) const
{
    if (text.isEmpty())
        return -1;
    return indexIn(fold(text));
}

QString SearchNeedle::fold(QStringView text)
{
    std::vector<char16_t> folded;
    folded.reserve(size_t(text.size()));
    appendFolded(text, folded);
    return QString(reinterpret_cast<const QChar *>(folded.data()), qsizetype(folded.size()));
}

void SearchNeedle::appendFolded(QStringView text, std::vector<char16_t> &out)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < firstComposable; })) {
        appendCaseFolded(text, out);
        return;
    }
    // Decomposed first, so that a base letter folds apart from its marks, and composed again
    // after, so that every spelling of one text ends as the same code points.
    std::vector<char16_t> folded;
    folded.reserve(size_t(text.size()) + 4);
    appendCaseFolded(text.toString().normalized(QString::NormalizationForm_D), folded);
    const QString composed = QString(reinterpret_cast<const QChar *>(folded.data()), qsizetype(folded.size()))
                                 .normalized(QString::NormalizationForm_C);
    out.insert(out.end(), composed.utf16(), composed.utf16() + composed.size());
}
