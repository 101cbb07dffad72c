/*
 * Builds the rows and totals of the Habits page in one walk over the habits, with a single
 * HabitDays per habit supplying its streak, week strip and share of the totals.
 */
#include "core/services/habits/habitpagefigures.h"

#include "core/models/habit.h"

HabitPageFigures HabitPageFigures::compute(const QList<const Habit *> &habits, const HabitMetrics::Moment &moment)
{
    HabitPageFigures figures;
    figures.rows.reserve(habits.size());
    for (const Habit *habit : habits) {
        const HabitMetrics::HabitDays days(*habit, moment);
        Row row { habit, days.currentStreak(), {}, days.weeklyGoal(), days.completeDaysThisWeek(), {} };
        row.streakUnit = HabitMetrics::streakUnit(*habit, row.streak);
        // Offsets -6 to 0 put today last.
        for (int offset = -6; offset <= 0; ++offset) {
            const QDate date = moment.today.addDays(offset);
            row.week.append({ date, days.counts().count(date), days.isScheduled(date) });
        }
        // Archived habits still get a row but stay out of today's progress and the champion.
        if (!habit->isArchived()) {
            HabitMetrics::addToProgress(figures.today, days);
            HabitMetrics::challenge(figures.champion, habit, row.streak);
        }
        figures.rows.append(row);
    }
    return figures;
}
