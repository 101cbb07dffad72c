#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QVariant>

class ExternalEvent;
class SharedBusyBlock;
class TaskItem;

// What happens on each day, as every calendar mode reads it: maps from the start of a day in
// Calendar::current() to that day's tasks, imported events and partner busy blocks. A day with
// nothing on it has no key. The maps point at the live records and change none of them.
namespace CalendarDayMaps {
using TasksByDay = QMap<QDateTime, QList<TaskItem *>>;
using ExternalByDay = QMap<QDateTime, QList<ExternalEvent *>>;
using BusyByDay = QMap<QDateTime, QList<SharedBusyBlock *>>;

// The instants a view shows, from (inclusive) until (exclusive); a view passes the days it draws
// so that a large store is not walked day by day. The default window holds every instant.
struct DayWindow {
    QDateTime from;
    QDateTime until;
    [[nodiscard]] bool contains(const QDateTime &instant) const;
    // Whether every instant of the other window lies in this one.
    [[nodiscard]] bool covers(const DayWindow &other) const;
};

// Dated tasks that are not in the trash and not subtasks, under their due day in day order;
// completed ones only when they are shown. Empty while tasks are hidden.
[[nodiscard]] TasksByDay tasksByDay(const QList<TaskItem *> &allTasks, bool showTasks, bool showCompleted,
                                    const DayWindow &window = {});
// The starts of the 200 days from 40 days before now, over which imported events are mapped.
[[nodiscard]] QSet<QDateTime> externalDaySet(const QDateTime &now);
// The events the calendar shows, on the days of the set they fall on.
[[nodiscard]] ExternalByDay externalByDay(const QList<ExternalEvent *> &allEvents, bool showExternalEvents,
                                          const QSet<QDateTime> &days);
// The days on which at least one task or imported event falls: the year view's dots. Partner
// busy blocks make no day busy.
[[nodiscard]] QSet<QDate> busyDays(const TasksByDay &tasks, const ExternalByDay &events);
// Each block under the day it starts, in the given order, whatever the filters say.
[[nodiscard]] BusyByDay busyByDay(const QList<SharedBusyBlock *> &blocks, const DayWindow &window = {});

// Whether `offered` holds the very map a view already reads: a mode's view shown again is handed
// the maps it held while hidden, and reading every day of them again made the switch back to it
// take several frames. Maps built anew, even with the same days, are read.
template<typename Map> [[nodiscard]] bool isHeld(const Map &held, const QVariant &offered)
{
    return offered.metaType() == QMetaType::fromType<Map>() && held.isSharedWith(offered.value<Map>());
}
template<typename Map> [[nodiscard]] bool isHeld(const QVariant &held, const QVariant &offered)
{
    return held.metaType() == QMetaType::fromType<Map>() && isHeld(held.value<Map>(), offered);
}
} // namespace CalendarDayMaps
