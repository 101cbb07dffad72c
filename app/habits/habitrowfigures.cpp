#include "app/habits/habitrowfigures.h"

#include "app/habits/habittexts.h"
#include "core/models/habit.h"
#include "core/services/habits/habitpagefigures.h"

using namespace Qt::StringLiterals;

QVariantMap HabitRowFigures::of(const Habit &habit, const HabitMetrics::Moment &moment)
{
    const HabitPageFigures::Row row = HabitPageFigures::compute({ &habit }, moment).rows.first();
    const int target = HabitMetrics::effectiveTarget(habit);
    QVariantList days;
    for (const HabitPageFigures::Day &day : row.week) {
        const bool complete = day.count >= target;
        days.append(QVariantMap {
            { u"date"_s, day.date },
            { u"count"_s, day.count },
            { u"complete"_s, complete },
            { u"partial"_s, habit.dailyTarget() >= 1 && day.count > 0 && day.count < habit.dailyTarget() },
            { u"progress"_s, std::min(1.0, double(day.count) / target) },
            { u"scheduled"_s, day.isScheduled },
            { u"today"_s, day.date == moment.today },
            { u"symbol"_s, HabitMetrics::weekdaySymbol(Calendar::weekday(day.date)) },
            { u"help"_s, HabitTexts::dayHelp(habit, day.date, day.count, u"ddd, MMM d"_s) },
            { u"accessibilityLabel"_s, HabitTexts::dayAccessibilityLabel(habit, day.date, day.count) },
            { u"canAdd"_s, !complete },
            { u"canRemove"_s, day.count > 0 },
            { u"offersClear"_s, day.count >= 1 && habit.dailyTarget() >= 2 },
        });
    }
    return {
        { u"streak"_s, row.streak },
        { u"hasStreak"_s, HabitMetrics::isActiveStreak(row.streak) },
        { u"streakText"_s, HabitTexts::streakLine(habit, row.streak) },
        { u"streakAccessibilityLabel"_s, HabitTexts::streakAccessibilityLabel(habit, row.streak) },
        { u"weekProgress"_s, HabitTexts::weekProgress(habit, row.completeDaysThisWeek) },
        { u"days"_s, days },
    };
}
