#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

class ExternalEvent;

// Which imported events the calendar shows, on which days, and the texts and colour every view
// of an imported event uses. Pure reads of the records, in the current calendar.
namespace CalendarExternal {
// The events the calendar may show, in their order: none while imported events are switched
// off; otherwise those of a visible, imported calendar of an enabled account.
[[nodiscard]] QList<ExternalEvent *> visibleEvents(const QList<ExternalEvent *> &events, bool showExternalEvents);
// The events of each of these days (start-of-day instants): a timed event on the day it starts,
// an all-day one on each day it covers, for at most 60 days. All-day events first, then by start.
[[nodiscard]] QMap<QDateTime, QList<ExternalEvent *>> eventsByDay(const QList<ExternalEvent *> &events,
                                                                  const QSet<QDateTime> &days);

// The calendar's colour, or the default blue without a calendar.
[[nodiscard]] QColor displayColor(const ExternalEvent &event);
// "apple", "google" or "work"; empty without a calendar or account.
[[nodiscard]] QString providerKey(const ExternalEvent &event);
// The calendar's name, or "Calendar".
[[nodiscard]] QString calendarName(const ExternalEvent &event);
// "All-day", the start time, or "start – end" when it ends after it starts.
[[nodiscard]] QString timeRangeText(const ExternalEvent &event);
} // namespace CalendarExternal
