#include "core/services/capture/quickaddwords.h"

#include <QStringList>

using namespace Qt::StringLiterals;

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
    static const QStringList prefixes = { u"sun"_s, u"mon"_s, u"tue"_s, u"wed"_s, u"thu"_s, u"fri"_s, u"sat"_s };
    const qsizetype index = prefixes.indexOf(word.left(3).toString().toLower());
    return index < 0 ? std::nullopt : std::optional(int(index) + 1);
}

std::optional<int> monthNumber(QStringView word)
{
    static const QStringList prefixes = { u"jan"_s, u"feb"_s, u"mar"_s, u"apr"_s, u"may"_s, u"jun"_s,
                                          u"jul"_s, u"aug"_s, u"sep"_s, u"oct"_s, u"nov"_s, u"dec"_s };
    const qsizetype index = prefixes.indexOf(word.left(3).toString().toLower());
    return index < 0 ? std::nullopt : std::optional(int(index) + 1);
}

} // namespace QuickAddWords
