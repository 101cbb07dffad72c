/*
 * Reads the clock once and turns the current day, the seven after it and the bounds of the week
 * into epoch milliseconds, so that date rules become integer comparisons against one moment. A
 * window does not follow the clock; after midnight a new one is needed.
 */
#include "core/services/tasks/taskdaywindow.h"

#include "core/models/taskitem.h"
#include "platform/clock.h"

#include <algorithm>

TaskDayWindow::TaskDayWindow(const Calendar &calendar)
{
    const QDateTime now = Clock::now();
    m_now = now.toMSecsSinceEpoch();
    const QDate today = calendar.dateOf(now);
    // The calendar finds each start, since a day with a clock change is not 24 hours long.
    for (int day = 0; day < 8; ++day)
        m_days[day] = calendar.startOfDay(today.addDays(day)).toMSecsSinceEpoch();
    const QDate weekStart = calendar.startOfWeek(today);
    m_weekStart = calendar.startOfDay(weekStart).toMSecsSinceEpoch();
    m_nextWeekStart = calendar.startOfDay(weekStart.addDays(7)).toMSecsSinceEpoch();
}

std::array<qint64, 10> TaskDayWindow::dayBoundaries() const
{
    std::array<qint64, 10> boundaries;
    std::copy(std::begin(m_days), std::end(m_days), boundaries.begin());
    boundaries[8] = m_weekStart;
    boundaries[9] = m_nextWeekStart;
    return boundaries;
}

std::optional<qint64> TaskDayWindow::due(const TaskItem &task)
{
    const std::optional<QDateTime> date = task.dueDate();
    if (!date || !date->isValid())
        return std::nullopt;
    return date->toMSecsSinceEpoch();
}

bool TaskDayWindow::isOverdue(const TaskItem &task) const
{
    if (task.isCompleted() || task.isInTrash())
        return false;
    const auto dueAt = due(task);
    if (!dueAt)
        return false;
    // A timed task is overdue once its instant passes, an all-day task only when its day is over.
    return task.hasDueTime() ? *dueAt < m_now : *dueAt < startOfToday();
}
