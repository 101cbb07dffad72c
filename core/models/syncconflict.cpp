#include "syncconflict.h"

#include "clock.h"

using namespace Qt::StringLiterals;

EntityType &SyncConflict::staticEntityType()
{
    static EntityType type = EntityType::make<SyncConflict>(u"SyncConflict"_s, {});
    return type;
}

SyncConflict::SyncConflict()
    : SyncConflict(QString(), QUuid::createUuid(), QString(), u"remoteWon"_s, QString())
{
}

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
