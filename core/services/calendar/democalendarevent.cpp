/*
 * Turns templates into dated events: expand measures one-offs from the start of the current week
 * and walks the window day by day for weekly ones, and dto puts the template on the chosen day. A
 * template with neither an offset nor a weekday yields nothing, and one with both counts as a
 * one-off.
 */
#include "core/services/calendar/democalendarevent.h"

#include "platform/calendar.h"
#include "platform/clock.h"

QList<EventDTO> DemoCalendarEvent::expand(const QList<DemoCalendarEvent> &templates, const DateInterval &window)
{
    const Calendar calendar = Calendar::current();
    const QDateTime weekStart = calendar.startOfWeek(Clock::now());
    QList<EventDTO> events;
    for (const DemoCalendarEvent &event : templates) {
        if (event.oneOffOffsetDays) {
            const EventDTO dto = event.dto(calendar.addDays(weekStart, *event.oneOffOffsetDays), calendar);
            if (window.contains(dto.startDate))
                events.append(dto);
        } else if (event.weekday) {
            for (QDateTime day = calendar.startOfDay(window.start); day <= window.end; day = calendar.addDays(day, 1)) {
                if (calendar.weekday(day) == *event.weekday)
                    events.append(event.dto(day, calendar));
            }
        }
    }
    return events;
}

EventDTO DemoCalendarEvent::dto(const QDateTime &dayStart, const Calendar &calendar) const
{
    // An all-day template ignores its minutes; otherwise 570 and 15 give a start 9.5 hours after
    // dayStart and an end 15 minutes later.
    const QDateTime start = isAllDay ? dayStart : dayStart.addSecs(qint64(startMinutes) * 60);
    const QDateTime end = isAllDay ? calendar.endOfDay(dayStart) : start.addSecs(qint64(durationMinutes) * 60);
    return { CalendarOccurrence::externalID(baseID, start),
             calendarExternalID,
             title,
             start,
             end,
             isAllDay,
             location,
             notes,
             recurrenceText,
             dayStart };
}
