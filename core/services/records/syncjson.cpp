/*
 * Turns JSON objects into payload bytes and back, and dates into text and back. Encoding first
 * searches the whole object for numbers JSON can't hold, then writes compact text and escapes its
 * slashes. Dates are cut to whole seconds here and written by SyncTimestamp, but read by this
 * file's own check.
 */
#include "core/services/records/syncjson.h"

#include "core/services/records/synctimestamp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <cmath>

namespace {
// Declared ahead because the array and value overloads call each other.
bool allFinite(const QJsonValue &value);

bool allFinite(const QJsonArray &array)
{
    return std::all_of(array.begin(), array.end(), [](const QJsonValue &element) { return allFinite(element); });
}

bool allFinite(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (value.isArray())
        return allFinite(value.toArray());
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(), [](const QJsonValue &member) { return allFinite(member); });
    }
    return true;
}
} // namespace

QString SyncJson::formatDate(const QDateTime &date)
{
    const qint64 msecs = date.toMSecsSinceEpoch();
    // The remainder is brought into 0 to 999, so instants before 1970 round down too: -1500 has
    // remainder 500 and gives -2000, not -1000.
    const qint64 wholeSeconds = msecs - ((msecs % 1000) + 1000) % 1000;
    return SyncTimestamp::formatPlain(QDateTime::fromMSecsSinceEpoch(wholeSeconds, QTimeZone::utc()));
}

std::optional<QDateTime> SyncJson::parseDate(QStringView text)
{
    // Only the internet form: a date, "T", a time and a zone; Qt alone would also take a bare date.
    if (text.size() < 20 || text.at(10) != u'T')
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    // Text without a zone is read as local time, which would mean another instant on each device.
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return date.toUTC();
}

std::optional<QByteArray> SyncJson::encode(const QJsonObject &object)
{
    // QJsonDocument would write such a number as null and so lose it silently.
    if (!allFinite(QJsonValue(object)))
        return std::nullopt;
    // QJsonObject keeps its keys sorted. A slash can only stand inside a string here.
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    bytes.replace('/', "\\/");
    return bytes;
}

std::optional<QJsonObject> SyncJson::decodeObject(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}
