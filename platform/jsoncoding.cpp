/*
 * Turns values into the JSON forms used in records and reads them back strictly. The JsonCoding
 * functions keep no state, while StrictJsonReader holds one object and a flag that starts true and
 * is only ever cleared. Its typed readers fetch a value through required() or optional(), check
 * its JSON type and go through fail() when it does not fit. A failure does not stop the caller,
 * who gets an empty value instead, so read the fields first and use them only if isOk() still
 * holds.
 */
#include "platform/jsoncoding.h"

#include "platform/uuidtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>

namespace {
constexpr qint64 referenceEpochMSecs = 978307200000LL; // 2001-01-01T00:00:00Z
// Integers beyond 2^53 can't be told apart from doubles in JSON.
constexpr double largestExactInteger = 9007199254740992.0;
} // namespace

// A moment 1500 ms after the reference gives 1.5, and one 1500 ms before it gives -1.5.
double JsonCoding::toReferenceSeconds(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch() - referenceEpochMSecs) / 1000.0;
}

QDateTime JsonCoding::fromReferenceSeconds(double seconds)
{
    // The bound keeps the multiplication below within qint64: 1e13 seconds are 1e16 ms, and the
    // type holds about 9.2e18. The invalid date returned here is what date() and optionalDate()
    // take as a failure.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e13)
        return {};
    // Rounds rather than truncates, because a fraction times 1000 can land just below the whole
    // millisecond that was written.
    return QDateTime::fromMSecsSinceEpoch(referenceEpochMSecs + qint64(std::llround(seconds * 1000.0)),
                                          QTimeZone::utc());
}

std::optional<QJsonObject> JsonCoding::parseObject(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // Valid JSON whose top level is an array is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QByteArray JsonCoding::toCompactBytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonArray JsonCoding::toArray(const QList<qint64> &values)
{
    QJsonArray array;
    for (qint64 value : values)
        array.append(value);
    return array;
}

QJsonArray JsonCoding::toArray(const QList<double> &values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QJsonArray JsonCoding::toArray(const QStringList &values)
{
    return QJsonArray::fromStringList(values);
}

// The text form comes from UuidText, which uuid(), uuids() and optionalUuid() also use for
// parsing, so the two directions must stay in step.
QJsonArray JsonCoding::toArray(const QList<QUuid> &values)
{
    QJsonArray array;
    for (const QUuid &value : values)
        array.append(UuidText::format(value));
    return array;
}

StrictJsonReader::StrictJsonReader(const QJsonObject &object)
    : m_object(object)
{
}

// Clears the flag for good and gives a value-initialized T: 0, false, an empty list or no value.
// The result alone therefore can't be told from a real one; only isOk() can.
template<typename T> T StrictJsonReader::fail()
{
    m_ok = false;
    return T {};
}

// A missing key reads as undefined. The undefined or null value is still returned, and the typed
// readers' own type checks then refuse it as well.
QJsonValue StrictJsonReader::required(const QString &key)
{
    QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        m_ok = false;
    return value;
}

// Absence leaves the flag alone, so the optional readers call fail() only for a value that is
// there but does not fit.
std::optional<QJsonValue> StrictJsonReader::optional(const QString &key)
{
    const QJsonValue value = m_object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return value;
}

// Leaves the flag to the callers. 3.0 gives 3, while 3.5 and anything beyond 2^53 either way give
// none; the range check also keeps the cast to qint64 defined.
std::optional<qint64> StrictJsonReader::toInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || std::abs(number) > largestExactInteger)
        return std::nullopt;
    return qint64(number);
}

QString StrictJsonReader::string(const QString &key)
{
    const QJsonValue value = required(key);
    return value.isString() ? value.toString() : fail<QString>();
}

bool StrictJsonReader::boolean(const QString &key)
{
    const QJsonValue value = required(key);
    return value.isBool() ? value.toBool() : fail<bool>();
}

qint64 StrictJsonReader::integer(const QString &key)
{
    const auto value = toInteger(required(key));
    return value ? *value : fail<qint64>();
}

QDateTime StrictJsonReader::date(const QString &key)
{
    const QJsonValue value = required(key);
    // A number out of range gives an invalid date too, so the one check below covers both a wrong
    // type and a bad value.
    const QDateTime date = value.isDouble() ? JsonCoding::fromReferenceSeconds(value.toDouble()) : QDateTime();
    return date.isValid() ? date : fail<QDateTime>();
}

QJsonArray StrictJsonReader::array(const QString &key)
{
    const QJsonValue value = required(key);
    return value.isArray() ? value.toArray() : fail<QJsonArray>();
}

// One element that is not text drops the whole list, including those already read. An empty array
// is a valid empty list, but a missing key gives an empty list with the flag cleared by array().
QStringList StrictJsonReader::strings(const QString &key)
{
    QStringList result;
    const QJsonArray elements = array(key);
    for (const auto &element : elements) {
        if (!element.isString())
            return fail<QStringList>();
        result.append(element.toString());
    }
    return result;
}

QList<qint64> StrictJsonReader::integers(const QString &key)
{
    QList<qint64> result;
    const QJsonArray elements = array(key);
    for (const auto &element : elements) {
        // The same rule as for a single integer: [1, 2.5] fails as a whole instead of giving 1.
        const auto value = toInteger(element);
        if (!value)
            return fail<QList<qint64>>();
        result.append(*value);
    }
    return result;
}

QList<double> StrictJsonReader::numbers(const QString &key)
{
    QList<double> result;
    const QJsonArray elements = array(key);
    for (const auto &element : elements) {
        if (!element.isDouble())
            return fail<QList<double>>();
        result.append(element.toDouble());
    }
    return result;
}

QList<QUuid> StrictJsonReader::uuids(const QString &key)
{
    QList<QUuid> result;
    const QJsonArray elements = array(key);
    for (const auto &element : elements) {
        // Text that does not parse as a UUID fails the list just as a non-text element does.
        const auto uuid = element.isString() ? UuidText::parse(element.toString()) : std::nullopt;
        if (!uuid)
            return fail<QList<QUuid>>();
        result.append(*uuid);
    }
    return result;
}

std::optional<qint64> StrictJsonReader::optionalInteger(const QString &key)
{
    const auto value = optional(key);
    if (!value)
        return std::nullopt;
    const auto integer = toInteger(*value);
    // A wrong type gives no value, as an absent key does; the difference shows only in isOk().
    return integer ? integer : fail<std::optional<qint64>>();
}

std::optional<QDateTime> StrictJsonReader::optionalDate(const QString &key)
{
    const auto value = optional(key);
    if (!value)
        return std::nullopt;
    const QDateTime date = value->isDouble() ? JsonCoding::fromReferenceSeconds(value->toDouble()) : QDateTime();
    if (!date.isValid())
        return fail<std::optional<QDateTime>>();
    return date;
}

// Takes fractions and large values that integer() would refuse.
double StrictJsonReader::number(const QString &key)
{
    const QJsonValue value = required(key);
    return value.isDouble() ? value.toDouble() : fail<double>();
}

QUuid StrictJsonReader::uuid(const QString &key)
{
    const QJsonValue value = required(key);
    const auto uuid = value.isString() ? UuidText::parse(value.toString()) : std::nullopt;
    return uuid ? *uuid : fail<QUuid>();
}

std::optional<QString> StrictJsonReader::optionalString(const QString &key)
{
    const auto value = optional(key);
    if (!value)
        return std::nullopt;
    return value->isString() ? std::optional(value->toString()) : fail<std::optional<QString>>();
}

std::optional<bool> StrictJsonReader::optionalBoolean(const QString &key)
{
    const auto value = optional(key);
    if (!value)
        return std::nullopt;
    return value->isBool() ? std::optional(value->toBool()) : fail<std::optional<bool>>();
}

std::optional<QUuid> StrictJsonReader::optionalUuid(const QString &key)
{
    const auto value = optional(key);
    if (!value)
        return std::nullopt;
    const auto uuid = value->isString() ? UuidText::parse(value->toString()) : std::nullopt;
    return uuid ? uuid : fail<std::optional<QUuid>>();
}

std::optional<QByteArray> StrictJsonReader::optionalBytes(const QString &key)
{
    const auto value = optional(key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        return fail<std::optional<QByteArray>>();
    // With this option a character outside the alphabet fails the decoding; by default it would be
    // skipped and the bytes would come out silently different.
    auto decoded =
        QByteArray::fromBase64Encoding(value->toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? std::optional(*decoded) : fail<std::optional<QByteArray>>();
}
