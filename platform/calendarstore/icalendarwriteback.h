#pragma once

#include "platform/calendarstore/calendarresult.h"
#include "platform/calendarstore/icalcomponentptr.h"
#include "platform/calendarstore/localcalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

class Calendar;

// Where the edit of one occurrence lands, as the parsed file shows it.
struct OccurrenceEditTarget {
    // The file's events with the occurrence's UID, in file order.
    QList<icalcomponent *> eventsOfUid;
    // Of those, the one the edit rewrites: the event itself, its override, or the series that
    // gets a new override.
    qsizetype index = 0;
    // That event's DTSTART as read, its zone resolved: edited times are written in its form.
    icaltimetype start = icaltime_null_time();
    // Set for a new override: the occurrence's start as the series gives it (its RECURRENCE-ID).
    std::optional<icaltimetype> newOverrideOf;
    // The occurrence as it reads now, so that times the edit keeps are left as written.
    QDateTime currentStart;
    QDateTime currentEnd;
};

// Writes the edit of one occurrence into the file's text as written, the way a careful calendar
// program does: every other component stays byte for byte; in the edited one only the title,
// start and end the edit changes are rewritten (the end as DTEND or DURATION, whichever it has)
// and LAST-MODIFIED and DTSTAMP are set; a new override is the series' text without its
// repetition, placed after the series' last component. New lines take the file's line break
// and are folded as writers fold them.
namespace ICalendarWriteBack {
[[nodiscard]] CalendarResult<QByteArray> editedText(const QByteArray &text, const OccurrenceEditTarget &target,
                                                    const LocalOccurrenceEdit &edit, const QDateTime &now,
                                                    const Calendar &calendar);
} // namespace ICalendarWriteBack
