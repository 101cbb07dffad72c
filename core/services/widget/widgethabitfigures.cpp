#include "widgethabitfigures.h"

#include "calendar.h"
#include "habit.h"

#include <QHash>
#include <algorithm>

namespace {
using DayCounts = QHash<QDate, int>;

int targetOf(const Habit &habit)
{
    return std::max(habit.dailyTarget(), 1);
}

DayCounts dayCounts(const Habit &habit, const Calendar &calendar)
{
    DayCounts counts;
    for (const QDateTime &checkIn : habit.checkInDays())
        ++counts[calendar.dateOf(checkIn)];
    return counts;
}

// The creation day, or an earlier day that holds a check-in.
QDate earliestRelevantDay(const Habit &habit, const Calendar &calendar, QDate today)
{
    QDate earliest = habit.createdAt().isValid() ? calendar.dateOf(habit.createdAt()) : today;
    for (const QDateTime &checkIn : habit.checkInDays())
        earliest = std::min(earliest, calendar.dateOf(checkIn));
    return earliest;
}

// Complete days of the week up to today; days still to come don't count.
int completeDays(QDate weekStart, const DayCounts &counts, int target, QDate today)
{
    int complete = 0;
    for (int offset = 0; offset < 7; ++offset) {
        const QDate day = weekStart.addDays(offset);
        if (day > today)
            break;
        if (counts.value(day) >= target)
            ++complete;
    }
    return complete;
}
} // namespace

WidgetSnapshot::Habit WidgetHabitFigures::figures(const Habit &habit, const QDateTime &now, const Calendar &calendar,
                                                  int firstWeekdaySetting)
{
    const QDate today = calendar.dateOf(now);
    const auto checkIns = habit.checkInDays();
    const auto doneToday = std::count_if(checkIns.cbegin(), checkIns.cend(),
                                         [&](const QDateTime &checkIn) { return calendar.dateOf(checkIn) == today; });
    const bool weekly = habit.weeklyGoalDays().value_or(0) > 0;
    return { habit.id(),
             habit.name(),
             habit.icon(),
             habit.colorHex(),
             qint64(doneToday),
             targetOf(habit),
             weekly ? weeklyStreak(habit, now, calendar, firstWeekdaySetting) : dailyStreak(habit, now, calendar) };
}

bool WidgetHabitFigures::isScheduled(const Habit &habit, QDate date)
{
    const QList<int> weekdays = habit.scheduledWeekdays();
    return weekdays.isEmpty() || weekdays.contains(Calendar::weekday(date));
}

int WidgetHabitFigures::dailyStreak(const Habit &habit, const QDateTime &now, const Calendar &calendar)
{
    const DayCounts counts = dayCounts(habit, calendar);
    const int target = targetOf(habit);
    const QDate today = calendar.dateOf(now);
    const QDate earliest = earliestRelevantDay(habit, calendar, today);

    int streak = isScheduled(habit, today) && counts.value(today) >= target ? 1 : 0;
    for (QDate day = today.addDays(-1); day >= earliest; day = day.addDays(-1)) {
        if (!isScheduled(habit, day))
            continue;
        if (counts.value(day) < target)
            break;
        ++streak;
    }
    return streak;
}

int WidgetHabitFigures::weeklyStreak(const Habit &habit, const QDateTime &now, const Calendar &calendar,
                                     int firstWeekdaySetting)
{
    const Calendar weeks(calendar.timeZone(), firstWeekdaySetting != 0 ? firstWeekdaySetting : calendar.firstWeekday(),
                         calendar.locale());
    const int goal = std::max(habit.weeklyGoalDays().value_or(1), 1);
    const DayCounts counts = dayCounts(habit, calendar);
    const int target = targetOf(habit);
    const QDate today = calendar.dateOf(now);
    const QDate earliestWeek = weeks.startOfWeek(earliestRelevantDay(habit, calendar, today));
    const QDate thisWeek = weeks.startOfWeek(today);

    int streak = completeDays(thisWeek, counts, target, today) >= goal ? 1 : 0;
    for (QDate week = thisWeek.addDays(-7); week >= earliestWeek; week = week.addDays(-7)) {
        if (completeDays(week, counts, target, today) < goal)
            break;
        ++streak;
    }
    return streak;
}
