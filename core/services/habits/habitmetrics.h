#pragma once

#include "core/services/habits/habitdaycounts.h"
#include "platform/calendar.h"
#include "platform/localdates.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Habit;

// Every rule by which check-ins, schedules, daily targets and weekly goals become complete days,
// streaks and the figures the habit views show. Days are the system calendar's; weeks start on
// the first-weekday preference ("cal.firstWeekday", 0 keeps the calendar's own), which callers
// pass in. Nothing is cached: each call reads the record and the moment it is given afresh.
namespace HabitMetrics {
// The moment the rules are read at: day boundaries, week boundaries and today.
struct Moment {
    Calendar days;
    Calendar weeks;
    LocalDates localDates;
    QDateTime now;
    QDate today;

    // Calendar::current() with weeks from the first-weekday preference, and Clock::now().
    [[nodiscard]] static Moment current(qint64 firstWeekdaySetting);
    [[nodiscard]] static Moment at(const Calendar &system, qint64 firstWeekdaySetting, const QDateTime &now);
};

// The rules of one habit read once at one moment, for callers that show several figures of it.
// It reads the moment it was given, which must outlive it.
class HabitDays {
public:
    HabitDays(const Habit &habit, const Moment &moment);

    [[nodiscard]] const HabitDayCounts &counts() const { return m_counts; }
    [[nodiscard]] const Moment &moment() const { return m_moment; }
    [[nodiscard]] int target() const { return m_target; }
    // The goal of complete days per week; none in daily mode.
    [[nodiscard]] std::optional<int> weeklyGoal() const { return m_weeklyGoal; }
    [[nodiscard]] bool isScheduled(QDate day) const;
    [[nodiscard]] bool isComplete(QDate day) const { return m_counts.count(day) >= m_target; }
    // The creation day, or an earlier day that holds a check-in.
    [[nodiscard]] QDate earliestRelevantDay() const { return m_earliest; }

    [[nodiscard]] int completeDaysThisWeek() const;
    [[nodiscard]] int currentStreak() const;
    [[nodiscard]] int bestStreak() const;

private:
    [[nodiscard]] int currentDailyStreak() const;
    [[nodiscard]] int currentWeeklyStreak(int goal) const;
    [[nodiscard]] int bestDailyStreak() const;
    [[nodiscard]] int bestWeeklyStreak(int goal) const;

    const Moment &m_moment;
    HabitDayCounts m_counts;
    int m_target;
    std::optional<int> m_weeklyGoal;
    unsigned m_weekdayMask = 0; // bit n set for weekday number n; 0 means every day
    QDate m_earliest;
};

// The system calendar with weeks from the first-weekday preference.
[[nodiscard]] Calendar weekCalendar(qint64 firstWeekdaySetting);
[[nodiscard]] bool isScheduled(const Habit &habit, const QDateTime &on);
[[nodiscard]] int checkInCount(const Habit &habit, const QDateTime &on);
[[nodiscard]] QHash<QDate, int> dayCounts(const Habit &habit);
// dailyTarget when 2 or more, else 1.
[[nodiscard]] int effectiveTarget(const Habit &habit);
// weeklyGoalDays when 1 or more (weekly mode), else none (daily mode).
[[nodiscard]] std::optional<int> weeklyGoal(const Habit &habit);
// Complete days of the week from weekStart, up to today; the schedule plays no part.
[[nodiscard]] int completeDays(QDate weekStart, const HabitDayCounts &counts, int target, QDate today);
[[nodiscard]] int completeDaysThisWeek(const Habit &habit, const Moment &moment);
// In days, or in weeks for a habit with a weekly goal.
[[nodiscard]] int currentStreak(const Habit &habit, const Moment &moment);
[[nodiscard]] int bestStreak(const Habit &habit, const Moment &moment);
// Whether a streak of this length counts as running: the views light its flame then.
[[nodiscard]] constexpr bool isActiveStreak(int streak)
{
    return streak >= 1;
}
// "day"/"days", or "wk"/"wks" for a habit with a weekly goal.
[[nodiscard]] QString streakUnit(const Habit &habit, int count);

struct Completion {
    double rate = 0;
    int completed = 0;
    int scheduled = 0;
    friend bool operator==(const Completion &, const Completion &) = default;
};
struct HistoryEntry {
    QDate day;
    int count = 0;
    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};
struct WeekStat {
    QDate weekStart;
    int completedDays = 0;
    int targetDays = 0;
    bool succeeded = false;
    friend bool operator==(const WeekStat &, const WeekStat &) = default;
};
struct Progress {
    int done = 0;
    int total = 0;
    friend bool operator==(const Progress &, const Progress &) = default;
};
struct Champion {
    const Habit *habit = nullptr;
    int streak = 0;
};

// Over the last `window` scheduled days back to the creation day, today included.
[[nodiscard]] Completion completion(const Habit &habit, const Moment &moment, int window);
[[nodiscard]] Completion completion(const HabitDays &days, const QDateTime &createdAt, int window);
// Days of the newest `limit` check-ins, newest first, each with all its check-ins counted.
[[nodiscard]] QList<HistoryEntry> history(const Habit &habit, int limit);
// `weeks` weeks ending with the current one, oldest first.
[[nodiscard]] QList<WeekStat> weeklyTrend(const Habit &habit, const Moment &moment, int weeks);
// `count` days ending with the day of the date, oldest first.
[[nodiscard]] QList<QDate> recentDays(int count, const QDateTime &endingOn);
// Of the habits due today, how many reached their daily target.
[[nodiscard]] Progress todayProgress(const QList<const Habit *> &habits, const Moment &moment);
// The first habit with the longest current streak above 0.
[[nodiscard]] std::optional<Champion> streakChampion(const QList<const Habit *> &habits, const Moment &moment);
// One habit's share of todayProgress and of streakChampion, for callers that walk habits themselves.
void addToProgress(Progress &progress, const HabitDays &days);
void challenge(std::optional<Champion> &champion, const Habit *habit, int streak);
// The days of the date's month, led and trailed by absent cells so that columns are weekdays
// from the first weekday on and the length is a multiple of 7.
[[nodiscard]] QList<std::optional<QDate>> monthGrid(QDate anyDayOfMonth, qint64 firstWeekdaySetting);
// The seven weekday numbers from the first weekday on.
[[nodiscard]] QList<int> orderedWeekdays(qint64 firstWeekdaySetting);
// The very short symbol of a weekday number; out-of-range numbers wrap, negatives give Sunday's.
[[nodiscard]] QString weekdaySymbol(int weekday);
// The locale's short time of the minutes after midnight (wrapped into one day).
[[nodiscard]] QString reminderLabel(int minutes);
} // namespace HabitMetrics
