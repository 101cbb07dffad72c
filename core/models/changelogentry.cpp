#include "changelogentry.h"

#include "clock.h"
#include "modelcontext.h"

using namespace Qt::StringLiterals;

EntityType &ChangeLogEntry::staticEntityType()
{
    static EntityType type = EntityType::make<ChangeLogEntry>(u"ChangeLogEntry"_s, {});
    return type;
}

// A row being loaded takes its entityID from the file, and a fresh UUID costs more than the
// rest of the row.
ChangeLogEntry::ChangeLogEntry()
    : ChangeLogEntry(QString(), ModelContext::isLoading() ? QUuid() : QUuid::createUuid(), u"upsert"_s, std::nullopt)
{
}

ChangeLogEntry::ChangeLogEntry(const QString &entityKind, const QUuid &entityID, const QString &operation,
                               std::optional<QByteArray> payloadData)
    : PersistentModel(staticEntityType())
    , m_entityKind(entityKind)
    , m_entityID(entityID)
    , m_operation(operation)
    , m_payloadData(std::move(payloadData))
    , m_timestamp(Clock::now())
{
}
