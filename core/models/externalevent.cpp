/*
 * Describes an outside event to the store and builds it either for loading or as a new event. New
 * events pass through the five-argument constructor, which also stamps lastModified from the
 * clock. The event's calendar is a relation held by the base class, the other end of the
 * calendar's "events".
 */
#include "core/models/externalevent.h"

#include "core/models/externalcalendar.h"
#include "platform/clock.h"

using namespace Qt::StringLiterals;

EntityType &ExternalEvent::staticEntityType()
{
    // Built once, on first use. The calendar's type is passed as a function and not called,
    // because the two types name each other and a call here could come back to this static before
    // it is ready. Nullify means that deleting an event leaves its calendar in place; the cascade
    // runs only from calendar to events.
    static EntityType type =
        EntityType::make<ExternalEvent>(u"ExternalEvent"_s,
                                        {
                                            FieldDescriptor::of<&ExternalEvent::m_externalID>(u"externalID"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_title>(u"title"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_startDate>(u"startDate"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_endDate>(u"endDate"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_isAllDay>(u"isAllDay"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_location>(u"location"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_notes>(u"notes"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_recurrenceText>(u"recurrenceText"_s),
                                            FieldDescriptor::of<&ExternalEvent::m_lastModified>(u"lastModified"_s),
                                        },
                                        { { u"calendar"_s, RelationKind::ToOne, &ExternalCalendar::staticEntityType,
                                            u"events"_s, DeleteRule::Nullify } });
    return type;
}

// Reads no clock: the dates stay invalid and the texts empty until they are filled in.
ExternalEvent::ExternalEvent(const LoadingTag &tag)
    : PersistentModel(staticEntityType(), tag)
{
}

// The clock is read once each for start, end and lastModified, so the three moments need not be
// equal.
ExternalEvent::ExternalEvent()
    : ExternalEvent({}, {}, Clock::now(), Clock::now(), false)
{
}

// lastModified is the time this object was made, not the time the outside event was changed; a
// caller that knows the latter sets it afterwards. Location, notes and recurrence text start
// empty, and there is no calendar yet.
ExternalEvent::ExternalEvent(const QString &externalID, const QString &title, const QDateTime &startDate,
                             const QDateTime &endDate, bool isAllDay)
    : PersistentModel(staticEntityType())
    , m_externalID(externalID)
    , m_title(title)
    , m_startDate(startDate)
    , m_endDate(endDate)
    , m_isAllDay(isAllDay)
    , m_lastModified(Clock::now())
{
}

// The cast relies on CalendarRelation being registered with ExternalCalendar's type above.
ExternalCalendar *ExternalEvent::calendar() const
{
    return toOneAs<ExternalCalendar>(CalendarRelation);
}

void ExternalEvent::setCalendar(ExternalCalendar *calendar)
{
    setToOne(CalendarRelation, calendar);
}
