#pragma once

#include "platform/calendarstore/localcalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <libical/ical.h>
#include <map>
#include <optional>

class Calendar;

// Reading the times of iCalendar events and expanding them into occurrences: RRULE, RDATE,
// EXDATE and RECURRENCE-ID overrides, with zones through TZID.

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

// Occurrence starts of a series by their instant in seconds, in the series' own notation.
using Starts = std::map<qint64, icaltimetype>;
[[nodiscard]] Starts startsOf(icalcomponent *master, const icaltimetype &start, const QDateTime &until,
                              const Calendar &calendar);
// The occurrence an override replaces, in seconds since 1970; none without a RECURRENCE-ID.
[[nodiscard]] std::optional<qint64> recurrenceIdOf(icalcomponent *event, const Calendar &calendar);

// The occurrences of these events that overlap [from, to]; fallbackModified stands in for an
// event without any change stamp.
[[nodiscard]] QList<LocalOccurrence> expandOccurrences(const QList<icalcomponent *> &events, const QDateTime &from,
                                                       const QDateTime &to, const Calendar &calendar,
                                                       const QString &calendarID, const QDateTime &fallbackModified);
