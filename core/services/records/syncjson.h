#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// The one encoding of sync payload records: compact JSON objects with sorted keys, an escaped
// forward slash, UUIDs as upper-case text, dates as ISO 8601 UTC text in whole seconds and bytes
// as Base64.
namespace SyncJson {
// "2025-03-04T09:15:00Z": the whole second at or before the instant.
[[nodiscard]] QString formatDate(const QDateTime &date);
// The written form, also with a fraction of a second or an offset instead of "Z".
[[nodiscard]] std::optional<QDateTime> parseDate(QStringView text);

// None when a number in the object is not finite.
[[nodiscard]] std::optional<QByteArray> encode(const QJsonObject &object);
// None unless the bytes are one JSON object.
[[nodiscard]] std::optional<QJsonObject> decodeObject(const QByteArray &bytes);

template<typename Record> [[nodiscard]] std::optional<QByteArray> encode(const Record &record)
{
    return encode(record.toJson());
}

template<typename Record> [[nodiscard]] std::optional<Record> decode(const QByteArray &bytes)
{
    const std::optional<QJsonObject> object = decodeObject(bytes);
    return object ? Record::fromJson(*object) : std::nullopt;
}
} // namespace SyncJson
