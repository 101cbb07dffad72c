#pragma once

#include "widgetsnapshot.h"

#include <QDate>
#include <QDateTime>

class Calendar;
class Habit;

// Today's figures of a habit for the widgets: check-ins made and wanted, and the current streak
// in days, or in weeks for a habit with a weekly goal. Days come from the calendar; weeks start
// on the first-weekday preference (0 keeps the calendar's own).
namespace WidgetHabitFigures {
[[nodiscard]] WidgetSnapshot::Habit figures(const Habit &habit, const QDateTime &now, const Calendar &calendar,
                                            int firstWeekdaySetting);
// Whether the habit is due on the date's weekday (an empty schedule means every day).
[[nodiscard]] bool isScheduled(const Habit &habit, QDate date);
// Days in a row, counted back from yesterday, on which every scheduled day met the target; today
// adds one once it is met, and an unfinished today ends nothing.
[[nodiscard]] int dailyStreak(const Habit &habit, const QDateTime &now, const Calendar &calendar);
// Weeks in a row that reached the goal of complete days; the current week adds one once it has.
[[nodiscard]] int weeklyStreak(const Habit &habit, const QDateTime &now, const Calendar &calendar,
                               int firstWeekdaySetting);
} // namespace WidgetHabitFigures
