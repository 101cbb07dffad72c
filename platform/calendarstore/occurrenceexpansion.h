#pragma once

#include "platform/calendarstore/expansionbudget.h"
#include "platform/calendarstore/localcalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <libical/ical.h>
#include <optional>

class Calendar;

// Reading the times of iCalendar events and expanding them into occurrences: RRULE, RDATE,
// EXDATE and RECURRENCE-ID overrides, with zones through TZID.

// The first property with this name (X- and newer properties included), or none.
[[nodiscard]] icalproperty *propertyNamed(icalcomponent *component, const char *name);
// A date or date-time property of an event, with the zone its TZID names; none when missing or
// unreadable.
[[nodiscard]] std::optional<icaltimetype> timeProperty(icalcomponent *event, icalproperty_kind kind);
// Floating times and all-day dates are read in the calendar's zone.
[[nodiscard]] QDateTime instantOf(const icaltimetype &time, const Calendar &calendar);
// The instant written the way `like` is written: a date, UTC, the same zone, or floating.
[[nodiscard]] icaltimetype timeLike(const QDateTime &instant, const icaltimetype &like, const Calendar &calendar);

// The events of one UID: the series (or single event) and its overrides.
struct Series {
    icalcomponent *master = nullptr;
    QList<icalcomponent *> overrides;
};
[[nodiscard]] QList<std::pair<QByteArray, Series>> seriesOf(const QList<icalcomponent *> &events);

// The start the series gives the occurrence at this instant, in the series' own notation (its
// RECURRENCE-ID); none when the series has no occurrence there.
[[nodiscard]] std::optional<icaltimetype> seriesStartAt(icalcomponent *master, const QDateTime &occurrence,
                                                        const Calendar &calendar);
// The occurrence of the series (of which master is the event with the rule, if any) that an
// override replaces, in seconds since 1970; none without a RECURRENCE-ID.
[[nodiscard]] std::optional<qint64> recurrenceIdOf(icalcomponent *event, icalcomponent *master,
                                                   const Calendar &calendar);

// Where one occurrence lies, as the views show it.
struct OccurrenceSpan {
    QDateTime start;
    QDateTime end;
};
// The occurrence of event that starts at `start`, as long as the event lasts; an override
// without a length of its own lasts as long as its series' master.
[[nodiscard]] OccurrenceSpan occurrenceSpan(icalcomponent *event, icalcomponent *master, const icaltimetype &start,
                                            const Calendar &calendar);

// The occurrences of these events that overlap [from, to], as far as the budget lets them be
// expanded; fallbackModified stands in for an event without any change stamp.
[[nodiscard]] QList<LocalOccurrence> expandOccurrences(const QList<icalcomponent *> &events, const QDateTime &from,
                                                       const QDateTime &to, const Calendar &calendar,
                                                       const QString &calendarID, const QDateTime &fallbackModified,
                                                       ExpansionBudget &budget);
