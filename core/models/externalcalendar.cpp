/*
 * Describes an outside calendar to the store and links it to its account and its events. The
 * fields are plain members, while both links live in the base class and are reached through the
 * Relation values. The links are registered with the name of their other end, "calendars" on the
 * account and "calendar" on the event.
 */
#include "core/models/externalcalendar.h"

#include "core/models/calendaraccount.h"
#include "core/models/externalevent.h"

using namespace Qt::StringLiterals;

EntityType &ExternalCalendar::staticEntityType()
{
    // The related types are passed as functions, not called here. ExternalEvent names this type in
    // turn, so calling them would re-enter this static while it is still being initialised.
    static EntityType type = EntityType::make<ExternalCalendar>(
        u"ExternalCalendar"_s,
        {
            FieldDescriptor::of<&ExternalCalendar::m_externalID>(u"externalID"_s),
            FieldDescriptor::of<&ExternalCalendar::m_name>(u"name"_s),
            FieldDescriptor::of<&ExternalCalendar::m_colorHex>(u"colorHex"_s),
            FieldDescriptor::of<&ExternalCalendar::m_isVisible>(u"isVisible"_s),
            FieldDescriptor::of<&ExternalCalendar::m_syncMode>(u"syncMode"_s),
        },
        {
            { u"account"_s, RelationKind::ToOne, &CalendarAccount::staticEntityType, u"calendars"_s,
              DeleteRule::Nullify },
            { u"events"_s, RelationKind::ToMany, &ExternalEvent::staticEntityType, u"calendar"_s, DeleteRule::Cascade },
        });
    return type;
}

ExternalCalendar::ExternalCalendar(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// Visibility and sync mode keep their defaults, so a new calendar is visible and "oneWay". It has
// no account until setAccount() is called.
ExternalCalendar::ExternalCalendar(const QString &externalID, const QString &name, const QString &colorHex)
    : PersistentModel(staticEntityType())
    , m_externalID(externalID)
    , m_name(name)
    , m_colorHex(colorHex)
{
}

CalendarAccount *ExternalCalendar::account() const
{
    return toOneAs<CalendarAccount>(AccountRelation);
}

void ExternalCalendar::setAccount(CalendarAccount *account)
{
    setToOne(AccountRelation, account);
}

QList<ExternalEvent *> ExternalCalendar::events() const
{
    return toManyAs<ExternalEvent>(EventsRelation);
}

// Makes the same link that ExternalEvent::setCalendar() makes from the event's end.
void ExternalCalendar::addEvent(ExternalEvent *event)
{
    addToMany(EventsRelation, event);
}
