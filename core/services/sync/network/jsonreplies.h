#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QUuid>
#include <optional>

// Reading server replies without trusting their shape.
namespace JsonReplies {
// The body's top-level object; none when it is no JSON or no object.
[[nodiscard]] std::optional<QJsonObject> object(const QByteArray &body);
// The body's top-level array when every element is an object; none otherwise.
[[nodiscard]] std::optional<QList<QJsonObject>> objects(const QByteArray &body);
// The first of the keys whose value is a non-empty text in the body's top-level object.
[[nodiscard]] std::optional<QString> firstText(const QByteArray &body, const QStringList &keys);
// A UUID given as text in any case; none for anything else.
[[nodiscard]] std::optional<QUuid> uuid(const QJsonValue &value);

// An array or object as compact JSON text.
[[nodiscard]] QByteArray compact(const QJsonValue &value);

// A change payload embedded in a row: the parsed JSON object or array, null for anything else.
[[nodiscard]] QJsonValue embeddedPayload(const std::optional<QByteArray> &payload);
// A received payload as compact JSON bytes; null, a bare text or a number give none.
[[nodiscard]] std::optional<QByteArray> payloadBytes(const QJsonValue &value);
} // namespace JsonReplies
