#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class ModelContext;
class TaskItem;
class ThemeManager;

// What every calendar mode shares about tasks: their order within a day, their colour, the days
// of a week and of a month grid, and the three ways a drop reschedules a task. Dates are read in
// Calendar::current(). The reschedules go the road of every task edit (TaskActions): they save,
// log the activity entry the due-date edit logs elsewhere, and with it queue the task for sync
// and refresh the widgets.
namespace CalendarScheduler {
// Open before completed, all-day before timed, timed by due time, then higher priority, then
// earlier creation; ties keep their given order.
[[nodiscard]] QList<TaskItem *> daySort(const QList<TaskItem *> &tasks);
// The list's colour; without a list the priority's, or the default blue for none.
[[nodiscard]] QColor color(const TaskItem &task, const ThemeManager &theme);
// The starts of the seven days of the week that holds the instant.
[[nodiscard]] QList<QDateTime> weekDays(const QDateTime &containing);
// The starts of the 42 days of the six-week grid of the instant's month.
[[nodiscard]] QList<QDateTime> monthGridDays(const QDateTime &containing);
// The task whose id the dropped text names (the first line of a drag of several); none for a
// text that is no UUID or names no task of the given ones.
[[nodiscard]] TaskItem *task(const QString &idText, const QList<TaskItem *> &tasks);

// Moves the task to the day, keeping the wall-clock time of a timed task; a task without a due
// time (or without a due date) becomes an all-day task on that day.
void reschedule(TaskItem &task, QDate toDay, ModelContext &context);
// Gives the task exactly this due date and time.
void reschedule(TaskItem &task, const QDateTime &toSlot, ModelContext &context);
// Makes the task an all-day task on the day.
void rescheduleAllDay(TaskItem &task, QDate on, ModelContext &context);

// The instant of a wall-clock hour and minute on a day, by the day's own clock: a time a
// clock change skips moves to the next existing one, a repeated time is its first occurrence.
[[nodiscard]] QDateTime place(QDate day, int hour, int minute);
} // namespace CalendarScheduler
