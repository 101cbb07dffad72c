#include "calendaraccount.h"

#include "externalcalendar.h"

using namespace Qt::StringLiterals;

EntityType &CalendarAccount::staticEntityType()
{
    static EntityType type = EntityType::make<CalendarAccount>(
        u"CalendarAccount"_s,
        {
            {u"calendars"_s, RelationKind::ToMany, &ExternalCalendar::staticEntityType, u"account"_s,
             DeleteRule::Cascade},
        });
    return type;
}

CalendarAccount::CalendarAccount(const QString &provider, const QString &displayName, const QString &mode)
    : PersistentModel(staticEntityType())
    , m_provider(provider)
    , m_displayName(displayName)
    , m_mode(mode)
{
}

QList<ExternalCalendar *> CalendarAccount::calendars() const
{
    return toManyAs<ExternalCalendar>(CalendarsRelation);
}

void CalendarAccount::addCalendar(ExternalCalendar *calendar)
{
    addToMany(CalendarsRelation, calendar);
}
