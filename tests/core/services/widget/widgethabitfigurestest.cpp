/*
 * Runs a table of habits through WidgetHabitFigures and compares today's check-ins, today's target
 * and the streak. Each row becomes a fresh Habit that is not put in the store, and a Moment made
 * from the fixture's calendar and clock fixes what today and this week mean. The streak counts
 * days under the daily rule and weeks once a weekly goal applies.
 */
#include "core/services/widget/widgethabitfigures.h"

#include "core/models/habit.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// "Now" is Wednesday, 11 March 2026, 10:00 in Berlin; weeks start on Sunday unless the
// first-weekday preference says otherwise.
class WidgetHabitFiguresTest : public ServicesFixture { };

TEST_F(WidgetHabitFiguresTest, TodaysCountsTargetAndStreak)
{
    struct Case {
        const char *name;
        QList<int> checkIns = {}; // days from today, one entry per check-in
        int dailyTarget = 1;
        // Numbered from 1 for Sunday, and empty means every day. With { 2, 4, 6 }, check-ins on
        // Monday, the Friday before and the Wednesday before that make 3, as the days between are
        // not scheduled.
        QList<int> weekdays = {};
        // No value, or 0, keeps the daily rule.
        std::optional<int> weeklyGoal = std::nullopt;
        // 0 keeps the calendar's own first day and 2 means Monday. Offsets -3 and -2 are Sunday
        // and Monday: one week with 2 check-ins when weeks start on Sunday, but two weeks with 1
        // each when they start on Monday, so a goal of 2 gives 1 or 0.
        int firstWeekday = 0;
        int createdDaysFromToday = -30;
        int doneToday = 0;
        int targetToday = 1;
        int streak = 0;
    };
    // Today, or this week, does not end a streak while it is still short of its target. With weeks
    // from Monday, this week starts at -2 and the earlier ones at -9 and -16: three check-ins in
    // each of those make 2, and a third one this week makes it 3.
    const Case cases[] = {
        { .name = "three days before today", .checkIns = { -3, -2, -1 }, .streak = 3 },
        { .name = "and today", .checkIns = { -3, -2, -1, 0 }, .doneToday = 1, .streak = 4 },
        { .name = "a missed day ends it", .checkIns = { -4, -3, -1 }, .streak = 1 },
        { .name = "unscheduled days are skipped", .checkIns = { -7, -5, -2 }, .weekdays = { 2, 4, 6 }, .streak = 3 },
        { .name = "a scheduled day short of the target ends it",
          .checkIns = { -2, -2, -1, -1, -1, -1 },
          .dailyTarget = 2,
          .targetToday = 2,
          .streak = 2 },
        { .name = "a target of 0 counts as 1", .checkIns = { -1 }, .dailyTarget = 0, .streak = 1 },
        { .name = "check-ins are not capped at the target",
          .checkIns = { 0, 0, 0, 0, 0 },
          .dailyTarget = 3,
          .doneToday = 5,
          .targetToday = 3,
          .streak = 1 },
        { .name = "below the target today", .checkIns = { 0, 0 }, .dailyTarget = 3, .doneToday = 2, .targetToday = 3 },
        { .name = "created today", .createdDaysFromToday = 0 },
        { .name = "a check-in before the creation day counts",
          .checkIns = { -1 },
          .createdDaysFromToday = 0,
          .streak = 1 },
        { .name = "weekly goal met in two earlier weeks, this one under way",
          .checkIns = { -16, -15, -14, -9, -8, -7, -2, -1 },
          .weeklyGoal = 3,
          .firstWeekday = 2,
          .streak = 2 },
        { .name = "and met this week too",
          .checkIns = { -16, -15, -14, -9, -8, -7, -2, -1, 0 },
          .weeklyGoal = 3,
          .firstWeekday = 2,
          .doneToday = 1,
          .streak = 3 },
        { .name = "a week short of the goal ends the count",
          .checkIns = { -23, -22, -21, -16, -15, -9, -8, -7 },
          .weeklyGoal = 3,
          .firstWeekday = 2,
          .streak = 1 },
        { .name = "weeks from the calendar's Sunday", .checkIns = { -3, -2 }, .weeklyGoal = 2, .streak = 1 },
        { .name = "weeks from Monday", .checkIns = { -3, -2 }, .weeklyGoal = 2, .firstWeekday = 2, .streak = 0 },
        { .name = "a weekly goal of 0 follows the daily rule", .checkIns = { -2, -1 }, .weeklyGoal = 0, .streak = 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Habit habit(u"Habit"_s);
        habit.setCreatedAt(day(c.createdDaysFromToday, 7));
        QList<QDateTime> checkIns;
        // Repeated offsets give equal timestamps, and each still counts as a check-in of its own.
        for (int offset : c.checkIns)
            checkIns.append(day(offset, 8));
        habit.setCheckInDays(checkIns);
        habit.setDailyTarget(c.dailyTarget);
        habit.setScheduledWeekdays(c.weekdays);
        habit.setWeeklyGoalDays(c.weeklyGoal);

        const auto moment = HabitMetrics::Moment::at(m_calendar.calendar(), c.firstWeekday, m_clock.now());
        const WidgetSnapshot::Habit figures =
            WidgetHabitFigures::figures(habit, HabitMetrics::HabitDays(habit, moment));

        EXPECT_EQ(figures.doneToday, c.doneToday);
        EXPECT_EQ(figures.targetToday, c.targetToday);
        EXPECT_EQ(figures.streakDays, c.streak);
    }
}
} // namespace
