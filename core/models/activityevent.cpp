/*
 * Describes how an activity event is stored and how one comes into being. The function-local
 * `type` ties each stored name to a member, and both constructors hand it to the base class. They
 * differ in the rest: the ordinary one fills in the fields and stamps the time, while the loading
 * one leaves them at their defaults.
 */
#include "core/models/activityevent.h"

#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &ActivityEvent::staticEntityType()
{
    // Built on the first call and shared by all later ones, so the reference returned stays valid.
    // The empty second list means that an event has no relations; the item and the author are held
    // as plain ids.
    static EntityType type =
        EntityType::make<ActivityEvent>(u"ActivityEvent"_s,
                                        {
                                            FieldDescriptor::of<&ActivityEvent::m_entityKind>(u"entityKind"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_entityID>(u"entityID"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_entityTitle>(u"entityTitle"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_action>(u"action"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_detail>(u"detail"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_authorID>(u"authorID"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_createdAt>(u"createdAt"_s),
                                            FieldDescriptor::of<&ActivityEvent::m_isShared>(u"isShared"_s),
                                        },
                                        {});
    return type;
}

ActivityEvent::ActivityEvent(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The creation time comes from the clock here rather than from an argument, so a different time
// has to be set afterwards through setCreatedAt().
ActivityEvent::ActivityEvent(const QString &entityKind, std::optional<QUuid> entityID, const QString &entityTitle,
                             const QString &action, const QString &detail, std::optional<QUuid> authorID, bool isShared)
    : PersistentModel(staticEntityType())
    , m_entityKind(entityKind)
    , m_entityID(entityID)
    , m_entityTitle(entityTitle)
    , m_action(action)
    , m_detail(detail)
    , m_authorID(authorID)
    , m_createdAt(Clock::now())
    , m_isShared(isShared)
{
}
