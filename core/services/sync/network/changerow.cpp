/*
 * Turns a change into the JSON row that goes over the wire and a received row back into a change.
 * The two directions differ on purpose: encoding leaves the author to its caller, while decoding
 * reads it, and decoding refuses a row rather than filling gaps in its required members.
 */
#include "core/services/sync/network/changerow.h"

#include "core/services/records/synctimestamp.h"
#include "core/services/sync/network/jsonreplies.h"
#include "platform/uuidtext.h"

using namespace Qt::StringLiterals;

QJsonObject ChangeRow::encode(const RemoteChange &change)
{
    // A change without a device writes an explicit null, so the row has the same six keys either
    // way.
    return {
        { u"device_id"_s,
          change.deviceID ? QJsonValue(UuidText::format(*change.deviceID)) : QJsonValue(QJsonValue::Null) },
        { u"entity_kind"_s, change.entityKind },
        { u"entity_id"_s, UuidText::format(change.entityID) },
        { u"operation"_s, change.operation },
        { u"payload"_s, JsonReplies::embeddedPayload(change.payload) },
        { u"updated_at"_s, SyncTimestamp::formatFractional(change.updatedAt) },
    };
}

std::optional<RemoteChange> ChangeRow::decode(const QJsonObject &row)
{
    const QJsonValue kind = row.value(u"entity_kind"_s);
    const QJsonValue operation = row.value(u"operation"_s);
    const QJsonValue updatedAt = row.value(u"updated_at"_s);
    const std::optional<QUuid> entityID = JsonReplies::uuid(row.value(u"entity_id"_s));
    const std::optional<QDateTime> time =
        updatedAt.isString() ? SyncTimestamp::parse(updatedAt.toString()) : std::nullopt;
    if (!kind.isString() || !operation.isString() || !entityID || !time)
        return std::nullopt;
    // An absent author or device leaves that field empty instead of refusing the row. The client's
    // edit time is not filled in here; HostedWire::decodeChange adds it afterwards.
    return RemoteChange { kind.toString(),
                          *entityID,
                          operation.toString(),
                          JsonReplies::payloadBytes(row.value(u"payload"_s)),
                          *time,
                          std::nullopt,
                          std::nullopt,
                          JsonReplies::uuid(row.value(u"author_id"_s)),
                          JsonReplies::uuid(row.value(u"device_id"_s)) };
}
