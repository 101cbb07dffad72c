/*
 * Checks the figures derived from a habit's check-ins: streaks, completion, history, weekly trends
 * and month grids. Tests build a habit in memory with HabitBuilder, pass it to HabitMetrics with a
 * moment that fixes now and the first weekday, and compare the result with values worked out by
 * hand. Weekdays run from 1 for Sunday to 7 for Saturday, and 0 as first weekday takes the
 * calendar's own. Day offsets count from the fixture's clock, so a test that moves the clock must
 * do so before it makes dates.
 */
#include "core/services/habits/habitmetrics.h"

#include "core/models/habit.h"
#include "core/support/datehelpers.h"
#include "tests/support/habitbuilder.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// "Now" is Wednesday, 11 March 2026, 10:00 in Berlin, in a calendar whose weeks start on Sunday.
class HabitMetricsTest : public ServicesFixture {
protected:
    // Turns day offsets into check-ins at one hour, in the order given.
    [[nodiscard]] QList<QDateTime> days(const QList<int> &offsets, int hour = 0) const
    {
        QList<QDateTime> checkIns;
        for (int offset : offsets)
            checkIns.append(day(offset, hour));
        return checkIns;
    }
    // Now, in weeks of the calendar's own first weekday.
    [[nodiscard]] static HabitMetrics::Moment now() { return HabitMetrics::Moment::current(0); }
};

// The streak of one habit is shown by the rows, the detail panel, the stats strip, the menu bar
// and the widgets. The first three read HabitMetrics, the widgets their own figures; both must
// agree. The record's own streak is the plainer rule of checked-in days in a row, with no
// schedule, target or goal, and is held to that rule here.
TEST_F(HabitMetricsTest, OneTableOfHabitsGivesTheSameStreakWhereverItIsShown)
{
    struct CheckIn {
        int day;
        int hour = 0;
        int minute = 0;
    };
    // The defaults describe a daily habit with target 1 and no check-ins, so an entry names just
    // what differs. Fields up to today are input; those from scheduledToday on are expected
    // results.
    struct Case {
        const char *name;
        QList<CheckIn> checkIns = {};
        int dailyTarget = 1;
        QList<int> weekdays = {};
        std::optional<int> weeklyGoal = std::nullopt;
        int firstWeekday = 0;
        bool archived = false;
        // The clock's "now" in Berlin when not the fixture's.
        std::optional<QDate> today = std::nullopt;
        bool scheduledToday = true;
        int todayCount = 0;
        // Habits done today, then habits due today. An unscheduled habit is not due, so it gives 0
        // of 0 even when checked in.
        HabitMetrics::Progress progress = { 0, 1 };
        int streak = 0;
        // "day" goes with a streak of 1 and "days" with other counts, 0 included. A weekly goal
        // gives "wks".
        QString unit = u"days"_s;
        int best = 0;
        int completeThisWeek = 0;
        int recordStreak = 0;
    };
    // One set of check-ins, which the two first weekdays group into different weeks.
    const QList<CheckIn> fourDaysAWeek = { { -17 }, { -16 }, { -15 }, { -14 }, { -10 }, { -9 },
                                           { -8 },  { -7 },  { -3 },  { -2 },  { -1 },  { 0 } };
    // The four-day set shows what the first weekday does. From Sunday, offsets -17 to -14, -10 to
    // -7 and -3 to 0 are three weeks of 4 days, so the streak is 3. From Monday, this week holds 3
    // days (-2 to 0), the two before hold 4 each, and -17 stands alone in a fourth. The current
    // week is not over and does not break the streak, which is 2.
    const Case cases[] = {
        { .name = "daily, the two days before today",
          .checkIns = { { -2 }, { -1 } },
          .streak = 2,
          .best = 2,
          .completeThisWeek = 2,
          .recordStreak = 2 },
        { .name = "daily, and today",
          .checkIns = { { -2 }, { -1 }, { 0, 21 } },
          .todayCount = 1,
          .progress = { 1, 1 },
          .streak = 3,
          .best = 3,
          .completeThisWeek = 3,
          .recordStreak = 3 },
        { .name = "weekdays only: the weekend neither adds nor breaks",
          .checkIns = { { -6 }, { -5 }, { -3 }, { -2 }, { -1 } },
          .weekdays = { 2, 3, 4, 5, 6 },
          .streak = 4,
          .best = 4,
          .completeThisWeek = 3,
          .recordStreak = 3 },
        { .name = "an unscheduled today adds nothing even when checked in",
          .checkIns = { { -5 }, { -2 }, { 0 } },
          .weekdays = { 2, 6 },
          .scheduledToday = false,
          .todayCount = 1,
          .progress = { 0, 0 },
          .streak = 2,
          .best = 2,
          .completeThisWeek = 2,
          .recordStreak = 1 },
        { .name = "target 3: two check-ins yesterday end the streak",
          .checkIns = { { -2 }, { -2 }, { -2 }, { -1 }, { -1 } },
          .dailyTarget = 3,
          .streak = 0,
          .best = 1,
          .completeThisWeek = 1,
          .recordStreak = 2 },
        { .name = "target 3: met yesterday and today",
          .checkIns = { { -1 }, { -1 }, { -1 }, { 0, 7 }, { 0, 8 }, { 0, 9 } },
          .dailyTarget = 3,
          .todayCount = 3,
          .progress = { 1, 1 },
          .streak = 2,
          .best = 2,
          .completeThisWeek = 2,
          .recordStreak = 2 },
        { .name = "target 0 counts as 1",
          .checkIns = { { -1 } },
          .dailyTarget = 0,
          .streak = 1,
          .unit = u"day"_s,
          .best = 1,
          .completeThisWeek = 1,
          .recordStreak = 1 },
        { .name = "weekly goal 4, weeks from Sunday",
          .checkIns = fourDaysAWeek,
          .weeklyGoal = 4,
          .firstWeekday = 1,
          .todayCount = 1,
          .progress = { 1, 1 },
          .streak = 3,
          .unit = u"wks"_s,
          .best = 3,
          .completeThisWeek = 4,
          .recordStreak = 4 },
        { .name = "weekly goal 4, weeks from Monday",
          .checkIns = fourDaysAWeek,
          .weeklyGoal = 4,
          .firstWeekday = 2,
          .todayCount = 1,
          .progress = { 1, 1 },
          .streak = 2,
          .unit = u"wks"_s,
          .best = 2,
          .completeThisWeek = 3,
          .recordStreak = 4 },
        { .name = "a weekly goal of 0 is daily mode",
          .checkIns = { { -1 } },
          .weeklyGoal = 0,
          .streak = 1,
          .unit = u"day"_s,
          .best = 1,
          .completeThisWeek = 1,
          .recordStreak = 1 },
        { .name = "a goal above 7 is never met",
          .checkIns = { { -3 }, { -2 }, { -1 }, { 0 } },
          .weeklyGoal = 8,
          .todayCount = 1,
          .progress = { 1, 1 },
          .streak = 0,
          .unit = u"wks"_s,
          .best = 0,
          .completeThisWeek = 4,
          .recordStreak = 4 },
        { .name = "archived habits keep their figures",
          .checkIns = { { -1 } },
          .archived = true,
          .streak = 1,
          .unit = u"day"_s,
          .best = 1,
          .completeThisWeek = 1,
          .recordStreak = 1 },
        { .name = "check-ins across the spring clock change",
          .checkIns = { { -4 }, { -3, 23, 30 }, { -2 }, { -1 } },
          .today = QDate(2026, 3, 31),
          .streak = 4,
          .best = 4,
          .completeThisWeek = 2,
          .recordStreak = 4 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, because the clock-change case moves the clock to 31 March.
        m_clock.set(m_calendar.at(2026, 3, 11, 10));
        if (c.today)
            m_clock.set(m_calendar.calendar().instant(*c.today, QTime(10, 0)));
        // Must follow the clock setting above, so that the moment and the check-in dates share the
        // same today.
        const HabitMetrics::Moment moment = HabitMetrics::Moment::current(c.firstWeekday);
        QList<QDateTime> checkIns;
        for (const CheckIn &checkIn : c.checkIns)
            checkIns.append(day(checkIn.day, checkIn.hour, checkIn.minute));
        const auto habit = HabitBuilder(u"Habit"_s)
                               .createdAt(day(-30, 7))
                               .checkedIn(checkIns)
                               .target(c.dailyTarget)
                               .onWeekdays(c.weekdays)
                               .weeklyGoal(c.weeklyGoal)
                               .archived(c.archived)
                               .make();

        EXPECT_EQ(HabitMetrics::isScheduled(*habit, m_clock.now()), c.scheduledToday);
        EXPECT_EQ(HabitMetrics::checkInCount(*habit, m_clock.now()), c.todayCount);
        EXPECT_EQ(HabitMetrics::todayProgress({ habit.get() }, moment), c.progress);
        const int streak = HabitMetrics::currentStreak(*habit, moment);
        // In the weekdays-only case Tuesday, Monday, Friday and Thursday give 4; Sunday's check-in
        // is passed over, and today, still open, does not end the streak. In the clock-change case
        // Sunday 29 March has 23 hours. Going back 24 hours from midnight on the 30th would land
        // at 23:00 on the 28th and miss it, so days must be stepped by calendar date.
        EXPECT_EQ(streak, c.streak);
        EXPECT_EQ(HabitMetrics::streakUnit(*habit, streak), c.unit);
        // With target 3, three check-ins on Monday and two on Tuesday end the current streak at 0,
        // while Monday keeps the best at 1.
        EXPECT_EQ(HabitMetrics::bestStreak(*habit, moment), c.best);
        // Counts days that reach the target, scheduled or not: the weekdays-only habit gets 3 for
        // Sunday, Monday and Tuesday.
        EXPECT_EQ(HabitMetrics::completeDaysThisWeek(*habit, moment), c.completeThisWeek);
        // Differs where a schedule or target matters: the weekdays-only case gives 3 here, as
        // Saturday breaks the row, and the missed target of 3 still gives 2.
        EXPECT_EQ(habit->currentStreak(m_calendar.calendar()), c.recordStreak);
    }
}

TEST_F(HabitMetricsTest, CheckInsOfOneDayCountTogetherWhateverTheirTime)
{
    const auto habit =
        HabitBuilder(u"Water"_s).checkedIn({ day(-1, 0), day(-1, 23, 59), day(-1, 12), day(0, 0) }).make();

    // Midnight opens a day and 23:59 still belongs to it, so 10 March has three check-ins and the
    // midnight of 11 March counts for the 11th.
    EXPECT_EQ(HabitMetrics::checkInCount(*habit, day(-1, 15)), 3);
    const QHash<QDate, int> counts = HabitMetrics::dayCounts(*habit);
    EXPECT_EQ(counts, (QHash<QDate, int> { { QDate(2026, 3, 10), 3 }, { QDate(2026, 3, 11), 1 } }));
}

TEST_F(HabitMetricsTest, StreaksFollowTheEarliestRelevantDay)
{
    struct Case {
        const char *name;
        int createdDaysFromToday;
        QList<int> checkIns;
        int current;
        int best;
    };
    // Check-ins older than the creation day extend the streak, as the second case shows. In the
    // third, the gap at -4 separates a run of five from one of three. A creation day in the future
    // gives 0.
    const Case cases[] = {
        { "created today without check-ins", 0, {}, 0, 0 },
        { "a check-in before the creation day joins the streak", 0, { -2, -1 }, 2, 2 },
        { "five, a missed day, then three up to yesterday", -20, { -9, -8, -7, -6, -5, -3, -2, -1 }, 3, 5 },
        { "created in the future", 3, {}, 0, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto habit =
            HabitBuilder(u"Run"_s).createdAt(day(c.createdDaysFromToday, 9)).checkedIn(days(c.checkIns)).make();
        EXPECT_EQ(HabitMetrics::currentStreak(*habit, now()), c.current);
        EXPECT_EQ(HabitMetrics::bestStreak(*habit, now()), c.best);
    }
}

TEST_F(HabitMetricsTest, CompletionCountsScheduledDaysBackToTheCreationDay)
{
    struct Case {
        const char *name;
        int createdDaysFromToday;
        QList<int> weekdays;
        QList<int> checkIns;
        int window;
        HabitMetrics::Completion expected;
    };
    // The window counts scheduled days, not calendar days: for Mondays and window 3 it covers
    // offsets -2, -9 and -16, two of them done. It stops at the creation day, so ten days ago up
    // to today makes 11 days, of which 10 are done. Unlike streaks, completion ignores check-ins
    // from before the creation. With nothing scheduled the rate is 0, which avoids a division by
    // zero.
    const Case cases[] = {
        { "created ten days ago, all past days done",
          -10,
          {},
          { -10, -9, -8, -7, -6, -5, -4, -3, -2, -1 },
          30,
          { 10.0 / 11, 10, 11 } },
        { "window of 0", -10, {}, { -1 }, 0, { 0, 0, 0 } },
        { "Mondays only, window 3", -60, { 2 }, { -2, -9 }, 3, { 2.0 / 3, 2, 3 } },
        { "check-ins before the creation day are not examined", 0, {}, { -1, -2 }, 30, { 0, 0, 1 } },
        { "created today, today left out of the schedule", 0, { 2 }, {}, 30, { 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto habit = HabitBuilder(u"Read"_s)
                               .createdAt(day(c.createdDaysFromToday, 9))
                               .onWeekdays(c.weekdays)
                               .checkedIn(days(c.checkIns))
                               .make();
        const HabitMetrics::Completion completion = HabitMetrics::completion(*habit, now(), c.window);
        EXPECT_EQ(completion.completed, c.expected.completed);
        EXPECT_EQ(completion.scheduled, c.expected.scheduled);
        EXPECT_DOUBLE_EQ(completion.rate, c.expected.rate);
    }
}

TEST_F(HabitMetricsTest, HistoryLimitsCheckInsBeforeMergingDays)
{
    QList<QDateTime> checkIns;
    for (int offset = -14; offset <= 0; ++offset)
        checkIns << day(offset, 8) << day(offset, 20);
    const auto habit = HabitBuilder(u"Stretch"_s).checkedIn(checkIns).make();

    // The limit applies to check-ins, newest first: 20 of the 30, at two a day, cover the ten days
    // from 11 back to 2 March.
    const QList<HabitMetrics::HistoryEntry> history = HabitMetrics::history(*habit, 20);

    ASSERT_EQ(history.size(), 10);
    EXPECT_EQ(history.first(), (HabitMetrics::HistoryEntry { QDate(2026, 3, 11), 2 }));
    EXPECT_EQ(history.last(), (HabitMetrics::HistoryEntry { QDate(2026, 3, 2), 2 }));
    // A limit that cuts a day still reports all of its check-ins.
    EXPECT_EQ(HabitMetrics::history(*habit, 3).constLast(), (HabitMetrics::HistoryEntry { QDate(2026, 3, 10), 2 }));
    EXPECT_TRUE(HabitMetrics::history(*habit, 0).isEmpty());
}

TEST_F(HabitMetricsTest, WeeklyTrendJudgesDailyAndWeeklyModes)
{
    const HabitMetrics::Moment fromMonday = HabitMetrics::Moment::current(2);
    // Weeks from Monday: this week is Mon 9 to today, Wed 11; the one before Mon 2 to Sun 8.
    const auto daily = HabitBuilder(u"Floss"_s)
                           .createdAt(day(-1, 9))
                           .onWeekdays({ 2, 3, 4, 5, 6 })
                           .checkedIn(days({ -2, -1, 0 }))
                           .make();
    // A week holds its first day, the days done, the days due and whether it was met, with the
    // oldest week first. The current week has 3 days due, Monday to today, not 5. Weeks before the
    // creation day still have 5 due.
    const QList<HabitMetrics::WeekStat> dailyTrend = HabitMetrics::weeklyTrend(*daily, fromMonday, 3);
    ASSERT_EQ(dailyTrend.size(), 3);
    EXPECT_EQ(dailyTrend[0], (HabitMetrics::WeekStat { QDate(2026, 2, 23), 0, 5, false }));
    EXPECT_EQ(dailyTrend[1], (HabitMetrics::WeekStat { QDate(2026, 3, 2), 0, 5, false }));
    EXPECT_EQ(dailyTrend[2], (HabitMetrics::WeekStat { QDate(2026, 3, 9), 3, 3, true }));

    // Weekly goal 3: Saturday and Sunday count toward the goal though the schedule leaves them out.
    const auto weekly =
        HabitBuilder(u"Swim"_s).onWeekdays({ 2, 3, 4, 5, 6 }).weeklyGoal(3).checkedIn(days({ -4, -3, -2, -1 })).make();
    const QList<HabitMetrics::WeekStat> weeklyTrend = HabitMetrics::weeklyTrend(*weekly, fromMonday, 2);
    // The weekly habit is measured against its goal of 3, and the running week is not scaled down.
    // Saturday and Sunday make 2 in the earlier week, Monday and Tuesday 2 in this one, so neither
    // is met.
    EXPECT_EQ(weeklyTrend[0], (HabitMetrics::WeekStat { QDate(2026, 3, 2), 2, 3, false }));
    EXPECT_EQ(weeklyTrend[1], (HabitMetrics::WeekStat { QDate(2026, 3, 9), 2, 3, false }));
    EXPECT_TRUE(HabitMetrics::weeklyTrend(*weekly, fromMonday, 0).isEmpty());
}

TEST_F(HabitMetricsTest, StreakChampionIsTheFirstOfTheLongest)
{
    const auto four = HabitBuilder(u"Four"_s).checkedIn(days({ -4, -3, -2, -1 })).make();
    const auto sevenA = HabitBuilder(u"Seven A"_s).checkedIn(days({ -7, -6, -5, -4, -3, -2, -1 })).make();
    const auto sevenB = HabitBuilder(u"Seven B"_s).checkedIn(days({ -6, -5, -4, -3, -2, -1, 0 })).make();
    const auto none = HabitBuilder(u"None"_s).make();

    // Both sevens have a streak of 7: A ends yesterday with today still open, B includes today.
    // The tie goes to the one earlier in the list.
    const auto champion = HabitMetrics::streakChampion({ four.get(), sevenA.get(), sevenB.get(), none.get() }, now());
    ASSERT_TRUE(champion);
    EXPECT_EQ(champion->habit, sevenA.get());
    EXPECT_EQ(champion->streak, 7);
    // A streak of 0 does not win, even when no other habit competes.
    EXPECT_FALSE(HabitMetrics::streakChampion({ none.get() }, now()));
    EXPECT_EQ(HabitMetrics::todayProgress({}, now()), (HabitMetrics::Progress { 0, 0 }));
}

TEST_F(HabitMetricsTest, MonthGridAndWeekdaysFollowTheFirstWeekday)
{
    // leading is the number of blank cells before the 1st, and length the whole grid, filled up to
    // full weeks. November 2026 from Monday has 6 blanks and 30 days, 36 cells, so it takes 42.
    // February 2026 from Sunday fits exactly into 28.
    struct Case {
        int firstWeekday;
        QDate month;
        int leading;
        int length;
        QList<int> weekdays;
    };
    // April 2026 begins on a Wednesday; November 2026 (30 days) on a Sunday.
    const Case cases[] = {
        { 0, QDate(2026, 4, 15), 3, 35, { 1, 2, 3, 4, 5, 6, 7 } },
        { 2, QDate(2026, 4, 1), 2, 35, { 2, 3, 4, 5, 6, 7, 1 } },
        { 1, QDate(2026, 11, 30), 0, 35, { 1, 2, 3, 4, 5, 6, 7 } },
        { 2, QDate(2026, 11, 1), 6, 42, { 2, 3, 4, 5, 6, 7, 1 } },
        { 7, QDate(2026, 2, 1), 1, 35, { 7, 1, 2, 3, 4, 5, 6 } },
        { 1, QDate(2026, 2, 10), 0, 28, { 1, 2, 3, 4, 5, 6, 7 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString() + " from " + std::to_string(c.firstWeekday));
        // The day within the given month has no effect: the 15th and the 30th also produce a grid
        // starting at the 1st.
        const QList<std::optional<QDate>> grid = HabitMetrics::monthGrid(c.month, c.firstWeekday);
        EXPECT_EQ(grid.size(), c.length);
        for (int i = 0; i < c.leading; ++i)
            EXPECT_FALSE(grid[i]);
        ASSERT_TRUE(grid[c.leading]);
        EXPECT_EQ(*grid[c.leading], QDate(c.month.year(), c.month.month(), 1));
        EXPECT_EQ(HabitMetrics::orderedWeekdays(c.firstWeekday), c.weekdays);
    }
}

TEST_F(HabitMetricsTest, WeekdaySymbolsAndReminderLabels)
{
    EXPECT_EQ(HabitMetrics::weekdaySymbol(1), u"S"_s);
    EXPECT_EQ(HabitMetrics::weekdaySymbol(2), u"M"_s);
    // Numbers outside 1 to 7 give "S" as well. They are not counted round the week by sevens, or
    // -3 would become 4, a Wednesday.
    EXPECT_EQ(HabitMetrics::weekdaySymbol(0), u"S"_s);
    EXPECT_EQ(HabitMetrics::weekdaySymbol(8), u"S"_s);
    EXPECT_EQ(HabitMetrics::weekdaySymbol(-3), u"S"_s);

    const QLocale locale = m_calendar.calendar().locale();
    // The argument is minutes after midnight, so 540 is 9:00. Values beyond a day wrap: 1500 -
    // 1440 = 60, which is 1:00. The expected text uses the same locale, so the test does not
    // depend on a 12-hour or 24-hour format.
    EXPECT_EQ(HabitMetrics::reminderLabel(540), DateHelpers::shortTime(QTime(9, 0), locale));
    EXPECT_EQ(HabitMetrics::reminderLabel(1500), DateHelpers::shortTime(QTime(1, 0), locale));
    EXPECT_EQ(HabitMetrics::reminderLabel(0), DateHelpers::shortTime(QTime(0, 0), locale));
    EXPECT_EQ(HabitMetrics::reminderLabel(1439), DateHelpers::shortTime(QTime(23, 59), locale));
}

TEST_F(HabitMetricsTest, RecentDaysEndWithTheGivenDay)
{
    // Oldest day first, with the given day included; its time, here 23:00, does not matter.
    EXPECT_EQ(HabitMetrics::recentDays(3, day(0, 23)),
              (QList<QDate> { QDate(2026, 3, 9), QDate(2026, 3, 10), QDate(2026, 3, 11) }));
    EXPECT_TRUE(HabitMetrics::recentDays(0, day(0)).isEmpty());
}
} // namespace
