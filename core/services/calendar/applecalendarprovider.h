#pragma once

#include "core/services/calendar/calendarproviding.h"
#include "platform/calendarstore/localcalendar.h"
#include "platform/calendarstore/localcalendarstore.h"

#include <QMutex>

// The calendars on this computer (the accounts whose provider is "apple"): the iCalendar folders
// and files the user chose. It has access while at least one chosen source exists and is
// readable; until then it serves one sample calendar, so the account still shows something.
class AppleCalendarProvider : public WritableCalendarProviding {
public:
    AppleCalendarProvider() = default;

    [[nodiscard]] QStringList sources() const;
    void setSources(const QStringList &sources);

    [[nodiscard]] bool hasAccess() const override;
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] QStringList sampleCalendarIDs() const override;
    [[nodiscard]] CalendarResult<QList<CalendarDTO>> fetchCalendars() override;
    [[nodiscard]] CalendarResult<FetchedEvents> fetchEvents(const QStringList &calendarExternalIDs,
                                                            const DateInterval &window) override;
    [[nodiscard]] CalendarStatus push(const EventDTO &event) override;

    [[nodiscard]] static QList<CalendarDTO> demoCalendars();
    [[nodiscard]] static QList<EventDTO> demoEvents(const DateInterval &window);
    // "Repeats weekly", "Repeats every 2 weeks" and the like; empty for a single event.
    [[nodiscard]] static QString recurrenceText(LocalRepeat repeat, int interval);
    [[nodiscard]] static EventDTO dtoOf(const LocalOccurrence &occurrence);

private:
    mutable QMutex m_mutex;
    QStringList m_sources;
    LocalCalendarStore m_store;
};
