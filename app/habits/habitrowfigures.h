#pragma once

#include "core/services/habits/habitmetrics.h"

#include <QVariantMap>

class Habit;

// One habit's row of the Habits page as QML reads it: the streak line and the seven dots of
// its week strip, each with its state, texts and which menu items it offers.
namespace HabitRowFigures {
[[nodiscard]] QVariantMap of(const Habit &habit, const HabitMetrics::Moment &moment);
} // namespace HabitRowFigures
