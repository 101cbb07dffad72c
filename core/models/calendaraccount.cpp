/*
 * Describes how a calendar account is stored and links it to its calendars. The static entity type
 * lists the plain fields and one to-many relation, which calendars() and addCalendar() then reach
 * through CalendarsRelation.
 */
#include "core/models/calendaraccount.h"

#include "core/models/externalcalendar.h"

using namespace Qt::StringLiterals;

EntityType &CalendarAccount::staticEntityType()
{
    // ExternalCalendar::staticEntityType is passed as a function pointer, not called, so building
    // this type does not start building the other one. "account" names the relation's other side.
    static EntityType type = EntityType::make<CalendarAccount>(
        u"CalendarAccount"_s,
        {
            FieldDescriptor::of<&CalendarAccount::m_provider>(u"provider"_s),
            FieldDescriptor::of<&CalendarAccount::m_displayName>(u"displayName"_s),
            FieldDescriptor::of<&CalendarAccount::m_isEnabled>(u"isEnabled"_s),
            FieldDescriptor::of<&CalendarAccount::m_mode>(u"mode"_s),
            FieldDescriptor::of<&CalendarAccount::m_lastSyncAt>(u"lastSyncAt"_s),
            FieldDescriptor::of<&CalendarAccount::m_lastSyncError>(u"lastSyncError"_s),
        },
        {
            { u"calendars"_s, RelationKind::ToMany, &ExternalCalendar::staticEntityType, u"account"_s,
              DeleteRule::Cascade },
        });
    return type;
}

CalendarAccount::CalendarAccount(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The account starts enabled, with no sync time and no sync error, from the members' own initial
// values.
CalendarAccount::CalendarAccount(const QString &provider, const QString &displayName, const QString &mode)
    : PersistentModel(staticEntityType())
    , m_provider(provider)
    , m_displayName(displayName)
    , m_mode(mode)
{
}

QList<ExternalCalendar *> CalendarAccount::calendars() const
{
    // CalendarsRelation is 0, the place of "calendars" in the relation list above.
    return toManyAs<ExternalCalendar>(CalendarsRelation);
}

void CalendarAccount::addCalendar(ExternalCalendar *calendar)
{
    addToMany(CalendarsRelation, calendar);
}
