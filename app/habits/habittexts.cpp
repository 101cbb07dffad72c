/*
 * Builds the translated phrases about a habit's days, streak and goals from the habit and numbers
 * the caller has already worked out. Nothing is stored between calls. The day texts switch between
 * a plain state and a count by the daily target, the streak texts treat anything below 1 as no
 * streak, and the goal texts depend on whether HabitMetrics::weeklyGoal gives a value. Dates pass
 * through formatDay, so they follow the current calendar's locale.
 */
#include "app/habits/habittexts.h"

#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "platform/calendar.h"
#include "platform/weekdaynames.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString HabitTexts::formatDay(QDate day, const QString &pattern)
{
    return Calendar::current().locale().toString(day, pattern);
}

QString HabitTexts::dayHelp(const Habit &habit, QDate day, int count, const QString &datePattern)
{
    const int target = HabitMetrics::effectiveTarget(habit);
    // The habit's own target picks the wording, the effective one decides whether the day is done.
    // The count isn't capped, so 4 check-ins against a target of 3 read "4 of 3".
    const QString state = habit.dailyTarget() < 2
        ? (count >= target ? QCoreApplication::translate("HabitTexts", "Done")
                           : QCoreApplication::translate("HabitTexts", "Not done"))
        : QCoreApplication::translate("HabitTexts", "%1 of %2").arg(count).arg(target);
    // The two-string arg() fills both places in one pass, so nothing in the date text can be taken
    // for a place marker.
    return QCoreApplication::translate("HabitTexts", "%1: %2").arg(formatDay(day, datePattern), state);
}

QString HabitTexts::dayAccessibilityLabel(const Habit &habit, QDate day, int count)
{
    const int target = HabitMetrics::effectiveTarget(habit);
    const QString state = habit.dailyTarget() < 2
        ? (count >= target ? QCoreApplication::translate("HabitTexts", "checked in")
                           : QCoreApplication::translate("HabitTexts", "not checked in"))
        : QCoreApplication::translate("HabitTexts", "%1 of %2 check-ins").arg(count).arg(target);
    return QCoreApplication::translate("HabitTexts", "%1, %2").arg(formatDay(day, u"dddd, MMM d"_s), state);
}

QString HabitTexts::streakLine(const Habit &habit, int streak)
{
    if (streak < 1)
        return QCoreApplication::translate("HabitTexts", "No streak");
    return QCoreApplication::translate("HabitTexts", "%1 %2").arg(streak).arg(HabitMetrics::streakUnit(habit, streak));
}

QString HabitTexts::streakAccessibilityLabel(const Habit &habit, int streak)
{
    if (streak < 1)
        return QCoreApplication::translate("HabitTexts", "No active streak");
    return QCoreApplication::translate("HabitTexts", "Streak: %1").arg(streakLine(habit, streak));
}

QString HabitTexts::weekProgress(const Habit &habit, int completeDaysThisWeek)
{
    const std::optional<int> goal = HabitMetrics::weeklyGoal(habit);
    if (!goal)
        return {};
    // Extra days are capped at the goal: 5 complete days with a goal of 3 read "3/3".
    return QCoreApplication::translate("HabitTexts", "%1/%2 this wk")
        .arg(std::min(*goal, completeDaysThisWeek))
        .arg(*goal);
}

QString HabitTexts::streakSentence(const Habit &habit, int streak)
{
    if (streak < 1)
        return QCoreApplication::translate("HabitTexts", "No active streak");
    // A habit with a weekly goal has its streak worded in weeks, others in days; passing the
    // streak as the count lets the translation pick the plural form.
    return HabitMetrics::weeklyGoal(habit)
        ? QCoreApplication::translate("HabitTexts", "%n-week streak", nullptr, streak)
        : QCoreApplication::translate("HabitTexts", "%n-day streak", nullptr, streak);
}

QString HabitTexts::goalText(const Habit &habit, qint64 firstWeekdaySetting)
{
    QStringList parts;
    // An empty list means every day, not none.
    const QList<int> scheduled = habit.scheduledWeekdays();
    if (scheduled.isEmpty()) {
        parts.append(QCoreApplication::translate("HabitTexts", "Every day"));
    } else {
        const Calendar calendar = Calendar::current();
        QStringList names;
        // Walking the ordered week and picking out the scheduled days makes the stored order
        // irrelevant: Friday and Monday come out as "Mon, Fri" when weeks start on Monday.
        for (int weekday : HabitMetrics::orderedWeekdays(firstWeekdaySetting)) {
            if (scheduled.contains(weekday))
                names.append(WeekdayNames::name(calendar, weekday, QLocale::ShortFormat));
        }
        parts.append(QCoreApplication::translate("HabitTexts", "Repeats %1").arg(names.join(u", "_s)));
    }
    // A target of 1 adds no part, so a plain daily habit reads just "Every day".
    if (habit.dailyTarget() > 1)
        parts.append(QCoreApplication::translate("HabitTexts", "%1× per day").arg(habit.dailyTarget()));
    if (const std::optional<int> goal = HabitMetrics::weeklyGoal(habit))
        parts.append(QCoreApplication::translate("HabitTexts", "goal %n day(s)/week", nullptr, *goal));
    return parts.join(u" \u00B7 "_s);
}

QString HabitTexts::trendRule(const Habit &habit)
{
    const std::optional<int> goal = HabitMetrics::weeklyGoal(habit);
    if (!goal)
        return QCoreApplication::translate("HabitTexts", "Goal: every scheduled day");
    return QCoreApplication::translate("HabitTexts", "Goal: %n day(s)/week", nullptr, *goal);
}
