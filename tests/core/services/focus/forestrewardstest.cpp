/*
 * Checks how ForestCatalog turns focus sessions into points, a statistics snapshot and
 * achievements. The tests store sessions through SessionBuilder, read them back with sessions()
 * and pass them on together with the fixture's clock time and calendar, so the results don't
 * depend on the day of the run. evaluateAchievements writes its unlocks into the profile it is
 * given, so the order of calls on one profile matters. A test that needs a second history empties
 * the context first.
 */
#include "core/models/forestprofile.h"
#include "core/services/focus/forestcatalog.h"
#include "tests/core/services/focus/sessionbuilder.h"
#include "tests/support/servicesfixture.h"

using namespace Qt::StringLiterals;

// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class ForestRewardsTest : public ServicesFixture {
protected:
    // Days are offsets from the fixture's today, so -1 is yesterday. The default of noon stays
    // clear of the early and late hours that earn achievements of their own.
    SessionBuilder session(int daysFromToday, int hour = 12, int minute = 0)
    {
        return SessionBuilder(context(), day(daysFromToday, hour, minute));
    }
    // A failed fetch yields an empty list, so it shows up as a wrong figure and not as an error of
    // its own.
    [[nodiscard]] ForestCatalog::Sessions sessions() const { return context().fetch<FocusSession>().valueOr({}); }
    [[nodiscard]] const Calendar &calendar() const { return m_calendar.calendar(); }
    [[nodiscard]] static QStringList ids(const QList<GroveAchievement> &achievements)
    {
        QStringList result;
        for (const GroveAchievement &achievement : achievements)
            result.append(achievement.id);
        return result;
    }
};

TEST_F(ForestRewardsTest, PointsForLengthStreakAndLinkedTask)
{
    struct Case {
        int minutes;
        GrovePointsAward plain;
        GrovePointsAward withYesterdayAndTask;
    };
    // The first part is the minutes, but at least 1. The streak part fits a quarter of that,
    // rounded to the nearest whole with halves going up, and again at least 1: 10 gives 2.5 and so
    // 3, 25 gives 6.25 and so 6, 50 gives 12.5 and so 13. A linked task adds a flat 5.
    const Case cases[] = {
        { 0, { 1, 0, 0 }, { 1, 1, 5 } },    { 2, { 2, 0, 0 }, { 2, 1, 5 } },     { 10, { 10, 0, 0 }, { 10, 3, 5 } },
        { 25, { 25, 0, 0 }, { 25, 6, 5 } }, { 50, { 50, 0, 0 }, { 50, 13, 5 } },
    };
    session(-1, 23, 30).build();
    const ForestCatalog::Sessions history = sessions();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        // The rated session stays out of the store, so it cannot be part of its own history.
        auto plain = SessionBuilder(context(), m_clock.now()).buildUnstored();
        EXPECT_EQ(ForestCatalog::pointsAwarded(*plain, c.minutes, {}, calendar()), c.plain);
        auto linked =
            SessionBuilder(context(), m_clock.now()).linkedTo(QUuid::createUuid(), u"Essay"_s).buildUnstored();
        EXPECT_EQ(ForestCatalog::pointsAwarded(*linked, c.minutes, history, calendar()), c.withYesterdayAndTask);
    }
    EXPECT_EQ((GrovePointsAward { 25, 6, 5 }).total(), 36);
}

// The day that counts is the one before the session's start, not the one before now. A session
// started yesterday at 23:50 needs focus two days ago; another session from yesterday morning
// earns it nothing.
TEST_F(ForestRewardsTest, StreakBonusNeedsACompletedSessionOnTheDayBeforeTheStart)
{
    struct Case {
        const char *name;
        // Held as a function because it must run after removeAll() in the loop; sessions built
        // along with the table would be wiped before the first check.
        std::function<void()> history;
        QDateTime start;
        int bonus;
    };
    const Case cases[] = {
        { "completed yesterday late", [this] { session(-1, 23, 30).build(); }, m_clock.now(), 6 },
        { "withered yesterday", [this] { session(-1).withered().build(); }, m_clock.now(), 0 },
        { "two days ago", [this] { session(-2).build(); }, m_clock.now(), 0 },
        { "a shield is no focus", [] {}, m_clock.now(), 0 },
        { "started before midnight, bonus from the day before", [this] { session(-2).build(); }, day(-1, 23, 50), 6 },
        { "started before midnight, yesterday does not count", [this] { session(-1, 9).build(); }, day(-1, 23, 50), 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        c.history();
        auto completed = SessionBuilder(context(), c.start).buildUnstored();
        EXPECT_EQ(ForestCatalog::pointsAwarded(*completed, 25, sessions(), calendar()).streakBonus, c.bonus);
    }
}

// Early ends before 08:00 and late begins at 22:00, judged by the start: 07:59 is early, 21:59 is
// not yet late even though 25 minutes from there pass 22:00.
TEST_F(ForestRewardsTest, SnapshotHoursAndDays)
{
    session(-1, 7, 59).build();
    session(-1, 21, 59).build();
    GroveStatsSnapshot stats = ForestCatalog::snapshot(sessions(), ForestProfile(), false, m_clock.now(), calendar());
    EXPECT_TRUE(stats.hasEarlyBird);
    EXPECT_FALSE(stats.hasNightOwl);

    context().removeAll();
    session(0, 8).build();
    session(0, 22).build();
    // A withered session still counts as planted and adds its time, so three sessions of 1500 s
    // give 4500 s, but it is left out of the completed count, the best day and the early hour.
    session(0, 6).withered().build();
    stats = ForestCatalog::snapshot(sessions(), ForestProfile(), true, m_clock.now(), calendar());
    EXPECT_FALSE(stats.hasEarlyBird) << "08:00 is not early, and a withered session finished nothing";
    EXPECT_TRUE(stats.hasNightOwl);
    EXPECT_EQ(stats.maxSessionsInOneDay, 2);
    EXPECT_EQ(stats.plantedCount, 3);
    EXPECT_EQ(stats.completedSessions, 2);
    EXPECT_EQ(stats.totalFocusSeconds, 4500);
    EXPECT_EQ(stats.currentStreak, 1);
    EXPECT_EQ(stats.unlockedSpeciesCount, 2);
    EXPECT_EQ(stats.unlockedSceneCount, 1);
    EXPECT_TRUE(stats.didCompleteLinkedTask);
}

TEST_F(ForestRewardsTest, AchievementsUnlockOnceDatedNow)
{
    ForestProfile profile;
    session(0).build();
    EXPECT_EQ(ids(ForestCatalog::evaluateAchievements(profile, sessions(), false, m_clock.now(), calendar())),
              QStringList { u"first-bloom"_s });
    EXPECT_EQ(profile.unlockedAchievements(), (QMap<QString, QDateTime> { { u"first-bloom"_s, m_clock.now() } }));
    // Keeps the encoded form to show that a call with nothing new to unlock leaves the stored data
    // as it was.
    const std::optional<QByteArray> stored = profile.achievementsData();
    EXPECT_TRUE(ForestCatalog::evaluateAchievements(profile, sessions(), false, m_clock.now(), calendar()).isEmpty());
    EXPECT_EQ(profile.achievementsData(), stored);

    // Five species meet botanist, and the flag passed as true below meets the-closer. first-bloom
    // is already held, so it is not returned again.
    profile.setUnlockedPlantIDs({ u"sprout"_s, u"daisy"_s, u"tulip"_s, u"fern"_s, u"oak"_s });
    EXPECT_EQ(ids(ForestCatalog::evaluateAchievements(profile, sessions(), true, m_clock.now(), calendar())),
              (QStringList { u"botanist"_s, u"the-closer"_s }));
    EXPECT_TRUE(ForestCatalog::evaluateAchievements(profile, sessions(), true, m_clock.now(), calendar()).isEmpty());
}

TEST_F(ForestRewardsTest, MarathonNeedsFourCompletedSessionsInOneDay)
{
    ForestProfile profile;
    // These hours lie between the early and the late limit, so no achievement for the hour mixes
    // into the exact list expected at the end.
    for (int hour : { 9, 11, 13 })
        session(0, hour).build();
    session(0, 15).withered().build();
    EXPECT_FALSE(ids(ForestCatalog::evaluateAchievements(profile, sessions(), false, m_clock.now(), calendar()))
                     .contains(u"marathon"_s));
    // The fourth completed session tips it. Only marathon comes back because the call above has
    // already unlocked first-bloom.
    session(0, 17).build();
    EXPECT_EQ(ids(ForestCatalog::evaluateAchievements(profile, sessions(), false, m_clock.now(), calendar())),
              QStringList { u"marathon"_s });
}

TEST_F(ForestRewardsTest, UnlockedAchievementStaysWhenItsFigureFalls)
{
    ForestProfile profile;
    for (int d = 0; d > -7; --d)
        session(d).build();
    EXPECT_TRUE(ids(ForestCatalog::evaluateAchievements(profile, sessions(), false, m_clock.now(), calendar()))
                    .contains(u"streak-7"_s));
    // Ten days on the streak is broken, yet the unlock remains with its first date; evaluation
    // adds entries and does not take them back.
    const QDateTime later = m_clock.now().addDays(10);
    EXPECT_TRUE(ForestCatalog::evaluateAchievements(profile, sessions(), false, later, calendar()).isEmpty());
    EXPECT_EQ(profile.unlockedAchievements().value(u"streak-7"_s), m_clock.now());
}
