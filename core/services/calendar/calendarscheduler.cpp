/*
 * Orders a day's tasks, colours them, lists the days of week and month views, and moves a dropped
 * task to a new due date. Each reschedule ends in TaskActions::setDue, whose flag says whether the
 * task has a time of day. Days are stepped by calendar date rather than by hours, so clock changes
 * don't shift them. Invalid dates give an empty list or leave the task as it was.
 */
#include "core/services/calendar/calendarscheduler.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/tasks/taskactions.h"
#include "core/support/colorhex.h"
#include "core/support/theme/thememanager.h"
#include "platform/calendar.h"
#include "platform/uuidtext.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int daysPerWeek = 7;
constexpr int monthGridLength = 42;

// Each key decides only when the two tasks differ in it, otherwise the next one is asked.
// Completion comes first, so an open task at 15:00 goes before a completed all-day one.
bool goesBeforeInDay(const TaskItem *a, const TaskItem *b)
{
    if (a->isCompleted() != b->isCompleted())
        return !a->isCompleted();
    if (a->hasDueTime() != b->hasDueTime())
        return !a->hasDueTime();
    if (a->hasDueTime() && a->dueDate() && b->dueDate() && *a->dueDate() != *b->dueDate())
        return *a->dueDate() < *b->dueDate();
    if (a->priority() != b->priority())
        return a->priority() > b->priority();
    return a->createdAt() < b->createdAt();
}

QList<QDateTime> daysFrom(const QDateTime &first, int count)
{
    const Calendar calendar = Calendar::current();
    const QDate firstDate = calendar.dateOf(first);
    QList<QDateTime> days;
    days.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDateTime day = calendar.startOfDay(firstDate.addDays(i));
        // The first instant fills in for a day without a valid start, so the list keeps its length
        // and an index still tells the row and column of a grid.
        days.append(day.isValid() ? day : first);
    }
    return days;
}
} // namespace

QList<TaskItem *> CalendarScheduler::daySort(const QList<TaskItem *> &tasks)
{
    // Sorts a copy, so the caller's list keeps its order.
    QList<TaskItem *> sorted = tasks;
    std::stable_sort(sorted.begin(), sorted.end(), goesBeforeInDay);
    return sorted;
}

QColor CalendarScheduler::color(const TaskItem &task, const ThemeManager &theme)
{
    if (const TaskList *list = task.list())
        return ColorHex::color(list->colorHex());
    if (task.priority() <= 0)
        return ColorHex::color(u"4772FA"_s);
    return theme.priorityColor(task.priority());
}

QList<QDateTime> CalendarScheduler::weekDays(const QDateTime &containing)
{
    if (!containing.isValid())
        return {};
    return daysFrom(Calendar::current().startOfWeek(containing), daysPerWeek);
}

QList<QDateTime> CalendarScheduler::monthGridDays(const QDateTime &containing)
{
    if (!containing.isValid())
        return {};
    const Calendar calendar = Calendar::current();
    // The grid starts with the week that holds the 1st. If three days of that week come before it,
    // 39 cells are left from the 1st on, and a month of 31 days is followed by 8 days of the next.
    // Even with six days before it, 37 cells are enough for the longest month.
    return daysFrom(calendar.startOfWeek(calendar.startOfMonth(containing)), monthGridLength);
}

// The text is trimmed twice: the outer trim drops blank lines ahead of the first id, the inner one
// what is left around that line, such as a carriage return.
TaskItem *CalendarScheduler::task(const QString &idText, const QList<TaskItem *> &tasks)
{
    // A drag of several tasks carries one id per line; the first one is moved.
    const std::optional<QUuid> id = UuidText::parse(QStringView(idText).trimmed().split(u'\n').first().trimmed());
    if (!id)
        return nullptr;
    const auto found = std::find_if(tasks.begin(), tasks.end(), [&id](const TaskItem *t) { return t->id() == *id; });
    return found == tasks.end() ? nullptr : *found;
}

void CalendarScheduler::reschedule(TaskItem &task, QDate toDay, ModelContext &context)
{
    if (!toDay.isValid())
        return;
    if (!task.hasDueTime() || !task.dueDate()) {
        rescheduleAllDay(task, toDay, context);
        return;
    }
    // Only the hour and minute are carried over, as wall-clock time: a task at 14:30 stays at
    // 14:30 across a clock change, and its seconds become zero.
    const QTime time = Calendar::current().timeOf(*task.dueDate());
    TaskActions::setDue(task, place(toDay, time.hour(), time.minute()), true, context);
}

void CalendarScheduler::reschedule(TaskItem &task, const QDateTime &toSlot, ModelContext &context)
{
    if (toSlot.isValid())
        TaskActions::setDue(task, toSlot, true, context);
}

void CalendarScheduler::rescheduleAllDay(TaskItem &task, QDate on, ModelContext &context)
{
    if (on.isValid())
        TaskActions::setDue(task, Calendar::current().startOfDay(on), false, context);
}

QDateTime CalendarScheduler::place(QDate day, int hour, int minute)
{
    const Calendar calendar = Calendar::current();
    const QDateTime placed = calendar.instant(day, QTime(hour, minute));
    // The start of the day stands in when the calendar gives no valid instant, so a drop still
    // lands on the day it was aimed at.
    return placed.isValid() ? placed : calendar.startOfDay(day);
}
