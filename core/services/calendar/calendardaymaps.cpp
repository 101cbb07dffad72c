/*
 * Groups tasks, imported events and busy blocks by day, each day keyed by its start in the current
 * calendar. Tasks are filtered, sorted by time and cut into days in one walk, and each finished
 * day is ordered by CalendarScheduler::daySort. Imported events pass CalendarExternal's visibility
 * filter before it groups them. busyDays reads nothing but the keys of two finished maps. No state
 * is kept between calls, so a change of calendar or time zone needs the maps built again.
 */
#include "core/services/calendar/calendardaymaps.h"

#include "core/models/externalevent.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/services/calendar/calendarexternal.h"
#include "core/services/calendar/calendarscheduler.h"
#include "platform/calendar.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {
// The offsets run from -40 to 159 days, so today is the 41st of the 200.
constexpr int externalDaysBack = 40;
constexpr int externalDayCount = 200;
} // namespace

bool CalendarDayMaps::DayWindow::contains(const QDateTime &instant) const
{
    return (!from.isValid() || instant >= from) && (!until.isValid() || instant < until);
}

bool CalendarDayMaps::DayWindow::covers(const DayWindow &other) const
{
    // An open side here covers whatever the other window has there, but a bounded side can't cover
    // an open one: a window ending March 31 doesn't cover one without an end.
    return (!from.isValid() || (other.from.isValid() && other.from >= from))
        && (!until.isValid() || (other.until.isValid() && other.until <= until));
}

CalendarDayMaps::TasksByDay CalendarDayMaps::tasksByDay(const QList<TaskItem *> &allTasks, bool showTasks,
                                                        bool showCompleted, const DayWindow &window)
{
    TasksByDay byDay;
    if (!showTasks)
        return byDay;
    // Open sides become the extreme integers, so each task needs just two comparisons and no
    // validity test.
    const qint64 from = window.from.isValid() ? window.from.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    const qint64 until = window.until.isValid() ? window.until.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max();
    struct Shown {
        qint64 due;
        // Its place among all tasks, the order a day's equals keep.
        qsizetype order;
    };
    std::vector<Shown> shown;
    for (qsizetype i = 0; i < allTasks.size(); ++i) {
        const TaskItem *task = allTasks[i];
        const std::optional<QDateTime> due = task->dueDate();
        if (!due || task->isInTrash() || task->parentTask() || (task->isCompleted() && !showCompleted))
            continue;
        // The instant itself is tested, not its day: a window starting at noon would lose that
        // day's morning tasks, so whole days need bounds at day starts.
        if (const qint64 at = due->toMSecsSinceEpoch(); at >= from && at < until)
            shown.push_back({ at, i });
    }
    // In time order the tasks of one day follow each other, so the time zone is asked once a day
    // rather than once a task: a store of many thousands of dated tasks feels that on each edit.
    std::sort(shown.begin(), shown.end(), [](const Shown &a, const Shown &b) { return a.due < b.due; });
    const Calendar calendar = Calendar::current();
    QDateTime dayStart;
    // The lowest value makes the first task open a day; closeDay then finds nothing collected and
    // returns.
    qint64 nextDayStart = std::numeric_limits<qint64>::min();
    std::vector<qsizetype> day;
    const auto closeDay = [&] {
        if (day.empty())
            return;
        // The sort by time mixed up tasks with equal due times. Going back to the given order
        // first lets daySort, which is stable, keep it for ties.
        std::sort(day.begin(), day.end());
        QList<TaskItem *> tasks;
        tasks.reserve(qsizetype(day.size()));
        for (const qsizetype order : day)
            tasks.append(allTasks[order]);
        // Days close in rising order, so the new key belongs at the end and the hint spares a
        // search.
        byDay.insert(byDay.cend(), dayStart, CalendarScheduler::daySort(tasks));
        day.clear();
    };
    for (const Shown &task : shown) {
        if (task.due >= nextDayStart) {
            closeDay();
            const QDate date = calendar.dateOf(QDateTime::fromMSecsSinceEpoch(task.due, Qt::UTC));
            dayStart = calendar.startOfDay(date);
            // Taken from the next date, not by adding 24 hours, because a day with a clock change
            // can last 23 or 25.
            nextDayStart = calendar.startOfDay(date.addDays(1)).toMSecsSinceEpoch();
        }
        day.push_back(task.order);
    }
    // No later task follows to close the last day.
    closeDay();
    return byDay;
}

QSet<QDateTime> CalendarDayMaps::externalDaySet(const QDateTime &now)
{
    const Calendar calendar = Calendar::current();
    const QDate first = calendar.dateOf(now).addDays(-externalDaysBack);
    QSet<QDateTime> days;
    days.reserve(externalDayCount);
    for (int i = 0; i < externalDayCount; ++i) {
        // A date without a valid start is left out, so the set can hold fewer than 200 days.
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
    // An upper bound: a day found in both maps is counted twice here but stored once.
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
        // Only the start is tested, so a block that began before the window and runs into it is
        // left out.
        if (block->start().isValid() && window.contains(block->start()))
            byDay[calendar.startOfDay(block->start())].append(block);
    }
    return byDay;
}
