/*
 * Registers how an outbox row is stored and builds rows in two ways: for loading, or new with the
 * current time. A new row goes through the four-argument constructor, which marks it as a local
 * edit, while the loading constructor keeps the header's defaults. Both hand the same type
 * description to the base class.
 */
#include "core/models/changelogentry.h"

#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &ChangeLogEntry::staticEntityType()
{
    // Built once, on the first call, and shared from then on. Each field's name is given as text,
    // so renaming a member does not change the name it is registered under.
    static EntityType type = EntityType::make<ChangeLogEntry>(
        u"ChangeLogEntry"_s,
        {
            FieldDescriptor::of<&ChangeLogEntry::m_entityKind>(u"entityKind"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_entityID>(u"entityID"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_operation>(u"operation"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_payloadData>(u"payloadData"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_timestamp>(u"timestamp"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_synced>(u"synced"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_isLocalEdit>(u"isLocalEdit"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_fieldTimes>(u"fieldTimes"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_removedByUser>(u"removedByUser"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_sentAt>(u"sentAt"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_keptAside>(u"keptAside"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_byPartner>(u"byPartner"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_ownerEditedAt>(u"ownerEditedAt"_s),
            FieldDescriptor::of<&ChangeLogEntry::m_removedByOwner>(u"removedByOwner"_s),
        },
        {});
    return type;
}

// Sets no field itself, so isLocalEdit starts as false here, where a new row has it true.
ChangeLogEntry::ChangeLogEntry(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The kind is empty and the id random, so the row stands for no known record until both are set.
ChangeLogEntry::ChangeLogEntry()
    : ChangeLogEntry(QString(), QUuid::createUuid(), u"upsert"_s, std::nullopt)
{
}

// payloadData is taken by value so that its bytes can be moved into the row. synced keeps its
// default of false, so a new row starts out waiting.
ChangeLogEntry::ChangeLogEntry(const QString &entityKind, const QUuid &entityID, const QString &operation,
                               std::optional<QByteArray> payloadData)
    : PersistentModel(staticEntityType())
    , m_entityKind(entityKind)
    , m_entityID(entityID)
    , m_operation(operation)
    , m_payloadData(std::move(payloadData))
    , m_timestamp(Clock::now())
    , m_isLocalEdit(true)
{
}
