#include "syncconflict.h"

#include "clock.h"
#include "modelcontext.h"

using namespace Qt::StringLiterals;

EntityType &SyncConflict::staticEntityType()
{
    static EntityType type = EntityType::make<SyncConflict>(u"SyncConflict"_s, {});
    return type;
}

// A row being loaded takes its entityID from the file, and a fresh UUID costs more than the
// rest of the row.
SyncConflict::SyncConflict()
    : SyncConflict(QString(), ModelContext::isLoading() ? QUuid() : QUuid::createUuid(), QString(), u"remoteWon"_s,
                   QString())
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
