/*
 * Joins a habit's own fields with the count, target and streak that days holds for it.
 */
#include "core/services/widget/widgethabitfigures.h"

#include "core/models/habit.h"

WidgetSnapshot::Habit WidgetHabitFigures::figures(const Habit &habit, const HabitMetrics::HabitDays &days)
{
    return {
        habit.id(),    habit.name(),        habit.icon(), habit.colorHex(), days.counts().count(days.moment().today),
        days.target(), days.currentStreak()
    };
}
