#pragma once

#include "core/services/calendar/calendarproviding.h"

#include <QSemaphore>
#include <atomic>

// The calendars on this computer as a test wants them: what it serves, whether access was
// granted, and a switch to make the next call fail. Records what it was asked.
class FakeSystemCalendar : public WritableCalendarProviding {
public:
    QList<CalendarDTO> calendars;
    QList<EventDTO> events;
    // Files of its calendars it could not read; a fetch names those of the calendars asked for.
    QList<UnreadFileDTO> unreadFiles;
    QList<CutFileDTO> cutFiles;
    QStringList samples;
    bool access = true;
    std::optional<QString> failCalendars;
    std::optional<QString> failEvents;
    std::optional<QString> failPush;
    // While set, a calendar fetch waits on the worker thread until the test releases it.
    QSemaphore *gate = nullptr;

    // The calendar fetches that run now, on whatever thread.
    std::atomic<int> calendarFetchesRunning = 0;
    int calendarFetches = 0;
    QList<QStringList> eventFetches;
    QList<EventDTO> pushed;

    [[nodiscard]] bool hasAccess() const override { return access; }
    [[nodiscard]] QString mode() const override;
    [[nodiscard]] QStringList sampleCalendarIDs() const override { return samples; }
    [[nodiscard]] CalendarResult<QList<CalendarDTO>> fetchCalendars() override;
    [[nodiscard]] CalendarResult<FetchedEvents> fetchEvents(const QStringList &calendarExternalIDs,
                                                            const DateInterval &window) override;
    [[nodiscard]] CalendarStatus push(const EventDTO &event) override;
};
