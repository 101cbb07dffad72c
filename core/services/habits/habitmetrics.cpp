/*
 * Works out schedules, complete days and streaks from a habit's check-ins. A Moment fixes the
 * calendars and today; HabitDays combines it with the habit's counts, target, goal and weekday
 * mask, and its streak methods walk days or weeks between today and the earliest relevant day. A
 * weekly goal switches both streaks from days to weeks, where the schedule is ignored. The free
 * functions taking a habit and a moment build a HabitDays for a single figure.
 */
#include "core/services/habits/habitmetrics.h"

#include "core/models/habit.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Weekdays 2 and 4 give bits 4 + 16 = 20. Bit 0 matches no weekday, so a list holding only
// out-of-range numbers schedules no day instead of turning into "every day".
unsigned weekdayMask(const QList<int> &weekdays)
{
    unsigned mask = 0;
    for (int weekday : weekdays) {
        if (weekday >= 1 && weekday <= 7)
            mask |= 1u << weekday;
        else
            mask |= 1u; // a number no day has still makes the schedule non-empty
    }
    return mask;
}
Calendar weeksOf(const Calendar &system, qint64 firstWeekdaySetting)
{
    const int firstWeekday = firstWeekdaySetting != 0 ? int(firstWeekdaySetting) : system.firstWeekday();
    // Time zone and locale carry over, so week boundaries fall on the same days the system
    // calendar uses.
    return Calendar(system.timeZone(), firstWeekday, system.locale());
}
} // namespace

HabitMetrics::Moment HabitMetrics::Moment::current(qint64 firstWeekdaySetting)
{
    return at(Calendar::current(), firstWeekdaySetting, Clock::now());
}

HabitMetrics::Moment HabitMetrics::Moment::at(const Calendar &system, qint64 firstWeekdaySetting, const QDateTime &now)
{
    // Today is derived from now once, so figures read from one moment agree even if midnight
    // passes between them.
    return { system, weeksOf(system, firstWeekdaySetting), LocalDates(system), now, system.dateOf(now) };
}

// weeklyGoal needs its namespace here because the member of the same name hides it.
HabitMetrics::HabitDays::HabitDays(const Habit &habit, const Moment &moment)
    : m_moment(moment)
    , m_counts(habit.checkInDays(), moment.localDates)
    , m_target(effectiveTarget(habit))
    , m_weeklyGoal(HabitMetrics::weeklyGoal(habit))
    , m_weekdayMask(weekdayMask(habit.scheduledWeekdays()))
{
    const QDateTime created = habit.createdAt();
    // Without a valid creation date the habit starts today. Check-ins may be entered for days
    // before the creation day, and these move the start back so that streaks can include them.
    m_earliest = created.isValid() ? moment.localDates.dateOf(created) : moment.today;
    if (const auto first = m_counts.earliestDay(); first && *first < m_earliest)
        m_earliest = *first;
}

bool HabitMetrics::HabitDays::isScheduled(QDate day) const
{
    return m_weekdayMask == 0 || (m_weekdayMask & (1u << Calendar::weekday(day))) != 0;
}

int HabitMetrics::HabitDays::completeDaysThisWeek() const
{
    return completeDays(m_moment.weeks.startOfWeek(m_moment.today), m_counts, m_target, m_moment.today);
}

int HabitMetrics::HabitDays::currentStreak() const
{
    return m_weeklyGoal ? currentWeeklyStreak(*m_weeklyGoal) : currentDailyStreak();
}

int HabitMetrics::HabitDays::bestStreak() const
{
    return m_weeklyGoal ? bestWeeklyStreak(*m_weeklyGoal) : bestDailyStreak();
}

int HabitMetrics::HabitDays::currentDailyStreak() const
{
    const QDate today = m_moment.today;
    // An unfinished or unscheduled today adds nothing and breaks nothing.
    int streak = isScheduled(today) && isComplete(today) ? 1 : 0;
    // With Monday, Wednesday and Friday scheduled and today an unfinished Friday, done Wednesday
    // and Monday and a missed Friday before them give 2. Unscheduled days are passed over without
    // ending the walk, so when no scheduled day was missed it is m_earliest that stops the loop.
    for (QDate day = today.addDays(-1); day >= m_earliest; day = day.addDays(-1)) {
        if (!isScheduled(day))
            continue;
        if (!isComplete(day))
            break;
        ++streak;
    }
    return streak;
}

int HabitMetrics::HabitDays::currentWeeklyStreak(int goal) const
{
    const QDate today = m_moment.today;
    const QDate thisWeek = m_moment.weeks.startOfWeek(today);
    // The bound is a week start as well, so the week holding the earliest day is still counted
    // when that day falls in mid-week.
    const QDate earliestWeek = m_moment.weeks.startOfWeek(m_earliest);
    // The week in progress adds a week once it reaches the goal and never breaks the streak.
    int streak = completeDays(thisWeek, m_counts, m_target, today) >= goal ? 1 : 0;
    for (QDate week = thisWeek.addDays(-7); week >= earliestWeek; week = week.addDays(-7)) {
        if (completeDays(week, m_counts, m_target, today) < goal)
            break;
        ++streak;
    }
    return streak;
}

int HabitMetrics::HabitDays::bestDailyStreak() const
{
    const QDate today = m_moment.today;
    int run = 0;
    int best = 0;
    // Scheduled days that go done, done, missed, done give runs of 2 and 1, so best is 2.
    // Unscheduled days neither lengthen nor end a run.
    for (QDate day = m_earliest; day <= today; day = day.addDays(1)) {
        if (!isScheduled(day))
            continue;
        if (isComplete(day))
            best = std::max(best, ++run);
        else if (day < today)
            run = 0;
    }
    return best;
}

int HabitMetrics::HabitDays::bestWeeklyStreak(int goal) const
{
    const QDate today = m_moment.today;
    const QDate thisWeek = m_moment.weeks.startOfWeek(today);
    int run = 0;
    int best = 0;
    // Both ends are week starts and the step is 7 days, so the last pass lands exactly on the
    // current week.
    for (QDate week = m_moment.weeks.startOfWeek(m_earliest); week <= thisWeek; week = week.addDays(7)) {
        if (completeDays(week, m_counts, m_target, today) >= goal)
            best = std::max(best, ++run);
        else if (week < thisWeek)
            run = 0;
    }
    return best;
}

Calendar HabitMetrics::weekCalendar(qint64 firstWeekdaySetting)
{
    return weeksOf(Calendar::current(), firstWeekdaySetting);
}

bool HabitMetrics::isScheduled(const Habit &habit, const QDateTime &on)
{
    const QList<int> weekdays = habit.scheduledWeekdays();
    return weekdays.isEmpty() || weekdays.contains(Calendar::current().weekday(on));
}

// Scans the whole list for one day; for many days a HabitDayCounts is cheaper. Both skip invalid
// entries and use local dates, which keeps their counts equal.
int HabitMetrics::checkInCount(const Habit &habit, const QDateTime &on)
{
    const Calendar days = Calendar::current();
    const LocalDates localDates(days);
    const QDate day = localDates.dateOf(on);
    const QList<QDateTime> checkIns = habit.checkInDays();
    return int(std::count_if(checkIns.cbegin(), checkIns.cend(), [&](const QDateTime &checkIn) {
        return checkIn.isValid() && localDates.dateOf(checkIn) == day;
    }));
}

QHash<QDate, int> HabitMetrics::dayCounts(const Habit &habit)
{
    return HabitDayCounts(habit.checkInDays(), LocalDates(Calendar::current())).toHash();
}

int HabitMetrics::effectiveTarget(const Habit &habit)
{
    return std::max(habit.dailyTarget(), 1);
}

std::optional<int> HabitMetrics::weeklyGoal(const Habit &habit)
{
    const std::optional<int> goal = habit.weeklyGoalDays();
    return goal && *goal >= 1 ? goal : std::nullopt;
}

int HabitMetrics::completeDays(QDate weekStart, const HabitDayCounts &counts, int target, QDate today)
{
    int complete = 0;
    for (int offset = 0; offset < 7; ++offset) {
        const QDate day = weekStart.addDays(offset);
        // Stops check-ins dated after today from completing a day. In a week starting Monday with
        // today a Wednesday, offsets 0 to 2 are counted.
        if (day > today)
            break;
        if (counts.count(day) >= target)
            ++complete;
    }
    return complete;
}

int HabitMetrics::completeDaysThisWeek(const Habit &habit, const Moment &moment)
{
    return HabitDays(habit, moment).completeDaysThisWeek();
}

// Counts all check-ins anew on each call, so a caller needing several figures should keep one
// HabitDays.
int HabitMetrics::currentStreak(const Habit &habit, const Moment &moment)
{
    return HabitDays(habit, moment).currentStreak();
}

int HabitMetrics::bestStreak(const Habit &habit, const Moment &moment)
{
    return HabitDays(habit, moment).bestStreak();
}

QString HabitMetrics::streakUnit(const Habit &habit, int count)
{
    // The count only selects the plural form in the translation; the text itself carries no
    // number.
    if (weeklyGoal(habit))
        return QCoreApplication::translate("HabitMetrics", "wk(s)", nullptr, count);
    return QCoreApplication::translate("HabitMetrics", "day(s)", nullptr, count);
}
