/*
 * Works out the check-in state of one day of a habit from its count and target; scheduled and the
 * texts keep their defaults.
 */
#include "app/habits/habitday.h"

#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"

HabitDay HabitDay::of(const Habit &habit, QDate date, int count, QDate today)
{
    const int target = HabitMetrics::effectiveTarget(habit);
    const bool complete = count >= target;
    HabitDay day;
    day.date = date;
    day.count = count;
    day.complete = complete;
    day.partial = count > 0 && count < habit.dailyTarget();
    // Capped at 1: 5 check-ins towards a target of 4 give 1.0, not 1.25.
    day.progress = std::min(1.0, double(count) / target);
    day.today = date == today;
    day.takesCheckIns = date <= today;
    day.canAdd = !complete;
    day.canRemove = count > 0;
    day.offersClear = count >= 1 && habit.dailyTarget() >= 2;
    return day;
}
