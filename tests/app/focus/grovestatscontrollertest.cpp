/*
 * Fills the store with sessions at chosen times and checks the figures that the statistics page
 * draws from them: tiles, the week's comparison, subjects, the daily chart with its axis, and the
 * minutes for the goal cards. The controller reads sessions from the shared context and the daily
 * goal from the rewarder's profile, which exists only once a test has installed it. After
 * inserting, the tests call settle() before they read. Lists arrive as variants holding small
 * value types, which the tests unpack.
 */
#include "app/focus/grovestatscontroller.h"

#include "app/focus/grovechartmarks.h"
#include "app/focus/grovestatslice.h"
#include "app/focus/grovestattile.h"
#include "app/focus/groveweekcolumn.h"
#include "app/menuchoice.h"
#include "core/models/focussession.h"
#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

using namespace Qt::StringLiterals;

// Now is Wednesday, 11 March 2026, 10:00 in Berlin; weeks start on Sunday.
class GroveStatsControllerTest : public FocusViewFixture {
protected:
    // A session that is not completed is marked withered, so the helper makes just two kinds:
    // finished and given up.
    void session(const QDateTime &start, int seconds, bool completed = true, const QString &subject = {})
    {
        auto *made = context().insert(new FocusSession(start, u"focus"_s));
        made->setDurationSeconds(seconds);
        made->setCompleted(completed);
        made->setWithered(!completed);
        made->setSubjectName(subject);
    }
    [[nodiscard]] QStringList tileValues() const
    {
        QStringList values;
        for (const QVariant &tile : m_stats.tiles())
            values.append(tile.value<GroveStatTile>().value);
        return values;
    }

    GroveStatsController m_stats { context(), m_rewarder, m_theme };
};

TEST_F(GroveStatsControllerTest, AnEmptyStoreReadsZeroEverywhere)
{
    EXPECT_EQ(tileValues(), (QStringList { u"0m"_s, u"0"_s, u"0 days"_s, u"0m"_s }));
    // The chart covers 14 days until a range is chosen, and days without sessions keep their
    // place.
    EXPECT_EQ(m_stats.days().size(), 14);
    EXPECT_LT(m_stats.goalFraction(), 0) << "no profile, no goal line";
    EXPECT_TRUE(m_stats.subjects().isEmpty());
    EXPECT_EQ(m_stats.bestDayName(), u"—"_s);
    EXPECT_EQ(m_stats.lastWeekLine(), u"Last week: 0m · 0 sessions"_s);
    ASSERT_FALSE(m_stats.weekColumns().isEmpty());
    EXPECT_EQ(m_stats.weekColumns().constFirst().value<GroveWeekColumn>().deltaText, u"even"_s);
}

TEST_F(GroveStatsControllerTest, TilesWeekAndBestDay)
{
    // The five sessions add up to 8500 seconds, which is 141 whole minutes or 2h 21m. The count of
    // 4 leaves out the given-up one, but the last tile takes it in: 8500 / 5 = 1700 seconds, or
    // 28m. The streak of 3 runs over today, the shielded Tuesday and Monday.
    session(day(0, 8), 1500);
    session(day(-1, 8), 1000, false, u" Math"_s);
    session(day(-2, 9), 3000, true, u"Math"_s);
    session(day(-7, 9), 1500);
    session(day(-7, 11), 1500);
    m_rewarder.install(m_store.container());
    settle();
    // The reward step spent the shield on Tuesday, whose session was given up.
    EXPECT_EQ(tileValues(), (QStringList { u"2h 21m"_s, u"4"_s, u"3 days"_s, u"28m"_s }));

    const QVariantList week = m_stats.weekColumns();
    ASSERT_FALSE(week.isEmpty());
    // Since Sunday there are 1500 + 1000 + 3000 = 5500 seconds, or 91 whole minutes, against 50 in
    // the week before, hence up 41m. The sessions column counts completed ones only, two in each
    // week, and so is equal.
    EXPECT_EQ(week[0].value<GroveWeekColumn>().value, u"1h 31m"_s);
    EXPECT_EQ(week[0].value<GroveWeekColumn>().accessibleName, u"Focused: 1h 31m, up 41m versus last week"_s);
    EXPECT_EQ(week[1].value<GroveWeekColumn>().deltaSymbol, u"equal"_s);
    // The best day is a single date and not a sum by weekday: the two Wednesdays together hold 75
    // minutes, more than Monday's 50.
    EXPECT_EQ(m_stats.bestDayName(), u"Monday"_s);
    EXPECT_EQ(m_stats.bestDayMinutes(), u"50m"_s);
    EXPECT_EQ(m_stats.lastWeekLine(), u"Last week: 50m · 2 sessions"_s);

    // " Math" and "Math" are one subject with 4000 seconds, or 66 whole minutes, and the given-up
    // session counts. Sessions without a subject get no slice.
    ASSERT_EQ(m_stats.subjects().size(), 1);
    EXPECT_EQ(m_stats.subjects().constFirst().value<GroveStatSlice>().accessibleName, u"Math, 1h 06m"_s);
    m_stats.setRangeDays(7);
    EXPECT_EQ(m_stats.days().size(), 7);
    EXPECT_GT(m_stats.goalFraction(), 0) << "the profile's daily goal of 120 minutes";
}

// The view paints each tile's icon in its tint (the accent colour where there is none) and each
// week figure's change in the colour of its sign.
TEST_F(GroveStatsControllerTest, TilesCarryTheirTintAndWeekColumnsTheSignOfTheirChange)
{
    // This week has 25 minutes against 50 in the last, but one session in each, so one column
    // falls while the other stays even.
    session(day(0, 8), 1500);
    session(day(-7, 9), 3000);
    settle();

    QList<GroveStatTile> tiles;
    for (const QVariant &tile : m_stats.tiles())
        tiles.append(tile.value<GroveStatTile>());
    ASSERT_EQ(tiles.size(), 4);
    EXPECT_EQ(tiles[0].label, u"Total Focus"_s);
    EXPECT_EQ(tiles[0].icon, u"hourglass"_s);
    EXPECT_FALSE(tiles[0].tint.isValid()) << "the accent colour";
    EXPECT_EQ(tiles[1].tint, m_theme.successColor());
    EXPECT_EQ(tiles[2].label, u"Current Streak"_s);
    EXPECT_TRUE(tiles[3].tint.isValid());

    const QVariantList week = m_stats.weekColumns();
    ASSERT_EQ(week.size(), 2);
    const auto focused = week[0].value<GroveWeekColumn>();
    EXPECT_EQ(focused.deltaSign, -1);
    EXPECT_EQ(focused.deltaSymbol, u"arrow.down.right"_s);
    // The text gives the size of the change without a minus, since sign and symbol already tell
    // its direction.
    EXPECT_EQ(focused.deltaText, u"25m"_s);
    const auto sessions = week[1].value<GroveWeekColumn>();
    EXPECT_EQ(sessions.deltaSign, 0);
    EXPECT_EQ(sessions.deltaText, u"even"_s);
}

TEST_F(GroveStatsControllerTest, TheRangeSegmentsAreAWeekTwoWeeksAndAMonth)
{
    struct Case {
        int index;
        int days;
    };
    // Indexes 3 and -1 match no segment and leave the range at 30 days.
    const Case cases[] = { { 0, 7 }, { 1, 14 }, { 2, 30 }, { 3, 30 }, { -1, 30 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        m_stats.setRangeIndex(c.index);
        EXPECT_EQ(m_stats.rangeDays(), c.days);
        EXPECT_EQ(m_stats.days().size(), c.days);
    }
    // The segments say each range, and the index of each is the range it names.
    const QVariantList choices = GroveStatsController::rangeChoices();
    ASSERT_EQ(choices.size(), 3);
    const QStringList labels { u"Week"_s, u"2 Weeks"_s, u"Month"_s };
    for (int index = 0; index < 3; ++index) {
        const auto choice = choices[index].value<MenuChoice>();
        EXPECT_EQ(choice.label, labels[index]);
        m_stats.setRangeIndex(index);
        EXPECT_EQ(choice.value.toInt(), m_stats.rangeDays());
    }
    m_stats.setRangeDays(14);
    EXPECT_EQ(m_stats.rangeIndex(), 1);
    // A length that is not on offer is ignored, so the 14 days set just before stay in force.
    m_stats.setRangeDays(10);
    EXPECT_EQ(m_stats.rangeDays(), 14) << "only the three ranges are offered";
}

// The chart's value axis runs from 0 in round steps to just above the longest day or the goal,
// and each bar and the goal line sit at their minutes on it.
TEST_F(GroveStatsControllerTest, TheValueAxisMarksRoundMinutesUpToTheLongestDayOrTheGoal)
{
    // Asks for the marks anew on each call, as the axis changes with every session and with the
    // goal.
    const auto labels = [this] {
        QStringList shown;
        for (const QVariant &mark : m_stats.valueMarks())
            shown.append(mark.value<GroveChartMark>().label);
        return shown;
    };
    const auto markFraction = [](const QVariant &entry) { return entry.value<GroveChartMark>().fraction; };
    const auto barFraction = [](const QVariant &entry) { return entry.value<GroveChartBar>().fraction; };

    EXPECT_EQ(labels(), (QStringList { u"0m"_s, u"5m"_s, u"10m"_s })) << "an empty chart keeps a readable scale";

    session(day(0, 8), 47 * 60);
    settle();
    // The longest day has 47 minutes, so steps of 15 end at 60, the first mark above it. The third
    // mark is then 30 / 60 and the bar 47 / 60.
    EXPECT_EQ(labels(), (QStringList { u"0m"_s, u"15m"_s, u"30m"_s, u"45m"_s, u"60m"_s }));
    EXPECT_DOUBLE_EQ(markFraction(m_stats.valueMarks().at(2)), 0.5);
    ASSERT_FALSE(m_stats.days().isEmpty());
    // Today is the last entry, as the days run from oldest to newest.
    EXPECT_DOUBLE_EQ(barFraction(m_stats.days().constLast()), 47.0 / 60);

    m_rewarder.install(m_store.container());
    settle();
    // The profile's daily goal of 120 minutes is the highest point now.
    EXPECT_EQ(labels(), (QStringList { u"0m"_s, u"30m"_s, u"60m"_s, u"90m"_s, u"120m"_s }));
    // The goal falls exactly on the top mark, so no further step is added. The same bar shrinks to
    // 47 / 120, because everything is measured against the new top.
    EXPECT_DOUBLE_EQ(m_stats.goalFraction(), 1.0);
    EXPECT_DOUBLE_EQ(barFraction(m_stats.days().constLast()), 47.0 / 120);

    // For 1000 minutes the step grows to 360, and three of them reach 1080. The labels stay in
    // minutes even at this size.
    session(day(-1, 8), 1000 * 60);
    settle();
    EXPECT_EQ(labels(), (QStringList { u"0m"_s, u"360m"_s, u"720m"_s, u"1080m"_s }));
    ASSERT_FALSE(m_stats.valueMarks().isEmpty());
    EXPECT_DOUBLE_EQ(markFraction(m_stats.valueMarks().constLast()), 1.0);
}

TEST_F(GroveStatsControllerTest, DeltaDescriptions)
{
    // The sign turns into a word and the number loses its minus. The unit is appended as given,
    // and at zero both number and unit are dropped.
    EXPECT_EQ(GroveStatsController::deltaDescription(60, u"m"_s), u"up 60m"_s);
    EXPECT_EQ(GroveStatsController::deltaDescription(-2, QString()), u"down 2"_s);
    EXPECT_EQ(GroveStatsController::deltaDescription(0, u"m"_s), u"even"_s);
}

TEST_F(GroveStatsControllerTest, GoalCardsCountTodayAndTheSystemWeek)
{
    EXPECT_FALSE(m_stats.hasProfile()) << "no goal cards without a profile";
    session(day(0, 8), 1500);
    // Two sessions of 40 seconds are each less than a minute, but together they lift the day: 1500
    // + 40 + 40 = 1580 seconds, or 26 minutes. Cutting each session to whole minutes first would
    // give 25.
    session(day(0, 9), 40, false);
    session(day(0, 9, 30), 40, false);
    session(day(-3, 9), 600); // Sunday, the first day of the system's week
    session(day(-4, 9), 3000); // Saturday, last week
    session(day(1, 9), 600); // tomorrow, after the clock was set back
    m_rewarder.install(m_store.container());
    settle();
    EXPECT_TRUE(m_stats.hasProfile());
    EXPECT_EQ(m_stats.minutesToday(), 26) << "given-up sessions count, in whole minutes of the summed seconds";
    // Sunday's 600 seconds and tomorrow's 600 join today's 1580 to make 2780, or 46 whole minutes.
    // Tomorrow still lies in this week, so it counts here but not in today's figure, and
    // Saturday's 3000 stay out.
    EXPECT_EQ(m_stats.minutesThisWeek(), 46);
}
