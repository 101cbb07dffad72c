/*
 * Checks the figures ForestCatalog derives from sessions: streaks, focus days, minutes, totals,
 * breakdowns by name and labels, along with the shield that keeps a streak alive. Sessions go into
 * the fixture's context and come back through sessions(), while shields are passed as dates or
 * held in a ForestProfile. Two rules run through the tests: a session belongs wholly to the local
 * day on which it starts, and withered sessions add time but make no streak day. LocalDays is
 * compared with Calendar directly, since both must name the same day and hour.
 */
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "core/services/focus/localdays.h"
#include "tests/core/services/focus/sessionbuilder.h"
#include "tests/support/servicesfixture.h"

using namespace Qt::StringLiterals;

// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class ForestStatisticsTest : public ServicesFixture {
protected:
    // The time is local and marks the session's start. Without lasting() a session is 1500 s long,
    // which is where the 25 minutes in the expected figures come from.
    SessionBuilder session(int daysFromToday, int hour = 12, int minute = 0)
    {
        return SessionBuilder(context(), day(daysFromToday, hour, minute));
    }
    [[nodiscard]] ForestCatalog::Sessions sessions() const { return context().fetch<FocusSession>().valueOr({}); }
    [[nodiscard]] const Calendar &calendar() const { return m_calendar.calendar(); }
};

// The streak runs back from today, or from yesterday while today has no focus yet, so an
// unfinished day does not break it. A shielded day counts like a focus day: focus on 0, -2 and -3
// with a shield on -1 makes 4.
TEST_F(ForestStatisticsTest, CurrentStreakCountsFocusAndShieldedDays)
{
    struct Case {
        const char *name;
        QList<int> focusDays;
        QList<int> witheredDays;
        QList<int> shieldedDays;
        int streak;
    };
    const Case cases[] = {
        { "nothing", {}, {}, {}, 0 },
        { "yesterday and the day before", { -1, -2 }, {}, {}, 2 },
        { "today as well", { 0, -1, -2 }, {}, {}, 3 },
        { "last focus two days ago", { -2, -3 }, {}, {}, 0 },
        { "a shield alone", {}, {}, { -1 }, 1 },
        { "a shield bridges a gap", { 0, -2, -3 }, {}, { -1 }, 4 },
        { "withered sessions make no day", { 0 }, { -1, -2 }, {}, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a store of its own, or the days of earlier cases would lengthen its
        // streak.
        context().removeAll();
        for (int d : c.focusDays)
            session(d).build();
        for (int d : c.witheredDays)
            session(d).withered().build();
        QList<QDateTime> shields;
        for (int d : c.shieldedDays)
            shields.append(day(d, 17, 45)); // any time of the day counts
        EXPECT_EQ(ForestCatalog::currentStreak(sessions(), shields, m_clock.now(), calendar()), c.streak);
    }
}

// Sunday has only 23 hours here. Going back 24 hours from Monday 00:30 lands on Saturday 23:30 and
// skips Sunday, so days must be stepped by the calendar and not by 86400 seconds.
TEST_F(ForestStatisticsTest, StreakAndDaysFollowLocalDaysAcrossTheClockChange)
{
    // Berlin moves its clocks forward in the night to Sunday, 29 March 2026.
    const QDateTime monday = m_calendar.at(2026, 3, 30, 0, 30);
    for (const QDateTime &start : { m_calendar.at(2026, 3, 28, 23, 30), m_calendar.at(2026, 3, 29, 0, 15),
                                    m_calendar.at(2026, 3, 29, 23, 45), monday })
        SessionBuilder(context(), start).build();
    // Four sessions fall on three days, because 00:15 and 23:45 are both on Sunday; together they
    // also make its 50 minutes below.
    EXPECT_EQ(ForestCatalog::focusDaySet(sessions(), calendar()).size(), 3);
    EXPECT_EQ(ForestCatalog::currentStreak(sessions(), {}, monday, calendar()), 3);

    const QList<GroveDayStat> week = ForestCatalog::dailyFocusMinutes(sessions(), 3, monday, calendar());
    ASSERT_EQ(week.size(), 3);
    EXPECT_EQ(week[0].day, m_calendar.at(2026, 3, 28));
    EXPECT_EQ(week[1].day, m_calendar.at(2026, 3, 29));
    EXPECT_EQ(week[1].minutes, 50);
    EXPECT_EQ(week[2].day, m_calendar.at(2026, 3, 30));
    EXPECT_EQ(week[2].minutes, 25);
}

// A token is spent only if yesterday has neither focus nor shield and the day before it has a
// completed session. A shield on the day before is not enough, so shields cannot be chained over a
// longer gap.
TEST_F(ForestStatisticsTest, ShieldCoversOnlyTheSingleMissedDay)
{
    struct Case {
        const char *name;
        int tokens;
        QList<int> focusDays;
        QList<int> shieldedDays;
        bool spent;
    };
    const Case cases[] = {
        { "yesterday missed after a focus day", 1, { -2 }, {}, true },
        { "no tokens", 0, { -2 }, {}, false },
        { "yesterday was a focus day", 1, { -1, -2 }, {}, false },
        { "yesterday already shielded", 1, { -2 }, { -1 }, false },
        { "the day before only shielded", 2, {}, { -2 }, false },
        { "nothing to keep", 1, {}, {}, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        for (int d : c.focusDays)
            session(d).build();
        ForestProfile profile;
        profile.setStreakProtectionTokens(c.tokens);
        QList<QDateTime> shields;
        for (int d : c.shieldedDays)
            shields.append(day(d, 8));
        profile.setProtectedDays(shields);

        EXPECT_EQ(ForestCatalog::autoProtectStreak(profile, sessions(), m_clock.now(), calendar()), c.spent);
        // The profile is changed in place: a spent token and a new protected day go together, and
        // a refusal leaves both as they were.
        EXPECT_EQ(profile.streakProtectionTokens(), c.spent ? c.tokens - 1 : c.tokens);
        ASSERT_EQ(profile.protectedDays().size(), shields.size() + (c.spent ? 1 : 0));
        if (c.spent) {
            // The new day goes to the end of the list, as the start of yesterday and not as the
            // present time.
            EXPECT_EQ(profile.protectedDays().constLast(), day(-1));
            EXPECT_FALSE(ForestCatalog::autoProtectStreak(profile, sessions(), m_clock.now(), calendar()))
                << "a second call finds yesterday covered";
        }
    }
}

// Time counts whether or not the session was completed, so 1500 + 300 gives 1800 s, while the
// break's 900 s are ignored. The completed count takes only the first session.
TEST_F(ForestStatisticsTest, TotalsCountAndAverage)
{
    session(0).build();
    session(0).lasting(300).withered().build();
    session(-1).lasting(0).unfinished().build();
    session(-1).lasting(900).kind(u"shortBreak"_s).build();
    EXPECT_EQ(ForestCatalog::totalFocusSeconds(sessions()), 1800);
    EXPECT_EQ(ForestCatalog::completedFocusCount(sessions()), 1);
    // The average divides by the sessions that have a length: 1800 / 2 = 900. Dividing by three,
    // with the 0 s session included, would give 600.
    EXPECT_EQ(ForestCatalog::averageSessionSeconds(sessions()), 900) << "sessions of 0 s are left out";
    EXPECT_EQ(ForestCatalog::averageSessionSeconds({}), 0);
    // One more second makes 1801 / 3, a little over 600, so the fraction is dropped.
    session(0).lasting(1).build();
    EXPECT_EQ(ForestCatalog::averageSessionSeconds(sessions()), 600) << "rounded toward zero";
}

TEST_F(ForestStatisticsTest, DailyMinutesGiveOneEntryPerDayOldestFirst)
{
    // 59 s make no full minute, so today shows 0.
    session(0, 8).lasting(59).build();
    session(-2, 9).lasting(1500).withered().build();
    // Runs past midnight, but all 25 minutes stay on the day it started. With the withered session
    // of the same day that makes 50, at index 4 of a list that begins at day -6.
    session(-2, 23, 50).lasting(1500).build();
    // One day too old for a list of seven that includes today.
    session(-7).build();
    const QList<GroveDayStat> week = ForestCatalog::dailyFocusMinutes(sessions(), 7, m_clock.now(), calendar());
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.last().day, day(0));
    EXPECT_EQ(week.first().day, day(-6));
    QList<int> minutes;
    for (const GroveDayStat &stat : week)
        minutes.append(stat.minutes);
    EXPECT_EQ(minutes, (QList<int> { 0, 0, 0, 0, 50, 0, 0 }));
    EXPECT_TRUE(ForestCatalog::dailyFocusMinutes(sessions(), 0, m_clock.now(), calendar()).isEmpty());
}

// Nothing is split at the edges of the range. The session from 23:50 yesterday adds nothing though
// it reaches into today, and the one from 23:59 counts in full: 10 + 25 = 35.
TEST_F(ForestStatisticsTest, MinutesInARangeCountSessionsByTheirStart)
{
    session(-1, 23, 50).build();
    session(0, 9).lasting(600).withered().build();
    session(0, 23, 59).build();
    EXPECT_EQ(ForestCatalog::focusMinutes(sessions(), day(0), day(1)), 35);
}

// Names are trimmed before they are compared, but case is kept, so Math gathers 1500 + 600 = 2100
// s while math stays a slice of its own.
TEST_F(ForestStatisticsTest, BreakdownsMergeTrimmedNamesLargestFirst)
{
    session(0).lasting(1500).subject(u"Math"_s).project(u"School"_s).build();
    session(0).lasting(600).subject(u"  Math"_s).project(u"\tSchool "_s).build();
    // Blank names get no slice. If they did, these 900 s would come second in both lists.
    session(0).lasting(900).subject(u""_s).project(u" "_s).build();
    session(0).lasting(300).subject(u"Art"_s).project(u"Home"_s).build();
    // Breaks are left out; otherwise Art would lead with 5300 s.
    session(0).lasting(5000).subject(u"Art"_s).project(u"Home"_s).kind(u"longBreak"_s).build();
    session(0).lasting(100).subject(u"math"_s).build();

    const QList<GroveBreakdownSlice> subjects = ForestCatalog::subjectBreakdown(sessions(), 6);
    EXPECT_EQ(subjects, (QList<GroveBreakdownSlice> { { u"Math"_s, 2100 }, { u"Art"_s, 300 }, { u"math"_s, 100 } }));
    // The limit is applied after sorting, so the largest slice is the one that stays.
    EXPECT_EQ(ForestCatalog::subjectBreakdown(sessions(), 1), (QList<GroveBreakdownSlice> { { u"Math"_s, 2100 } }));
    EXPECT_TRUE(ForestCatalog::subjectBreakdown(sessions(), 0).isEmpty());
    EXPECT_EQ(ForestCatalog::projectBreakdown(sessions(), 6),
              (QList<GroveBreakdownSlice> { { u"School"_s, 2100 }, { u"Home"_s, 300 } }));
}

// Art is stored first but has the oldest start, so it comes last. Neither the blank subject nor
// the one on the break adds an entry.
TEST_F(ForestStatisticsTest, RecentSubjectsAreDistinctAndNewestFirst)
{
    session(-3).subject(u"Art"_s).build();
    session(0).subject(u"math"_s).build();
    session(-2).subject(u"\t"_s).build();
    session(-1).subject(u" Math "_s).kind(u"shortBreak"_s).build();
    EXPECT_EQ(ForestCatalog::recentSubjects(sessions(), 8), (QStringList { u"math"_s, u"Art"_s }));
    // Unlike the breakdowns, a limit of 0 still gives the newest subject.
    EXPECT_EQ(ForestCatalog::recentSubjects(sessions(), 0), (QStringList { u"math"_s }));
}

// Seconds are cut off, not rounded, so 3599 s is 59m. Minutes get two digits only behind an hour,
// and hours run on past a day: 90000 / 3600 = 25.
TEST_F(ForestStatisticsTest, DurationLabels)
{
    const std::pair<qint64, QString> cases[] = {
        { 0, u"0m"_s },        { 59, u"0m"_s },       { 2700, u"45m"_s },    { 3599, u"59m"_s },
        { 3600, u"1h 00m"_s }, { 3660, u"1h 01m"_s }, { 7500, u"2h 05m"_s }, { 90000, u"25h 00m"_s },
    };
    for (const auto &[seconds, label] : cases)
        EXPECT_EQ(ForestCatalog::durationLabel(seconds), label) << seconds;
}

TEST_F(ForestStatisticsTest, LocalDaysAgreeWithTheCalendarAroundTheClockChange)
{
    // 01:59 and 03:00 on 29 March are one minute apart, as the hour between is skipped that night.
    // The last two instants go back in time on purpose.
    const QDateTime instants[] = {
        m_calendar.at(2026, 3, 28, 23, 30), m_calendar.at(2026, 3, 29, 0, 0),   m_calendar.at(2026, 3, 29, 1, 59),
        m_calendar.at(2026, 3, 29, 3, 0),   m_calendar.at(2026, 3, 29, 23, 59), m_calendar.at(2026, 3, 30, 0, 0),
        m_calendar.at(2026, 3, 30, 7, 59),  m_calendar.at(2026, 3, 29, 22, 0),  m_calendar.at(2026, 3, 27, 12, 0),
    };
    // One object answers for all the instants, so whatever it keeps from one of them must not
    // spoil the answer for the next, later or earlier.
    LocalDays local(calendar());
    for (const QDateTime &instant : instants) {
        SCOPED_TRACE(instant.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(local.dateOf(instant), calendar().dateOf(instant));
        EXPECT_EQ(local.hourOf(instant), calendar().timeOf(instant).hour());
    }
}
