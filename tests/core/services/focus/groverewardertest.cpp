/*
 * Runs GroveRewarder against a real FocusEngine and the fixture's store to check what a finished
 * session brings: points, a toast, an activity entry, achievements and the offer of the linked
 * task. install() connects the rewarder to the engine and also settles points still owed from
 * stored sessions, so most tests call it before they complete a session. Session time passes on
 * m_clock, while the toast's wait passes on manual timers, and each has to be advanced on its own.
 * The profile is created on demand and lives in the store.
 */
#include "core/services/focus/groverewarder.h"

#include "core/models/activityevent.h"
#include "core/models/forestprofile.h"
#include "core/services/focus/focusengine.h"
#include "core/services/focus/inflightsession.h"
#include "core/services/shell/settingsstore.h"
#include "platform/jsoncoding.h"
#include "tests/core/services/focus/sessionbuilder.h"
#include "tests/support/manualtimers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Now is Wednesday, 11 March 2026, 10:00 in Berlin.
class GroveRewarderTest : public ServicesFixture {
protected:
    // The engine gets the store here, the rewarder only through install(), so a test can still see
    // how the rewarder behaves without one.
    GroveRewarderTest() { m_engine.setContainer(&m_store.container()); }

    SessionBuilder session(int daysFromToday, int hour = 12)
    {
        return SessionBuilder(context(), day(daysFromToday, hour));
    }
    // Null when the store has no profile or the fetch fails; tests that use the result unchecked
    // have called install() before.
    [[nodiscard]] ForestProfile *profile() const
    {
        const QList<ForestProfile *> profiles = context().fetch<ForestProfile>().valueOr({});
        return profiles.isEmpty() ? nullptr : profiles.first();
    }
    [[nodiscard]] QList<ActivityEvent *> activity() const { return context().fetch<ActivityEvent>().valueOr({}); }
    // A focus session of these minutes run to its end on the engine.
    void completeSession(int minutes)
    {
        // The length has to be set before start(), so that advancing the clock by the same minutes
        // brings the session exactly to its end. tick() is what makes the engine notice.
        m_settings.setFocusMinutes(minutes);
        m_engine.start();
        m_clock.advance(minutes * 60);
        (void)m_engine.tick();
    }

    FocusEngine m_engine { m_settings, m_timers };
    // Declared after the engine because it takes the engine in its constructor. The toast is set
    // to 1000 ms to keep the steps in the tests simple.
    GroveRewarder m_rewarder { m_engine, m_settings, m_timers, 1000ms };
};

// The award is 25 for the minutes, 6 for yesterday's focus and 5 for the task, 36 in all. The same
// figure must reach the session, both totals in the profile and the toast.
TEST_F(GroveRewarderTest, LinkedSessionAfterYesterdaysFocusEarnsItsFullAward)
{
    session(-1).build();
    m_rewarder.install(m_store.container());
    // Comes after install(), so that the changes made by the setup are not mistaken for those of
    // the completed session.
    startFromEmptyOutbox();
    const QUuid task = QUuid::createUuid();
    m_engine.setLinkedTask(task, u"Essay"_s);
    m_engine.setPlantID(u"oak"_s);
    completeSession(25);

    const QList<FocusSession *> sessions = context().fetch<FocusSession>().valueOr({});
    ASSERT_EQ(sessions.size(), 2);
    const FocusSession *completed = sessions.last();
    EXPECT_EQ(completed->pointsEarned(), 36);
    EXPECT_EQ(profile()->points(), 36);
    EXPECT_EQ(profile()->totalPointsEarned(), 36);
    EXPECT_EQ(m_rewarder.lastPoints(), 36);
    EXPECT_EQ(m_rewarder.lastSpeciesID(), u"oak"_s);
    // 25 minutes are 1500 s, which lies in the range from 900 to 1799 s for stage 4.
    EXPECT_EQ(m_rewarder.lastStage(), 4);
    EXPECT_EQ(m_rewarder.pendingTaskID(), task);
    EXPECT_EQ(m_rewarder.pendingTaskTitle(), u"Essay"_s);

    ASSERT_EQ(activity().size(), 1);
    const ActivityEvent *entry = activity().constFirst();
    EXPECT_EQ(entry->entityKind(), u"focus"_s);
    EXPECT_EQ(entry->entityID(), completed->id());
    EXPECT_EQ(entry->entityTitle(), u"Essay"_s);
    EXPECT_EQ(entry->action(), u"completed"_s);
    EXPECT_EQ(entry->detail(), u"25 min focus"_s);
    // Sharing was not switched on, so the entry is marked as private.
    EXPECT_FALSE(entry->isShared());
    // The outbox is read only after settle(), and the rewarder must have saved by itself: the
    // context may hold no open changes.
    settle();
    EXPECT_TRUE(outbox().contains(SyncChangeRecorder::Change { u"focusSession"_s, completed->id(), u"upsert"_s }));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(GroveRewarderTest, SharedFocusStatsSendTheActivityEntry)
{
    m_settings.setShareFocusStats(true);
    m_rewarder.install(m_store.container());
    startFromEmptyOutbox();
    completeSession(25);
    ASSERT_EQ(activity().size(), 1);
    EXPECT_TRUE(activity().constFirst()->isShared());
    settle();
    EXPECT_TRUE(
        outbox().contains(SyncChangeRecorder::Change { u"activity"_s, activity().constFirst()->id(), u"upsert"_s }));
}

// The task's title is used even without an ID; if it is empty the subject follows, and then a
// fixed text.
TEST_F(GroveRewarderTest, ActivityTitleFallsBackFromTaskToSubject)
{
    struct Case {
        QString task;
        QString subject;
        QString title;
    };
    const Case cases[] = { { u"Essay"_s, u"Math"_s, u"Essay"_s },
                           { QString(), u"Math"_s, u"Math"_s },
                           { QString(), QString(), u"Focus session"_s } };
    m_rewarder.install(m_store.container());
    for (const Case &c : cases) {
        m_engine.setLinkedTask(std::nullopt, c.task);
        m_engine.setSubjectName(c.subject);
        completeSession(25);
        // Moves the engine past what follows a finished session, so that the next
        // completeSession() runs a focus session again.
        m_engine.skip();
        ASSERT_FALSE(activity().isEmpty());
        EXPECT_EQ(activity().constLast()->entityTitle(), c.title);
    }
}

// The pairs sit on both sides of each limit: 900, 1800 and 3000 s start stages 4, 5 and 6. Stage 3
// is the lowest even at 0 s, and 6 stays the highest shown here for long sessions.
TEST_F(GroveRewarderTest, ToastStageFollowsTheSessionLength)
{
    const std::pair<int, int> cases[] = { { 0, 3 },    { 899, 3 },  { 900, 4 },  { 1799, 4 },
                                          { 1800, 5 }, { 2999, 5 }, { 3000, 6 }, { 9000, 6 } };
    for (const auto &[seconds, stage] : cases)
        EXPECT_EQ(GroveRewarder::toastStage(seconds), stage) << seconds;
}

TEST_F(GroveRewarderTest, ToastClearsAfterTheLatestRewardAndKeepsThePendingTask)
{
    m_rewarder.install(m_store.container());
    m_engine.setLinkedTask(QUuid::createUuid(), u"Essay"_s);
    completeSession(25);
    m_engine.skip();
    m_timers.advance(600ms);
    m_engine.setLinkedTask(std::nullopt, QString());
    completeSession(10);
    // Now 1200 ms have passed since the first reward but only 600 ms since the second. If the
    // first wait were still running, the toast would already be gone.
    m_timers.advance(600ms);
    EXPECT_EQ(m_rewarder.lastPoints(), 10) << "the second reward restarted the wait";
    EXPECT_TRUE(m_rewarder.pendingTaskID()) << "a session without a task leaves the offered one";
    // Completes the 1000 ms counted from the second reward. Points, species and stage go together,
    // while the task offer stays until it is dealt with.
    m_timers.advance(400ms);
    EXPECT_FALSE(m_rewarder.lastPoints().has_value()) << "cleared the wait after the second reward";
    EXPECT_FALSE(m_rewarder.lastSpeciesID());
    EXPECT_FALSE(m_rewarder.lastStage());
    EXPECT_EQ(m_rewarder.pendingTaskTitle(), u"Essay"_s);
}

TEST_F(GroveRewarderTest, ToastShowsForItsWholeLengthWhereTimersMayRunOutEarly)
{
    // With Early, coarse waits may end before their time, so a toast relying on one could be gone
    // at the check 1 ms before the end. It is declared before the rewarder that uses it and so
    // outlives it.
    ManualTimers early(ManualTimers::CoarseTiming::Early);
    // A rewarder of its own with the default duration. m_rewarder is not installed in this test
    // and takes no part.
    GroveRewarder rewarder(m_engine, m_settings, early);
    rewarder.install(m_store.container());
    completeSession(25);
    ASSERT_TRUE(rewarder.lastPoints().has_value());

    early.advance(GroveRewarder::defaultToastDuration - 1ms);
    EXPECT_TRUE(rewarder.lastPoints().has_value());
    early.advance(1ms);
    EXPECT_FALSE(rewarder.lastPoints().has_value());
}

// Before install() there is no profile to credit, so a linked task brings no extra 5 points and
// leaves neither toast nor offer.
TEST_F(GroveRewarderTest, WithoutStoreTheMinutesAreThePoints)
{
    FocusSession completed(m_clock.now(), u"focus"_s);
    completed.setTaskID(QUuid::createUuid());
    EXPECT_EQ(m_rewarder.handleCompletion(completed, 25), 25);
    EXPECT_FALSE(m_rewarder.lastPoints());
    EXPECT_FALSE(m_rewarder.pendingTaskID());
    EXPECT_EQ(m_rewarder.ensureProfile(), nullptr);
}

// Only completed focus sessions count, 100 + 30 = 130. With 100 on record, 30 are owed and go to
// both figures, so the points rise from 20 to 50. With 140 on record nothing is owed and nothing
// is taken away.
TEST_F(GroveRewarderTest, InstallBringsThePointsUpToTheStoredSessionsNeverDown)
{
    for (const int stored : { 100, 140 }) {
        SCOPED_TRACE(stored);
        context().removeAll();
        // The context takes over the new profile; removeAll() at the next round ends its use, so
        // the pointer is good for one round only.
        auto *existing = context().insert(new ForestProfile);
        existing->setPoints(20);
        existing->setTotalPointsEarned(stored);
        session(-3).points(100).build();
        session(-3).points(30).build();
        session(-3).points(500).withered().build();
        session(-3).points(500).kind(u"shortBreak"_s).build();
        m_rewarder.install(m_store.container());
        EXPECT_EQ(existing->totalPointsEarned(), std::max(stored, 130));
        EXPECT_EQ(existing->points(), stored == 100 ? 50 : 20);
    }
}

TEST_F(GroveRewarderTest, SecondInstallKeepsTheHandlerButReconcilesAgain)
{
    m_rewarder.install(m_store.container());
    int otherCalls = 0;
    // Replaces the rewarder's own handler. If the second install() set it again, this one would
    // not be called and otherCalls would stay 0.
    m_engine.setOnSessionComplete([&otherCalls](FocusSession &, int) { return ++otherCalls; });
    session(-3).points(40).build();
    m_rewarder.install(m_store.container());
    EXPECT_EQ(profile()->totalPointsEarned(), 40);
    completeSession(25);
    EXPECT_EQ(otherCalls, 1);
}

TEST_F(GroveRewarderTest, SessionRestoredAtLaunchIsCreditedOnce)
{
    // Two sessions today already; the restored one makes three, short of the marathon's four.
    session(0, 7).points(25).build();
    session(0, 8).points(25).build();
    auto *existing = context().insert(new ForestProfile);
    // Equal to the 25 + 25 of the two stored sessions, so nothing is owed before the restored
    // session is added.
    existing->setPoints(50);
    existing->setTotalPointsEarned(50);
    // The session ran from 09:00 to 09:25, so at 10:00 it is already over when the engine restores
    // it.
    const QDateTime started = m_clock.now().addSecs(-3600);
    const InFlightSession kept { started,   started.addSecs(1500), u"focus"_s,   1500,
                                 0,         std::nullopt,          std::nullopt, QString(),
                                 u"Math"_s, std::nullopt,          QString(),    u"sprout"_s };
    m_defaults.setValue(SettingsStore::inFlightFocusSessionKey, kept.toJson());

    // Restored before install(), so the session ends while the rewarder is not yet connected, and
    // install() has to credit it: 50 + 25 = 75. Counting it twice would give 100 points.
    m_engine.restoreInFlightSession();
    m_rewarder.install(m_store.container());

    const QList<FocusSession *> sessions = context().fetch<FocusSession>().valueOr({});
    ASSERT_EQ(sessions.size(), 3);
    EXPECT_EQ(sessions.last()->pointsEarned(), 25);
    EXPECT_EQ(existing->points(), 75);
    EXPECT_EQ(existing->totalPointsEarned(), 75);
    EXPECT_FALSE(existing->unlockedAchievements().contains(u"marathon"_s));
    // Earned by the session at 07:00; 08:00 is no longer early.
    EXPECT_TRUE(existing->unlockedAchievements().contains(u"early-bird"_s));
    ASSERT_EQ(activity().size(), 1);
    m_rewarder.install(m_store.container());
    EXPECT_EQ(existing->points(), 75) << "a later install finds nothing owed";
}

TEST_F(GroveRewarderTest, ProfileIsTheFirstAndIsMadeOnlyWhenTheStoreHasNone)
{
    m_rewarder.install(m_store.container());
    ForestProfile *first = profile();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->unlockedPlantIDs(), (QStringList { u"sprout"_s, u"daisy"_s }));
    // A second profile must not displace the first, or points would be split between the two.
    context().insert(new ForestProfile);
    EXPECT_EQ(m_rewarder.ensureProfile(), first);

    context().removeAll();
    // A failed read is not the same as an empty store. Creating a profile on failure could leave a
    // second one beside the real one.
    context().failNextFetch(u"disk gone"_s);
    EXPECT_EQ(m_rewarder.ensureProfile(), nullptr);
    // The -1 keeps a failed count apart from a true 0.
    EXPECT_EQ(context().fetchCount<ForestProfile>().valueOr(-1), 0) << "a failed read makes no profile";
}

// install() also does the daily upkeep. A new profile starts with one token, and focus two days
// ago with none yesterday is the gap a shield covers, so the token is spent at once and the result
// saved.
TEST_F(GroveRewarderTest, DailyRefreshSpendsAShieldAndUnlocksWhatIsEarned)
{
    session(-2).build();
    m_rewarder.install(m_store.container());
    EXPECT_EQ(profile()->streakProtectionTokens(), 0);
    EXPECT_EQ(profile()->protectedDays(), QList<QDateTime> { day(-1) });
    EXPECT_TRUE(profile()->unlockedAchievements().contains(u"first-bloom"_s));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(GroveRewarderTest, CompletingTheLinkedTaskUnlocksTheCloserAndClearsTheOffer)
{
    // Without an offer and before install() the call must simply do nothing.
    m_rewarder.markLinkedTaskCompleted();
    EXPECT_FALSE(m_rewarder.pendingTaskID());

    m_rewarder.install(m_store.container());
    m_engine.setLinkedTask(QUuid::createUuid(), u"Essay"_s);
    completeSession(25);
    ASSERT_TRUE(m_rewarder.pendingTaskID());
    // Accepting the offer clears both the ID and the title, and passes the completed task on to
    // the achievements.
    m_rewarder.markLinkedTaskCompleted();
    EXPECT_FALSE(m_rewarder.pendingTaskID());
    EXPECT_EQ(m_rewarder.pendingTaskTitle(), QString());
    EXPECT_TRUE(profile()->unlockedAchievements().contains(u"the-closer"_s));
}
