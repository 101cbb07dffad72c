/*
 * Converts a RemoteChange to a JSON object and back under the same nine keys, four of them
 * required and five optional; reading yields a whole change or nothing.
 */
#include "core/services/sync/remotechange.h"

#include "platform/jsoncoding.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

QJsonObject RemoteChange::toJson() const
{
    QJsonObject object { { u"entityKind"_s, entityKind },
                         { u"entityID"_s, UuidText::format(entityID) },
                         { u"operation"_s, operation },
                         { u"updatedAt"_s, JsonCoding::toReferenceSeconds(updatedAt) } };
    // An unset optional leaves its key out instead of writing null. The payload is raw bytes,
    // which a JSON string can't hold, so it goes as Base64, pure ASCII that fromLatin1 keeps
    // intact.
    if (payload)
        object.insert(u"payload"_s, QString::fromLatin1(payload->toBase64()));
    if (clientUpdatedAt)
        object.insert(u"clientUpdatedAt"_s, JsonCoding::toReferenceSeconds(*clientUpdatedAt));
    if (rowID)
        object.insert(u"rowID"_s, *rowID);
    if (authorID)
        object.insert(u"authorID"_s, UuidText::format(*authorID));
    if (deviceID)
        object.insert(u"deviceID"_s, UuidText::format(*deviceID));
    return object;
}

std::optional<RemoteChange> RemoteChange::fromJson(const QJsonObject &object)
{
    StrictJsonReader reader(object);
    RemoteChange change;
    change.entityKind = reader.string(u"entityKind"_s);
    change.entityID = reader.uuid(u"entityID"_s);
    change.operation = reader.string(u"operation"_s);
    const QJsonValue updatedAt = reader.required(u"updatedAt"_s);
    change.updatedAt = updatedAt.isDouble() ? JsonCoding::fromReferenceSeconds(updatedAt.toDouble()) : QDateTime();
    change.payload = reader.optionalBytes(u"payload"_s);
    change.clientUpdatedAt = reader.optionalDate(u"clientUpdatedAt"_s);
    change.rowID = reader.optionalString(u"rowID"_s);
    change.authorID = reader.optionalUuid(u"authorID"_s);
    change.deviceID = reader.optionalUuid(u"deviceID"_s);
    // Read errors are checked once, here, so no field may be relied on before this.
    if (!reader.isOk() || !change.updatedAt.isValid())
        return std::nullopt;
    return change;
}
