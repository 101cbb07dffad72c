#pragma once

#include "platform/calendar.h"

#include <QDateTime>
#include <array>

class TaskItem;

// The day boundaries that the task date rules compare with, taken once per query. Comparing a
// due instant with the start of a day is the same as comparing its start of day, but needs no
// time-zone conversion per task, which is what keeps views of 100,000 tasks fast.
class TaskDayWindow {
public:
    explicit TaskDayWindow(const Calendar &calendar = Calendar::current());

    [[nodiscard]] qint64 now() const { return m_now; }
    [[nodiscard]] qint64 startOfToday() const { return m_days[0]; }
    // The start of the day that many days after today.
    [[nodiscard]] qint64 startOfDay(int daysAfterToday) const { return m_days[daysAfterToday]; }
    [[nodiscard]] qint64 startOfWeek() const { return m_weekStart; }
    [[nodiscard]] qint64 startOfNextWeek() const { return m_nextWeekStart; }
    // Every start of a day the date rules compare a due date with, now aside: where a task stands
    // under them can change from one window to another only if one of these passed its due date.
    [[nodiscard]] std::array<qint64, 10> dayBoundaries() const;

    // Milliseconds since 1970 of the task's due date; none without one.
    [[nodiscard]] static std::optional<qint64> due(const TaskItem &task);
    // Due today or on an earlier day.
    [[nodiscard]] bool isDueByToday(qint64 due) const { return due < m_days[1]; }
    // Due from today up to, not including, the seventh day after today.
    [[nodiscard]] bool isDueInNext7Days(qint64 due) const { return due >= m_days[0] && due < m_days[7]; }
    // TaskItem::isOverdue without a zone conversion.
    [[nodiscard]] bool isOverdue(const TaskItem &task) const;

private:
    qint64 m_now;
    qint64 m_days[8];
    qint64 m_weekStart;
    qint64 m_nextWeekStart;
};
