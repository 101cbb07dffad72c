/*
 * Fills the habit editor's draft from defaults or from a habit, bringing the habit's values into
 * the ranges the editor works with, and helps edit weekdays and reminders.
 */
#include "core/services/habits/habitdraft.h"

#include "core/models/habit.h"
#include "core/support/sorteddistinct.h"

#include <algorithm>

HabitDraft HabitDraft::forNewHabit(bool shareHabits)
{
    HabitDraft draft;
    draft.isShared = shareHabits;
    return draft;
}

HabitDraft HabitDraft::of(const Habit &habit)
{
    HabitDraft draft;
    draft.name = habit.name();
    draft.icon = habit.icon();
    draft.colorHex = habit.colorHex();
    draft.weekdays = sortedDistinct(habit.scheduledWeekdays());
    // A stored target of 0 becomes 1, and a missing weekly goal becomes 0.
    draft.dailyTarget = std::max(habit.dailyTarget(), 1);
    draft.weeklyGoal = habit.weeklyGoalDays().value_or(0);
    draft.reminderMinutes = habit.reminderMinutes();
    std::sort(draft.reminderMinutes.begin(), draft.reminderMinutes.end());
    draft.isShared = habit.isShared();
    return draft;
}

void HabitDraft::toggleWeekday(int weekday)
{
    if (!weekdays.removeOne(weekday))
        weekdays.append(weekday);
}

int HabitDraft::nextReminderMinutes() const
{
    if (reminderMinutes.isEmpty())
        return 9 * 60;
    // A latest reminder at 22:50 (1370) would give 1430, so the cap returns 1425, which is 23:45.
    return std::min(*std::max_element(reminderMinutes.cbegin(), reminderMinutes.cend()) + 60, 23 * 60 + 45);
}
