#pragma once

#include "core/services/habits/habitmetrics.h"
#include "core/services/widget/widgetsnapshot.h"

class Habit;

// Today's figures of a habit for the widgets: check-ins made and wanted, and the current streak
// in days, or in weeks for a habit with a weekly goal, by the rules of HabitMetrics.
namespace WidgetHabitFigures {
[[nodiscard]] WidgetSnapshot::Habit figures(const Habit &habit, const HabitMetrics::HabitDays &days);
} // namespace WidgetHabitFigures
