#pragma once

#include "core/services/calendar/calendartransfer.h"
#include "platform/calendarstore/calendarresult.h"

#include <QList>
#include <QStringList>

// A source of outside calendars. Its calls may run on a worker thread, never touch the store,
// and hand back plain values only.
class CalendarProviding {
public:
    virtual ~CalendarProviding() = default;

    // "live" while it serves the user's real calendars, "demo" while it serves samples.
    [[nodiscard]] virtual QString mode() const = 0;
    // The calendars it serves only as samples, which give way once it turns live.
    [[nodiscard]] virtual QStringList sampleCalendarIDs() const { return {}; }
    [[nodiscard]] virtual CalendarResult<QList<CalendarDTO>> fetchCalendars() = 0;
    // The events of exactly these calendars inside the window, one per occurrence, and the files
    // of them it could not read; a fetch fails only when it could read nothing at all.
    [[nodiscard]] virtual CalendarResult<FetchedEvents> fetchEvents(const QStringList &calendarExternalIDs,
                                                                    const DateInterval &window) = 0;
};

// A provider that can also write the edit of one occurrence back to its source.
class WritableCalendarProviding : public CalendarProviding {
public:
    // Whether the user let it read and write their calendars.
    [[nodiscard]] virtual bool hasAccess() const = 0;
    // Writes title, start and end into the one occurrence the event's id names; fails when
    // nothing could be written.
    [[nodiscard]] virtual CalendarStatus push(const EventDTO &event) = 0;
};
