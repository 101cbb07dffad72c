#include "core/services/tasks/taskdaywindow.h"

#include "core/models/taskitem.h"
#include "platform/clock.h"

TaskDayWindow::TaskDayWindow(const Calendar &calendar)
{
    const QDateTime now = Clock::now();
    m_now = now.toMSecsSinceEpoch();
    const QDate today = calendar.dateOf(now);
    for (int day = 0; day < 8; ++day)
        m_days[day] = calendar.startOfDay(today.addDays(day)).toMSecsSinceEpoch();
    const QDate weekStart = calendar.startOfWeek(today);
    m_weekStart = calendar.startOfDay(weekStart).toMSecsSinceEpoch();
    m_nextWeekStart = calendar.startOfDay(weekStart.addDays(7)).toMSecsSinceEpoch();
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
    return task.hasDueTime() ? *dueAt < m_now : *dueAt < startOfToday();
}
