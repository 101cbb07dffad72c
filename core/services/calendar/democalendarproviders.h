#pragma once

#include "core/services/calendar/calendarproviding.h"
#include "core/services/calendar/democalendarevent.h"

// A provider that serves constant sample calendars and events made from templates.
class DemoCalendarProvider : public CalendarProviding {
public:
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] CalendarResult<QList<CalendarDTO>> fetchCalendars() override;
    [[nodiscard]] CalendarResult<FetchedEvents> fetchEvents(const QStringList &calendarExternalIDs,
                                                            const DateInterval &window) override;

protected:
    DemoCalendarProvider(const QList<CalendarDTO> &calendars, const QList<DemoCalendarEvent> &templates);

private:
    const QList<CalendarDTO> &m_calendars;
    const QList<DemoCalendarEvent> &m_templates;
};

// Samples of a work and a family calendar.
class GoogleCalendarProvider : public DemoCalendarProvider {
public:
    GoogleCalendarProvider();
    [[nodiscard]] static const QList<CalendarDTO> &calendars();
    [[nodiscard]] static const QList<DemoCalendarEvent> &templates();
};

// Samples of a content-planning calendar.
class WorkCalendarProvider : public DemoCalendarProvider {
public:
    WorkCalendarProvider();
    [[nodiscard]] static const QList<CalendarDTO> &calendars();
    [[nodiscard]] static const QList<DemoCalendarEvent> &templates();
};

// Keeps the events of these calendars, in their order.
[[nodiscard]] QList<EventDTO> eventsOfCalendars(const QList<EventDTO> &events, const QStringList &calendarExternalIDs);
