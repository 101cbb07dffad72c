// The figures the habit views show on top of the streak rules: completion, history, weekly
// trend, recent days, today's progress, the streak champion, the month grid and the labels.
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "core/support/datehelpers.h"
#include "platform/clock.h"
#include "platform/weekdaynames.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// Builds the day lookup for a single use. A caller that already holds a HabitDays should use the
// overload below, which works from it directly.
HabitMetrics::Completion HabitMetrics::completion(const Habit &habit, const Moment &moment, int window)
{
    return completion(HabitDays(habit, moment), habit.createdAt(), window);
}

// Walks back from today until window scheduled days are found, so the window counts scheduled days
// and not calendar days. A habit scheduled on two days a week with a window of 4 reaches back
// about two weeks. An invalid creation time limits the walk to today.
HabitMetrics::Completion HabitMetrics::completion(const HabitDays &days, const QDateTime &createdAt, int window)
{
    Completion result;
    if (window < 1)
        return result;
    const Moment &moment = days.moment();
    // The window ends at the creation day; earlier check-ins are not looked at here.
    const QDate created = createdAt.isValid() ? moment.localDates.dateOf(createdAt) : moment.today;
    // Both bounds are needed: a habit younger than the window stops at its creation day with fewer
    // scheduled days, and one whose schedule matches no day still ends there. A creation day after
    // today gives no iterations at all.
    for (QDate day = moment.today; result.scheduled < window && day >= created; day = day.addDays(-1)) {
        if (!days.isScheduled(day))
            continue;
        ++result.scheduled;
        if (days.isComplete(day))
            ++result.completed;
    }
    // Guards the division. With no scheduled day the rate keeps its default; 3 complete days out
    // of 4 give 0.75.
    if (result.scheduled > 0)
        result.rate = double(result.completed) / result.scheduled;
    return result;
}

// Lists the newest check-in days with their counts. Check-ins become local dates, are sorted
// newest first, cut to the limit, and only then merged into one entry per day. With check-ins on
// the 10th, 10th, 9th and 8th, a limit of 3 gives two entries, the 10th and the 9th.
QList<HabitMetrics::HistoryEntry> HabitMetrics::history(const Habit &habit, int limit)
{
    const LocalDates localDates(Calendar::current());
    const QList<QDateTime> checkIns = habit.checkInDays();
    // Built from all check-ins, so an entry's count is not reduced when the limit cuts through its
    // day.
    const HabitDayCounts counts(checkIns, localDates);
    QList<QDate> days;
    days.reserve(checkIns.size());
    for (const QDateTime &checkIn : checkIns) {
        if (checkIn.isValid())
            days.append(localDates.dateOf(checkIn));
    }
    std::stable_sort(days.begin(), days.end(), std::greater<>());
    // The limit counts check-ins, before days are merged.
    days.resize(std::clamp<qsizetype>(limit, 0, days.size()));

    QList<HistoryEntry> entries;
    // Equal dates are adjacent after the sort, so comparing with the last entry is enough to merge
    // them.
    for (const QDate &day : std::as_const(days)) {
        if (entries.isEmpty() || entries.last().day != day)
            entries.append({ day, counts.count(day) });
    }
    return entries;
}

// Gives one figure per week, oldest first and ending with the current week. Weeks are stepped back
// from the start of this one: weeks = 4 gives offsets of -21, -14, -7 and 0 days. A value below 1
// gives an empty list.
QList<HabitMetrics::WeekStat> HabitMetrics::weeklyTrend(const Habit &habit, const Moment &moment, int weeks)
{
    const HabitDays days(habit, moment);
    const QDate today = moment.today;
    const QDate thisWeek = moment.weeks.startOfWeek(today);
    const std::optional<int> goal = days.weeklyGoal();

    QList<WeekStat> trend;
    for (int n = weeks; n >= 1; --n) {
        const QDate weekStart = thisWeek.addDays(qint64(1 - n) * 7);
        // Two tallies run side by side: all complete days serve a weekly goal, while only the
        // scheduled ones serve a habit without a goal.
        int allComplete = 0;
        int scheduledDays = 0;
        int scheduledComplete = 0;
        for (int offset = 0; offset < 7; ++offset) {
            const QDate day = weekStart.addDays(offset);
            // Days still to come are left out, so the current week is judged on what has passed.
            // Two scheduled days so far, both complete, already count as a met week.
            if (day > today)
                break;
            const bool complete = days.isComplete(day);
            allComplete += complete ? 1 : 0;
            if (!days.isScheduled(day))
                continue;
            ++scheduledDays;
            scheduledComplete += complete ? 1 : 0;
        }
        // With a goal, complete days on unscheduled weekdays count too: a goal of 3 with 4
        // complete days is met. Without one, every scheduled day must be complete, and a week with
        // none scheduled is not met.
        if (goal)
            trend.append({ weekStart, allComplete, *goal, allComplete >= *goal });
        else
            trend.append({ weekStart, scheduledComplete, scheduledDays,
                           scheduledDays > 0 && scheduledDays == scheduledComplete });
    }
    return trend;
}

// Oldest first, with the end date included: count = 3 gives offsets -2, -1 and 0. A count of 0 or
// less starts past the loop's end and gives an empty list.
QList<QDate> HabitMetrics::recentDays(int count, const QDateTime &endingOn)
{
    const QDate end = Calendar::current().dateOf(endingOn);
    QList<QDate> days;
    for (int offset = -(count - 1); offset <= 0; ++offset)
        days.append(end.addDays(offset));
    return days;
}

HabitMetrics::Progress HabitMetrics::todayProgress(const QList<const Habit *> &habits, const Moment &moment)
{
    Progress progress;
    for (const Habit *habit : habits)
        addToProgress(progress, HabitDays(*habit, moment));
    return progress;
}

void HabitMetrics::addToProgress(Progress &progress, const HabitDays &days)
{
    const QDate today = days.moment().today;
    // A habit not scheduled today adds to neither number, even if it was checked in, so done
    // cannot run ahead of total.
    if (!days.isScheduled(today))
        return;
    ++progress.total;
    progress.done += days.isComplete(today) ? 1 : 0;
}

void HabitMetrics::challenge(std::optional<Champion> &champion, const Habit *habit, int streak)
{
    // A later habit takes the lead only with a strictly longer streak.
    if (streak > 0 && (!champion || streak > champion->streak))
        champion = Champion { habit, streak };
}

// Folds the habits through challenge() in list order, so the earliest of equally long streaks
// wins. The result is empty when no habit has a running streak.
std::optional<HabitMetrics::Champion> HabitMetrics::streakChampion(const QList<const Habit *> &habits,
                                                                   const Moment &moment)
{
    std::optional<Champion> champion;
    for (const Habit *habit : habits)
        challenge(champion, habit, HabitDays(*habit, moment).currentStreak());
    return champion;
}

QList<std::optional<QDate>> HabitMetrics::monthGrid(QDate anyDayOfMonth, qint64 firstWeekdaySetting)
{
    if (!anyDayOfMonth.isValid())
        return {};
    const Calendar weeks = weekCalendar(firstWeekdaySetting);
    const QDate start(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // Empty cells before the 1st. Adding 7 keeps the remainder from going negative: weekday 1 in a
    // week that starts on weekday 2 gives (1 - 2 + 7) % 7 = 6.
    const int lead = (Calendar::weekday(start) - weeks.firstWeekday() + 7) % 7;
    QList<std::optional<QDate>> cells(lead, std::nullopt);
    for (int offset = 0; offset < start.daysInMonth(); ++offset)
        cells.append(start.addDays(offset));
    // Fills up the last row so that views can split the cells into weeks of seven. A lead of 6 and
    // 30 days make 36 cells, padded to 42.
    while (cells.size() % 7 != 0)
        cells.append(std::nullopt);
    return cells;
}

QList<int> HabitMetrics::orderedWeekdays(qint64 firstWeekdaySetting)
{
    const int first = weekCalendar(firstWeekdaySetting).firstWeekday();
    QList<int> weekdays;
    // Weekdays are numbered from 1, so the sum is shifted to 0 for the remainder and back again. A
    // first weekday of 2 gives 2, 3, 4, 5, 6, 7, 1.
    for (int i = 0; i < 7; ++i)
        weekdays.append((first - 1 + i) % 7 + 1);
    return weekdays;
}

QString HabitMetrics::weekdaySymbol(int weekday)
{
    // Out-of-range input still yields a valid index: weekday 8 wraps to 0, while weekday 0 gives
    // -1 and is raised to 0.
    int index = (weekday - 1) % 7; // the remainder keeps the sign of the dividend
    if (index < 0)
        index = 0;
    return WeekdayNames::name(Calendar::current(), index + 1, QLocale::NarrowFormat);
}

QString HabitMetrics::reminderLabel(int minutes)
{
    const Calendar days = Calendar::current();
    // Hours wrap at a day, so 1500 minutes read as 01:00. A value such as -30 makes an invalid
    // QTime, which is replaced by midnight below.
    const QTime time((minutes / 60) % 24, minutes % 60);
    // A time that a clock change skips today shows as the next time that exists.
    const QDateTime instant = days.instant(days.dateOf(Clock::now()), time.isValid() ? time : QTime(0, 0));
    return DateHelpers::shortTime(days.timeOf(instant.isValid() ? instant : Clock::now()), days.locale());
}
