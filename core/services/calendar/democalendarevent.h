#pragma once

#include "core/services/calendar/calendartransfer.h"

#include <QList>
#include <optional>

class Calendar;

// One template of a sample event, placed relative to the current week: a one-off some days after
// the week's start, or a weekly event on one weekday (1 = Sunday ... 7 = Saturday).
struct DemoCalendarEvent {
    QString baseID;
    QString calendarExternalID;
    QString title;
    std::optional<int> weekday;
    int startMinutes = 0;
    int durationMinutes = 0;
    bool isAllDay = false;
    QString location;
    QString notes;
    QString recurrenceText;
    std::optional<int> oneOffOffsetDays;

    // The events of the templates inside the window, templates in order and each weekly one's
    // occurrences by date. Reads the current clock and calendar.
    [[nodiscard]] static QList<EventDTO> expand(const QList<DemoCalendarEvent> &templates, const DateInterval &window);
    // The event of this template on the day that starts at dayStart.
    [[nodiscard]] EventDTO dto(const QDateTime &dayStart, const Calendar &calendar) const;
};
