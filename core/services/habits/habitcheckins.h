#pragma once

#include "core/services/habits/habitdayadjust.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

class Habit;
class ModelContext;

// The one way a day's check-ins of a habit are changed from the Habits section: each edit is
// saved and then spread to the activity feed, the sync outbox and the widgets. Check-ins written
// here are the start of their day, appended; days are the current calendar's.
namespace HabitCheckIns {
// Applies a gesture to the day of the date. Future days are left alone; past days have no limit.
void adjust(Habit &habit, const QDateTime &day, HabitDayAdjust action, ModelContext &context);

void addCheckIn(Habit &habit, const QDateTime &day, ModelContext &context);
// Removes the entry of that day that stands last in the list; nothing when the day has none.
void removeOneCheckIn(Habit &habit, const QDateTime &day, ModelContext &context);
// Removes every entry of that day, keeping the others in order; records only when any went.
void clearDay(Habit &habit, const QDateTime &day, ModelContext &context);

// The habit activity step: an activity entry with the habit's name at this moment, the habit's
// sync change (and the entry's, for a shared habit) and a widget refresh. The values are passed
// in, so a deleted habit can still be reported.
void recordActivity(const QUuid &habitID, const QString &name, bool isShared, const QString &action,
                    const QString &detail, ModelContext &context);
} // namespace HabitCheckIns
