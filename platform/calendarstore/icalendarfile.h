#pragma once

#include "platform/calendarstore/calendarresult.h"
#include "platform/calendarstore/expansionbudget.h"
#include "platform/calendarstore/icalcomponentptr.h"
#include "platform/calendarstore/localcalendar.h"

#include <QByteArray>
#include <QList>

class Calendar;

// The parsed contents of one iCalendar file: its calendar properties, its events expanded into
// occurrences (RRULE, RDATE, EXDATE and RECURRENCE-ID overrides, zones through TZID), and the
// edit of one occurrence, written into the text as it was (ICalendarWriteBack), so every byte
// the edit does not change stays.
class ICalendarFile {
public:
    // Fails with a message naming the file when the data is no iCalendar data or an event lacks
    // its UID or start.
    [[nodiscard]] static CalendarResult<ICalendarFile> parse(const QByteArray &data, const QString &fileName);

    // X-WR-CALNAME, else NAME; empty when neither is there.
    [[nodiscard]] QString calendarName() const;
    // X-APPLE-CALENDAR-COLOR, else COLOR, as six upper-case hex digits; empty when neither reads.
    [[nodiscard]] QString calendarColor() const;

    // The occurrences that overlap [from, to], as far as the budget lets them be expanded.
    // Floating times and all-day dates are read in the calendar's zone; fallbackModified stands in
    // for an event without any change stamp.
    [[nodiscard]] QList<LocalOccurrence> occurrences(const QDateTime &from, const QDateTime &to,
                                                     const Calendar &calendar, const QString &calendarID,
                                                     const QDateTime &fallbackModified, ExpansionBudget &budget) const;
    [[nodiscard]] bool containsEvent(const QString &eventID) const;
    // Whether an event's title, place or notes is longer than its bound, so that its occurrences
    // show it cut.
    [[nodiscard]] bool hasTextsPastBounds() const;

    // Writes the title and times into the one occurrence the edit names: the event itself, its
    // existing override, or a new override for that occurrence only. Fails, changing nothing,
    // when the text can't be edited safely.
    [[nodiscard]] CalendarStatus editOccurrence(const LocalOccurrenceEdit &edit, const QDateTime &now,
                                                const Calendar &calendar);
    // The file's text, with the edits made so far.
    [[nodiscard]] QByteArray serialize() const;

private:
    ICalendarFile(IcalComponentPtr root, QByteArray text);

    IcalComponentPtr m_root;
    QByteArray m_text;
};

// A color text from a calendar ("#RRGGBB", "#RRGGBBAA" or a CSS name) as six upper-case hex
// digits; empty when it is none of these.
[[nodiscard]] QString calendarColorHex(const QString &text);
// A UID as an event id that never holds "::", and back.
[[nodiscard]] QString eventIDOfUid(const QByteArray &uid);
[[nodiscard]] QByteArray uidOfEventID(const QString &eventID);
