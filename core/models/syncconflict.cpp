/*
 * Lists the stored fields of a conflict record and builds records either blank for loading or
 * complete with their time. The default constructor delegates to the full one, so both stamp
 * occurredAt in the same place.
 */
#include "core/models/syncconflict.h"

#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &SyncConflict::staticEntityType()
{
    // Built on the first call and shared by later ones; each constructor passes it to the base.
    static EntityType type =
        EntityType::make<SyncConflict>(u"SyncConflict"_s,
                                       {
                                           FieldDescriptor::of<&SyncConflict::m_entityKind>(u"entityKind"_s),
                                           FieldDescriptor::of<&SyncConflict::m_entityID>(u"entityID"_s),
                                           FieldDescriptor::of<&SyncConflict::m_entityTitle>(u"entityTitle"_s),
                                           FieldDescriptor::of<&SyncConflict::m_resolution>(u"resolution"_s),
                                           FieldDescriptor::of<&SyncConflict::m_detail>(u"detail"_s),
                                           FieldDescriptor::of<&SyncConflict::m_occurredAt>(u"occurredAt"_s),
                                       },
                                       {});
    return type;
}

SyncConflict::SyncConflict(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The placeholder record gets a random entity id, so it points at no real entity, and counts as
// "remoteWon".
SyncConflict::SyncConflict()
    : SyncConflict(QString(), QUuid::createUuid(), QString(), u"remoteWon"_s, QString())
{
}

// The caller can't pass a time: occurredAt is the moment of construction, and setOccurredAt is the
// way to give another.
SyncConflict::SyncConflict(const QString &entityKind, const QUuid &entityID, const QString &entityTitle,
                           const QString &resolution, const QString &detail)
    : PersistentModel(staticEntityType())
    , m_entityKind(entityKind)
    , m_entityID(entityID)
    , m_entityTitle(entityTitle)
    , m_resolution(resolution)
    , m_detail(detail)
    , m_occurredAt(Clock::now())
{
}
