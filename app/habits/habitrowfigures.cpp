#include "app/habits/habitrowfigures.h"

#include "app/habits/habitday.h"
#include "app/habits/habittexts.h"
#include "app/qmlvaluelist.h"
#include "core/models/habit.h"
#include "core/services/habits/habitpagefigures.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

HabitRowFigures HabitRowFigures::of(const Habit &habit, const HabitMetrics::Moment &moment)
{
    const HabitPageFigures::Row row = HabitPageFigures::compute({ &habit }, moment).rows.first();
    // An archived habit's dots show its week but take no check-ins. A reader hears the hint on
    // the week's first day only: on every one it would be read seven times a row.
    const QString checkInHelp = habit.isArchived()
        ? QString()
        : QCoreApplication::translate("HabitDayDot", "Click to check in. Shift-click removes one check-in.");
    QList<HabitDay> days;
    for (const HabitPageFigures::Day &entry : row.week) {
        HabitDay day = HabitDay::of(habit, entry.date, entry.count, moment.today);
        day.scheduled = entry.isScheduled;
        day.symbol = HabitMetrics::weekdaySymbol(Calendar::weekday(entry.date));
        day.help = HabitTexts::dayHelp(habit, entry.date, entry.count, u"ddd, MMM d"_s);
        day.accessibilityLabel = HabitTexts::dayAccessibilityLabel(habit, entry.date, entry.count);
        day.accessibleDescription = days.isEmpty() ? checkInHelp : QString();
        days.append(day);
    }
    return {
        .streak = row.streak,
        .hasStreak = HabitMetrics::isActiveStreak(row.streak),
        .streakText = HabitTexts::streakLine(habit, row.streak),
        .streakAccessibilityLabel = HabitTexts::streakAccessibilityLabel(habit, row.streak),
        .weekProgress = HabitTexts::weekProgress(habit, row.completeDaysThisWeek),
        .days = qmlValueList(days),
    };
}
