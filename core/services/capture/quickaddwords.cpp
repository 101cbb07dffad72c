#include "core/services/capture/quickaddwords.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// The 1-based place in the table of the word's first three letters, lower-cased. Only ASCII
// letters lower-case to the table's letters (the Kelvin sign would give a k, which none holds),
// so the word is read without a lower-cased copy.
template<size_t Size>
std::optional<int> numberOfPrefix(QStringView word, const std::array<std::string_view, Size> &prefixes)
{
    if (word.size() < 3)
        return std::nullopt;
    std::array<char, 3> lowered {};
    for (qsizetype i = 0; i < 3; ++i) {
        const char16_t c = word[i].unicode();
        if (c >= 0x80)
            return std::nullopt;
        lowered[i] = char(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
    }
    const std::string_view prefix(lowered.data(), lowered.size());
    const auto found = std::find(prefixes.begin(), prefixes.end(), prefix);
    return found == prefixes.end() ? std::nullopt : std::optional(int(found - prefixes.begin()) + 1);
}
} // namespace

namespace QuickAddWords {

std::optional<qint64> wholeNumber(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (qMulOverflow(value, qint64(10), &value) || qAddOverflow(value, qint64(c.unicode() - u'0'), &value))
            return std::nullopt;
    }
    return value;
}

std::optional<int> weekdayNumber(QStringView word)
{
    static constexpr std::array<std::string_view, 7> prefixes = { "sun", "mon", "tue", "wed", "thu", "fri", "sat" };
    return numberOfPrefix(word, prefixes);
}

std::optional<int> monthNumber(QStringView word)
{
    static constexpr std::array<std::string_view, 12> prefixes = { "jan", "feb", "mar", "apr", "may", "jun",
                                                                   "jul", "aug", "sep", "oct", "nov", "dec" };
    return numberOfPrefix(word, prefixes);
}

} // namespace QuickAddWords
