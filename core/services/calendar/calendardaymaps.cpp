#include "core/services/calendar/calendardaymaps.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/services/calendar/calendarscheduler.h"
#include "platform/calendar.h"

namespace {
constexpr int externalDaysBack = 40;
constexpr int externalDayCount = 200;
} // namespace

bool CalendarDayMaps::DayWindow::contains(const QDateTime &instant) const
{
    return (!from.isValid() || instant >= from) && (!until.isValid() || instant < until);
}

bool CalendarDayMaps::DayWindow::covers(const DayWindow &other) const
{
    return (!from.isValid() || (other.from.isValid() && other.from >= from))
        && (!until.isValid() || (other.until.isValid() && other.until <= until));
}

CalendarDayMaps::TasksByDay CalendarDayMaps::tasksByDay(const QList<TaskItem *> &allTasks, bool showTasks,
                                                        bool showCompleted, const DayWindow &window)
{
    TasksByDay byDay;
    if (!showTasks)
        return byDay;
    const Calendar calendar = Calendar::current();
    for (TaskItem *task : allTasks) {
        const std::optional<QDateTime> due = task->dueDate();
        if (!due || task->isInTrash() || task->parentTask() || (task->isCompleted() && !showCompleted)
            || !window.contains(*due))
            continue;
        byDay[calendar.startOfDay(*due)].append(task);
    }
    for (QList<TaskItem *> &day : byDay)
        day = CalendarScheduler::daySort(day);
    return byDay;
}

QSet<QDateTime> CalendarDayMaps::externalDaySet(const QDateTime &now)
{
    const Calendar calendar = Calendar::current();
    const QDate first = calendar.dateOf(now).addDays(-externalDaysBack);
    QSet<QDateTime> days;
    days.reserve(externalDayCount);
    for (int i = 0; i < externalDayCount; ++i) {
        if (const QDateTime day = calendar.startOfDay(first.addDays(i)); day.isValid())
            days.insert(day);
    }
    return days;
}

CalendarDayMaps::ExternalByDay CalendarDayMaps::externalByDay(const QList<ExternalEvent *> &allEvents,
                                                              bool showExternalEvents, const QSet<QDateTime> &days)
{
    const QList<ExternalEvent *> shown = CalendarExternal::visibleEvents(allEvents, showExternalEvents);
    if (shown.isEmpty())
        return {};
    return CalendarExternal::eventsByDay(shown, days);
}

QSet<QDate> CalendarDayMaps::busyDays(const TasksByDay &tasks, const ExternalByDay &events)
{
    const Calendar calendar = Calendar::current();
    QSet<QDate> days;
    days.reserve(tasks.size() + events.size());
    for (auto day = tasks.keyBegin(); day != tasks.keyEnd(); ++day)
        days.insert(calendar.dateOf(*day));
    for (auto day = events.keyBegin(); day != events.keyEnd(); ++day)
        days.insert(calendar.dateOf(*day));
    return days;
}

CalendarDayMaps::BusyByDay CalendarDayMaps::busyByDay(const QList<SharedBusyBlock *> &blocks, const DayWindow &window)
{
    const Calendar calendar = Calendar::current();
    BusyByDay byDay;
    for (SharedBusyBlock *block : blocks) {
        if (block->start().isValid() && window.contains(block->start()))
            byDay[calendar.startOfDay(block->start())].append(block);
    }
    return byDay;
}
