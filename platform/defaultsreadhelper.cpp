/*
 * Reads stored settings as a requested type, converting between Booleans, integers, doubles and
 * text where the rules of each reader allow it. The numeric readers share one helper that brings a
 * stored number to a double, and step around it where a large integer would be rounded. A value
 * that is absent or doesn't fit gives false, no value or an empty map, depending on the reader.
 */
#include "platform/defaultsreadhelper.h"

#include <QLocale>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {
// A stored Boolean, integer or double as one double, which holds every value either gives.
std::optional<double> storedNumber(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariant> stored = defaults.value(key);
    if (!stored)
        return std::nullopt;
    // Text is not parsed here, so a stored "1" is no number to the exact readers; boolean() deals
    // with text before it calls this.
    switch (stored->typeId()) {
    case QMetaType::Bool:
        return stored->toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
        return static_cast<double>(stored->toLongLong());
    case QMetaType::Double:
        return stored->toDouble();
    default:
        return std::nullopt;
    }
}

// 2^53: beyond it a double no longer holds every integer.
constexpr qint64 largestExactQint = qint64(1) << std::numeric_limits<double>::digits;
} // namespace

bool DefaultsReadHelper::boolean(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariant> stored = defaults.value(key);
    if (stored && stored->typeId() == QMetaType::QString) {
        const QString word = stored->toString().trimmed();
        if (word.compare(u"true"_s, Qt::CaseInsensitive) == 0 || word.compare(u"yes"_s, Qt::CaseInsensitive) == 0)
            return true;
        bool isInteger = false;
        const qint64 number = word.toLongLong(&isInteger);
        // Other text must be a whole integer: "-1" is true, while "0", "1.5", an empty string or a
        // number too big for qint64 is false.
        return isInteger && number != 0;
    }
    const std::optional<double> number = storedNumber(defaults, key);
    // NaN differs from 0.0, so without its own check it would count as true.
    return number && !std::isnan(*number) && *number != 0.0;
}

std::optional<bool> DefaultsReadHelper::exactBool(const UserDefaults &defaults, const QString &key)
{
    const std::optional<double> number = storedNumber(defaults, key);
    // An empty optional equals no number, so an absent value passes both comparisons and ends as
    // no value, as do 2 and NaN.
    if (number == 0.0)
        return false;
    if (number == 1.0)
        return true;
    return std::nullopt;
}

std::optional<qint64> DefaultsReadHelper::exactInteger(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariant> stored = defaults.value(key);
    // Returned without the detour through double, which would turn 2^53 + 1 into 2^53.
    if (stored && stored->typeId() == QMetaType::LongLong)
        return stored->toLongLong();
    const std::optional<double> number = storedNumber(defaults, key);
    // The upper bound is exclusive: 2^63 itself is a double but no qint64.
    constexpr double bound = 9223372036854775808.0;
    // The first comparison refuses fractions such as 2.5 and also NaN, which never equals itself.
    // Infinity passes it and is stopped by the range. Both checks must come before the cast, which
    // is undefined for a value outside qint64.
    if (!number || std::trunc(*number) != *number || *number < -bound || *number >= bound)
        return std::nullopt;
    return static_cast<qint64>(*number);
}

std::optional<double> DefaultsReadHelper::exactDouble(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariant> stored = defaults.value(key);
    if (stored && stored->typeId() == QMetaType::LongLong) {
        const qint64 integer = stored->toLongLong();
        // Refuses by size alone: 2^53 passes, but 2^54 is turned down although a double could hold
        // it.
        if (integer < -largestExactQint || integer > largestExactQint)
            return std::nullopt;
    }
    return storedNumber(defaults, key);
}

std::optional<QString> DefaultsReadHelper::text(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariant> stored = defaults.value(key);
    if (!stored)
        return std::nullopt;
    switch (stored->typeId()) {
    case QMetaType::QString:
        return stored->toString();
    case QMetaType::Bool:
        return stored->toBool() ? u"1"_s : u"0"_s;
    case QMetaType::LongLong:
        return QString::number(stored->toLongLong());
    case QMetaType::Double:
        // The shortest digits that read back as the same double, so 0.1 gives "0.1" and 3.0 gives
        // "3".
        return QString::number(stored->toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return std::nullopt;
    }
}

QMap<QString, QString> DefaultsReadHelper::textDictionary(const UserDefaults &defaults, const QString &key)
{
    const std::optional<QVariant> stored = defaults.value(key);
    if (!stored || stored->typeId() != QMetaType::QVariantMap)
        return {};
    QMap<QString, QString> texts;
    const QVariantMap map = stored->toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // One value that isn't text discards the whole map, so callers never get part of it, but
        // can't tell this from an empty one.
        if (it.value().typeId() != QMetaType::QString)
            return {};
        texts.insert(it.key(), it.value().toString());
    }
    return texts;
}
