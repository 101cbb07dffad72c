#include "focussession.h"

#include "clock.h"

using namespace Qt::StringLiterals;

EntityType &FocusSession::staticEntityType()
{
    static EntityType type = EntityType::make<FocusSession>(u"FocusSession"_s, {});
    return type;
}

FocusSession::FocusSession()
    : FocusSession(Clock::now(), u"focus"_s)
{
}

FocusSession::FocusSession(const QDateTime &startedAt, const QString &kind)
    : PersistentModel(staticEntityType())
    , m_startedAt(startedAt)
    , m_kind(kind)
{
}
