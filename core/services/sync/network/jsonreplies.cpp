/*
 * Turns reply bodies and single JSON values into typed results, so that input of the wrong shape
 * comes back as an absent or null value. The functions share no state, and those given a body
 * parse it afresh on each call; firstText builds on object. embeddedPayload and payloadBytes are
 * counterparts, one taking payload bytes into JSON and the other taking them back out.
 */
#include "core/services/sync/network/jsonreplies.h"

#include "platform/uuidtext.h"

#include <QJsonDocument>

std::optional<QJsonObject> JsonReplies::object(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QList<QJsonObject>> JsonReplies::objects(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<QJsonObject> rows;
    const QJsonArray array = document.array();
    rows.reserve(array.size());
    for (const auto &value : array) {
        // One element of another kind discards the rows gathered so far too: [{"a":1},5] gives
        // none, while [] gives an empty list.
        if (!value.isObject())
            return std::nullopt;
        rows.append(value.toObject());
    }
    return rows;
}

std::optional<QString> JsonReplies::firstText(const QByteArray &body, const QStringList &keys)
{
    const std::optional<QJsonObject> found = object(body);
    if (!found)
        return std::nullopt;
    for (const QString &key : keys) {
        // An absent key reads as undefined and is passed over like a null, a number or an empty
        // text: with the keys "msg" and "error", {"msg":"","error":"x"} gives "x".
        const QJsonValue value = found->value(key);
        if (value.isString() && !value.toString().isEmpty())
            return value.toString();
    }
    return std::nullopt;
}

QByteArray JsonReplies::compact(const QJsonValue &value)
{
    // A value that is neither array nor object comes out as "{}", since toObject() then gives an
    // empty object.
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

QJsonValue JsonReplies::embeddedPayload(const std::optional<QByteArray> &payload)
{
    if (!payload)
        return QJsonValue::Null;
    // Bytes that don't parse give a null document, which is neither object nor array and so ends
    // as null below.
    const QJsonDocument document = QJsonDocument::fromJson(*payload);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue::Null;
}

std::optional<QByteArray> JsonReplies::payloadBytes(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return std::nullopt;
}

std::optional<QUuid> JsonReplies::uuid(const QJsonValue &value)
{
    return value.isString() ? UuidText::parse(value.toString()) : std::nullopt;
}
