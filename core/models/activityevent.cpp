#include "activityevent.h"

#include "clock.h"

using namespace Qt::StringLiterals;

EntityType &ActivityEvent::staticEntityType()
{
    static EntityType type = EntityType::make<ActivityEvent>(u"ActivityEvent"_s, {});
    return type;
}

ActivityEvent::ActivityEvent(const QString &entityKind, std::optional<QUuid> entityID, const QString &entityTitle,
                             const QString &action, const QString &detail, std::optional<QUuid> authorID, bool isShared)
    : PersistentModel(staticEntityType())
    , m_entityKind(entityKind)
    , m_entityID(std::move(entityID))
    , m_entityTitle(entityTitle)
    , m_action(action)
    , m_detail(detail)
    , m_authorID(std::move(authorID))
    , m_createdAt(Clock::now())
    , m_isShared(isShared)
{
}
