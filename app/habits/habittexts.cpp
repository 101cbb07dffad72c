#include "habittexts.h"

#include "calendar.h"
#include "habit.h"
#include "habitmetrics.h"

using namespace Qt::StringLiterals;

QString HabitTexts::formatDay(QDate day, const QString &pattern)
{
    return Calendar::current().locale().toString(day, pattern);
}

QString HabitTexts::dayHelp(const Habit &habit, QDate day, int count, const QString &datePattern)
{
    const int target = HabitMetrics::effectiveTarget(habit);
    const QString state =
        habit.dailyTarget() < 2 ? (count >= target ? u"Done"_s : u"Not done"_s) : u"%1 of %2"_s.arg(count).arg(target);
    return formatDay(day, datePattern) + u": "_s + state;
}

QString HabitTexts::dayAccessibilityLabel(const Habit &habit, QDate day, int count)
{
    const int target = HabitMetrics::effectiveTarget(habit);
    const QString state = habit.dailyTarget() < 2 ? (count >= target ? u"checked in"_s : u"not checked in"_s)
                                                  : u"%1 of %2 check-ins"_s.arg(count).arg(target);
    return formatDay(day, u"dddd, MMM d"_s) + u", "_s + state;
}

QString HabitTexts::streakLine(const Habit &habit, int streak)
{
    if (streak < 1)
        return u"No streak"_s;
    return u"%1 %2"_s.arg(streak).arg(HabitMetrics::streakUnit(habit, streak));
}

QString HabitTexts::streakAccessibilityLabel(const Habit &habit, int streak)
{
    if (streak < 1)
        return u"No active streak"_s;
    return u"Streak: "_s + streakLine(habit, streak);
}

QString HabitTexts::weekProgress(const Habit &habit, int completeDaysThisWeek)
{
    const std::optional<int> goal = HabitMetrics::weeklyGoal(habit);
    if (!goal)
        return {};
    return u"%1/%2 this wk"_s.arg(std::min(*goal, completeDaysThisWeek)).arg(*goal);
}

QString HabitTexts::streakSentence(const Habit &habit, int streak)
{
    if (streak < 1)
        return u"No active streak"_s;
    return QString::number(streak) + (HabitMetrics::weeklyGoal(habit) ? u"-week streak"_s : u"-day streak"_s);
}

QString HabitTexts::goalText(const Habit &habit)
{
    QStringList parts;
    const QList<int> scheduled = habit.scheduledWeekdays();
    if (scheduled.isEmpty()) {
        parts.append(u"Every day"_s);
    } else {
        const QLocale locale = Calendar::current().locale();
        QStringList names;
        for (int weekday : HabitMetrics::orderedWeekdays()) {
            if (scheduled.contains(weekday))
                names.append(locale.dayName(Calendar::qtDayOfWeek(weekday), QLocale::ShortFormat));
        }
        parts.append(u"Repeats "_s + names.join(u", "_s));
    }
    if (habit.dailyTarget() > 1)
        parts.append(u"%1\u00D7 per day"_s.arg(habit.dailyTarget()));
    if (const std::optional<int> goal = HabitMetrics::weeklyGoal(habit))
        parts.append(u"goal %1 day%2/week"_s.arg(*goal).arg(*goal == 1 ? QString() : u"s"_s));
    return parts.join(u" \u00B7 "_s);
}

QString HabitTexts::trendRule(const Habit &habit)
{
    const std::optional<int> goal = HabitMetrics::weeklyGoal(habit);
    if (!goal)
        return u"Goal: every scheduled day"_s;
    return u"Goal: %1 day%2/week"_s.arg(*goal).arg(*goal == 1 ? QString() : u"s"_s);
}
