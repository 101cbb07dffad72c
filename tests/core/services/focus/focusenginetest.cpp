/*
 * Drives FocusEngine through focus sessions and breaks on a clock moved by hand, then compares the
 * mode, phase, time left, stored sessions, sounds and notices. Many tests use runFor, which moves
 * the clock and then ticks the engine; those about sleep and the timer move the clock and the
 * timers apart, so that the tick comes from the timers. Settings outlive an engine, so tests write
 * them before they build or start one. Where a test sets no other length, focus lasts 1500
 * seconds, a short break 300 and a long one 900.
 */
#include "tests/core/services/focus/focusenginefixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {
// One operation on the engine as data, so that a table row can hold a whole scenario. Only Run
// reads seconds and only Select reads mode; the other kinds leave both at their defaults.
struct Step {
    enum Kind { Start, Pause, Resume, GiveUp, Skip, Run, Select };
    Kind kind;
    double seconds = 0;
    FocusEngine::Mode mode = FocusEngine::Mode::Focus;
};

Step run(double seconds)
{
    return { Step::Run, seconds };
}

Step select(FocusEngine::Mode mode)
{
    return { Step::Select, 0, mode };
}

QList<Step> repeated(const QList<Step> &steps, int times)
{
    QList<Step> all;
    for (int i = 0; i < times; ++i)
        all += steps;
    return all;
}
} // namespace

class FocusEngineTest : public FocusEngineFixture {
protected:
    // The switch has no default, so a compiler that warns about unhandled enum values points here
    // when a Kind is added.
    void perform(const Step &step)
    {
        switch (step.kind) {
        case Step::Start:
            focus().start();
            break;
        case Step::Pause:
            focus().pause();
            break;
        case Step::Resume:
            focus().resume();
            break;
        case Step::GiveUp:
            focus().giveUp();
            break;
        case Step::Skip:
            focus().skip();
            break;
        case Step::Run:
            runFor(step.seconds);
            break;
        case Step::Select:
            focus().selectMode(step.mode);
            break;
        }
    }
};

TEST_F(FocusEngineTest, FreshEngineShowsTheSavedFocusLength)
{
    struct Case {
        qint64 minutes;
        int seconds;
        QString label;
    };
    const Case cases[] = { { 50, 3000, u"50:00"_s }, { 25, 1500, u"25:00"_s }, { 0, 60, u"1:00"_s } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        // Written before the engine is built, since the test looks at what a new engine shows
        // before any operation. Zero minutes count as one, which gives 60 seconds.
        m_settings.setFocusMinutes(c.minutes);
        const FocusEngine engine(m_settings, m_timers);
        EXPECT_EQ(engine.mode(), FocusEngine::Mode::Focus);
        EXPECT_EQ(engine.phase(), FocusEngine::Phase::Idle);
        EXPECT_EQ(engine.totalSeconds(), c.seconds);
        EXPECT_EQ(engine.remainingSeconds(), c.seconds);
        EXPECT_EQ(engine.progress(), 0.0);
        EXPECT_EQ(engine.remainingLabel(), c.label);
    }
}

// The time left follows the wall clock, not the time awake. After 60 seconds of work, 600 asleep
// leave 1500 - 60 - 600 = 840. After 3600 asleep the end has passed, so the session is stored and
// the short break waits with its 300 seconds.
TEST_F(FocusEngineTest, AfterASleepTheSessionShowsTheWallClocksTimeLeftAtOnce)
{
    struct Case {
        const char *name;
        int sleptSeconds;
        FocusEngine::Phase phase;
        FocusEngine::Mode mode;
        int remainingSeconds;
        qsizetype stored;
    };
    const Case cases[] = {
        { "waking within the session", 600, Phase::Running, Mode::Focus, 840, 0 },
        { "waking after its end", 3600, Phase::Idle, Mode::ShortBreak, 300, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        focus().start();
        // The clock moves before the timers, because a tick fired by the timers works out the time
        // left from the clock.
        m_clock.advance(60);
        m_focusTimers.advance(std::chrono::seconds(60));
        ASSERT_EQ(focus().remainingSeconds(), 1440);
        // The store keeps the sessions of earlier rows, so a row is judged by how many it adds.
        const qsizetype storedBefore = sessions().size();

        // The wall clock goes on through the sleep while the time awake stands still.
        m_clock.advance(c.sleptSeconds);
        m_focusTimers.sleep(std::chrono::seconds(c.sleptSeconds));

        EXPECT_EQ(focus().phase(), c.phase);
        EXPECT_EQ(focus().mode(), c.mode);
        EXPECT_EQ(focus().remainingSeconds(), c.remainingSeconds);
        ASSERT_EQ(sessions().size() - storedBefore, c.stored);
        if (c.stored > 0) {
            // The end is the moment of waking, 3660 seconds after the start, and not the planned
            // end at 1500.
            EXPECT_EQ(sessions().constLast()->endedAt(), m_clock.now()) << "completed as the computer woke";
        }
    }
}

// The clock fixes the end of a session, and a pause moves that end by whole seconds with the
// fraction dropped. Pausing for 10.7 seconds at 600 moves it from 1500 to 1510; at 610.7 that
// leaves 899.3, shown as 900. Pausing for 60.7 seconds at 1499.5 moves it to 1560, but the clock
// already reads 1560.2, so resume completes the session.
TEST_F(FocusEngineTest, StateMachineFollowsEachOperation)
{
    using M = FocusEngine::Mode;
    using P = FocusEngine::Phase;
    const Step start { Step::Start };
    const Step pause { Step::Pause };
    const Step resume { Step::Resume };
    const Step skip { Step::Skip };
    const Step giveUp { Step::GiveUp };
    // The break needs its own start, because without auto-start the engine waits idle after a
    // completion.
    const QList<Step> focusThenBreak { start, run(1500), start, run(300) };

    // The expected values hold after the last step. cycleCount covers focus sessions that ran to
    // their end: a skipped or abandoned one adds nothing, and ending or skipping a long break sets
    // it back to 0. stored includes withered sessions too, so giving up focus after 120 seconds
    // gives 1 stored and a count of 0.
    struct Case {
        const char *name;
        QList<Step> steps;
        M mode;
        P phase;
        int remaining;
        int cycleCount;
        qsizetype stored;
        bool ticking;
        qint64 longEvery = 4;
        bool autoStart = false;
    };
    // With a cadence of 4, the fourth completed focus session leads to a long break and the third
    // still to a short one. A count of 0, left by skipping the first session, gives a short break
    // as well. A cadence of 0 acts like 1 and makes the first break long.
    const Case cases[] = {
        { "start", { start }, M::Focus, P::Running, 1500, 0, 0, true },
        { "a tick rounds the seconds left up", { start, run(100.2) }, M::Focus, P::Running, 1400, 0, 0, true },
        { "running to the end", { start, run(1500) }, M::ShortBreak, P::Idle, 300, 1, 1, false },
        { "asleep past the end", { start, run(5000) }, M::ShortBreak, P::Idle, 300, 1, 1, false },
        { "pause", { start, run(600), pause }, M::Focus, P::Paused, 900, 0, 0, false },
        { "paused time does not count", { start, run(600), pause, run(3000) }, M::Focus, P::Paused, 900, 0, 0, false },
        { "resume moves the end by whole seconds",
          { start, run(600), pause, run(10.7), resume },
          M::Focus,
          P::Running,
          900,
          0,
          0,
          true },
        { "resume while running does nothing", { start, run(5), resume }, M::Focus, P::Running, 1495, 0, 0, true },
        { "pause while idle does nothing", { pause }, M::Focus, P::Idle, 1500, 0, 0, false },
        { "resume with under a second left ends at once",
          { start, run(1499.5), pause, run(60.7), resume },
          M::ShortBreak,
          P::Idle,
          300,
          1,
          1,
          false },
        { "give up rewinds the mode", { start, run(120), giveUp }, M::Focus, P::Idle, 1500, 0, 1, false },
        { "give up a break only rewinds it",
          { start, run(1500), start, run(100), giveUp },
          M::ShortBreak,
          P::Idle,
          300,
          1,
          1,
          false },
        { "skip the first focus session", { start, run(30), skip }, M::ShortBreak, P::Idle, 300, 0, 0, false },
        { "skip a short break", { start, run(1500), skip }, M::Focus, P::Idle, 1500, 1, 1, false },
        { "skip a long break resets the cycle",
          { start, run(1500), select(M::LongBreak), start, skip },
          M::Focus,
          P::Idle,
          1500,
          0,
          1,
          false },
        { "three cycles give short breaks", repeated(focusThenBreak, 2) + QList<Step> { start, run(1500) },
          M::ShortBreak, P::Idle, 300, 3, 3, false },
        { "the fourth focus session leads to a long break",
          repeated(focusThenBreak, 3) + QList<Step> { start, run(1500) }, M::LongBreak, P::Idle, 900, 4, 4, false },
        { "the end of the long break starts a new cycle",
          repeated(focusThenBreak, 3) + QList<Step> { start, run(1500), start, run(900) }, M::Focus, P::Idle, 1500, 0,
          4, false },
        { "every break long when the cadence is one",
          { start, run(1500) },
          M::LongBreak,
          P::Idle,
          900,
          1,
          1,
          false,
          1 },
        { "every break long when the cadence is zero",
          { start, run(1500) },
          M::LongBreak,
          P::Idle,
          900,
          1,
          1,
          false,
          0 },
        { "auto-start begins the break", { start, run(1500) }, M::ShortBreak, P::Running, 300, 1, 1, true, 4, true },
        { "auto-start goes on to focus",
          { start, run(1500), run(300) },
          M::Focus,
          P::Running,
          1500,
          1,
          1,
          true,
          4,
          true },
        { "a mode cannot be chosen while running",
          { start, select(M::ShortBreak) },
          M::Focus,
          P::Running,
          1500,
          0,
          0,
          true },
        { "a mode cannot be chosen while paused",
          { start, pause, select(M::LongBreak) },
          M::Focus,
          P::Paused,
          1500,
          0,
          0,
          false },
        { "a mode chosen while idle", { select(M::LongBreak) }, M::LongBreak, P::Idle, 900, 0, 0, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        // Both settings are written for each row, because m_settings outlives the engine and would
        // carry over the values of the row before.
        m_settings.setLongBreakEvery(c.longEvery);
        m_settings.setAutoStartNext(c.autoStart);
        relaunch();
        for (const Step &step : c.steps)
            perform(step);
        EXPECT_EQ(focus().mode(), c.mode);
        EXPECT_EQ(focus().phase(), c.phase);
        EXPECT_EQ(focus().remainingSeconds(), c.remaining);
        EXPECT_EQ(focus().cycleCount(), c.cycleCount);
        EXPECT_EQ(sessions().size(), c.stored);
        EXPECT_EQ(focus().isTicking(), c.ticking);
    }
}

// A pause stretches the wall time but not the session: 200 + 1300 seconds of work make the planned
// 1500, while the end lies 200 + 100 + 1300 = 1600 seconds after the start. The points are 1500 /
// 60 = 25.
TEST_F(FocusEngineTest, CompletedSessionIsStoredWithItsLinksAndPlannedLength)
{
    const QUuid task = QUuid::createUuid();
    const QUuid list = QUuid::createUuid();
    focus().setLinkedTask(task, u"Essay"_s);
    focus().setLinkedList(list, u"School"_s);
    focus().setSubjectName(u" Math "_s);
    focus().setPlantID(u"oak"_s);
    // The clock stands still between calls, so this is exactly the time at which the engine
    // starts.
    const QDateTime started = m_clock.now();
    focus().start();
    runFor(200);
    focus().pause();
    runFor(100);
    focus().resume();
    runFor(1300);

    ASSERT_EQ(sessions().size(), 1);
    const FocusSession *session = sessions().constFirst();
    EXPECT_EQ(session->startedAt(), started);
    EXPECT_EQ(session->endedAt(), started.addSecs(1600));
    EXPECT_EQ(session->durationSeconds(), 1500);
    EXPECT_EQ(session->kind(), u"focus"_s);
    EXPECT_EQ(session->taskID(), task);
    EXPECT_EQ(session->taskTitle(), u"Essay"_s);
    EXPECT_EQ(session->listID(), list);
    EXPECT_EQ(session->listName(), u"School"_s);
    EXPECT_EQ(session->subjectName(), u" Math "_s);
    EXPECT_EQ(session->plantID(), u"oak"_s);
    EXPECT_TRUE(session->completed());
    EXPECT_FALSE(session->withered());
    EXPECT_EQ(session->pointsEarned(), 25) << "the minutes without a reward handler";
    EXPECT_FALSE(context().hasChanges()) << "saved";
    EXPECT_EQ(focus().linkedTaskTitle(), u"Essay"_s) << "links carry over to the next session";
}

TEST_F(FocusEngineTest, RewardHandlerPricesTheSessionBeforeItIsStored)
{
    // Starting at -1 tells a handler that was not called from one that found 0 stored sessions,
    // which is the result wanted here.
    qsizetype storedWhenCalled = -1;
    int minutesGiven = -1;
    // The handler runs in the Finished phase, before the session is in the store, and its return
    // value becomes the session's points in place of the minutes.
    focus().setOnSessionComplete([&](FocusSession &, int minutes) {
        storedWhenCalled = sessions().size();
        minutesGiven = minutes;
        EXPECT_EQ(focus().phase(), Phase::Finished);
        return 42;
    });
    m_settings.setFocusMinutes(0);
    focus().start();
    EXPECT_EQ(focus().totalSeconds(), 60) << "at least one minute";
    runFor(60);
    EXPECT_EQ(storedWhenCalled, 0);
    EXPECT_EQ(minutesGiven, 1);
    ASSERT_EQ(sessions().size(), 1);
    EXPECT_EQ(sessions().constFirst()->pointsEarned(), 42);
}

// This engine is given no container. Completion still advances the cycle, but the reward handler
// is not called and no session is stored.
TEST_F(FocusEngineTest, WithoutStoreCompletionStillCountsTheCycle)
{
    int calls = 0;
    FocusEngine engine(m_settings, m_timers);
    engine.setOnSessionComplete([&calls](FocusSession &, int) { return ++calls; });
    engine.start();
    m_clock.advance(1500);
    EXPECT_TRUE(engine.tick());
    EXPECT_EQ(engine.cycleCount(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sessions().isEmpty());
}

// A focus session given up is stored as withered from 60 seconds of work, with paused time left
// out. In the last row 20 + 40 + 30 + 20 = 110 seconds pass on the clock, but only 20 + 30 = 50
// are work, so nothing is stored.
TEST_F(FocusEngineTest, GivingUpStoresAWitheredSessionFromOneMinuteOfFocus)
{
    struct Case {
        const char *name;
        int before;
        int pausedThenResumed;
        int pausedStillOpen;
        std::optional<int> withered;
    };
    const Case cases[] = {
        { "59 s", 59, 0, 0, std::nullopt },
        { "60 s", 60, 0, 0, 60 },
        { "a finished pause is left out", 100, 50, 0, 100 },
        { "an open pause is left out", 100, 0, 500, 100 },
        { "both pauses are left out", 20, 40, 20, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        relaunch();
        focus().start();
        runFor(c.before);
        if (c.pausedThenResumed) {
            focus().pause();
            runFor(c.pausedThenResumed);
            focus().resume();
            runFor(30);
        }
        if (c.pausedStillOpen) {
            focus().pause();
            runFor(c.pausedStillOpen);
        }
        focus().giveUp();
        // The 30 seconds run after resume count as work. In the row with a finished pause that
        // makes 100 + 30 = 130 of the 180 seconds on the clock.
        const int worked = c.before + (c.pausedThenResumed ? 30 : 0);
        if (!c.withered) {
            EXPECT_TRUE(sessions().isEmpty());
            // Checks the table itself: a row may expect no session only if its work is under a
            // minute.
            EXPECT_LT(worked, 60);
            continue;
        }
        ASSERT_EQ(sessions().size(), 1);
        const FocusSession *session = sessions().constFirst();
        EXPECT_EQ(session->durationSeconds(), worked);
        EXPECT_TRUE(session->withered());
        EXPECT_FALSE(session->completed());
        EXPECT_EQ(session->pointsEarned(), 0);
        EXPECT_TRUE(m_sounds.isEmpty());
        EXPECT_TRUE(m_notifications.delivered().isEmpty());
    }
}

// The sound and the notice have separate switches, and notificationSound only sets playsSound on
// the notice. An empty title marks a row that expects no notice. Breaks give cues as well but
// store no session.
TEST_F(FocusEngineTest, CuesFollowTheirSwitchesAtEachCompletion)
{
    struct Case {
        const char *name;
        bool sound;
        bool notifications;
        bool notificationSound;
        Mode mode;
        QString title;
        QString body;
    };
    const Case cases[] = {
        { "focus, all on", true, true, true, Mode::Focus, u"Focus complete"_s,
          u"Your plant has grown. Time for a break."_s },
        { "focus, sound only", true, false, true, Mode::Focus, {}, {} },
        { "focus, silent", false, false, true, Mode::Focus, {}, {} },
        { "short break, quiet notice", true, true, false, Mode::ShortBreak, u"Break over"_s,
          u"Ready for the next focus session?"_s },
        { "long break", true, true, true, Mode::LongBreak, u"Break over"_s, u"Ready for the next focus session?"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        relaunch();
        m_sounds.clear();
        // Delivered notices pile up from row to row, so the count before the run marks where this
        // row's own begin.
        const qsizetype noticesBefore = m_notifications.delivered().size();
        m_settings.setCompletionSound(c.sound);
        m_settings.setNotificationsEnabled(c.notifications);
        m_settings.setNotificationSound(c.notificationSound);
        focus().selectMode(c.mode);
        focus().start();
        // Reaching the end exactly is enough: the tick at zero seconds left completes the phase.
        runFor(focus().totalSeconds());

        EXPECT_EQ(m_sounds, c.sound ? QList<Mode> { c.mode } : QList<Mode> {});
        EXPECT_EQ(sessions().size(), c.mode == Mode::Focus ? 1 : 0);
        const QList<NotificationRequest> notices = m_notifications.delivered().mid(noticesBefore);
        if (c.title.isEmpty()) {
            EXPECT_TRUE(notices.isEmpty());
            continue;
        }
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices.first().title, c.title);
        EXPECT_EQ(notices.first().body, c.body);
        EXPECT_EQ(notices.first().playsSound, c.notificationSound);
        EXPECT_TRUE(notices.first().identifier.startsWith(u"focus-"_s));
        EXPECT_FALSE(notices.first().fireDate);
    }
}

// With auto-start the break begins as the focus session ends, so the second run completes it
// without another start.
TEST_F(FocusEngineTest, EachCompletionPostsItsOwnNotice)
{
    m_settings.setAutoStartNext(true);
    focus().start();
    runFor(1500);
    runFor(300);
    const QList<NotificationRequest> notices = m_notifications.delivered();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_NE(notices[0].identifier, notices[1].identifier);
}

// Skipping the focus session leaves a short break waiting, so the second start and the giving up
// act on that break. Neither phase reaches its end, and cues belong to completion alone.
TEST_F(FocusEngineTest, SkippingAndGivingUpGiveNoCue)
{
    focus().start();
    runFor(10);
    focus().skip();
    focus().start();
    runFor(10);
    focus().giveUp();
    EXPECT_TRUE(m_sounds.isEmpty());
    EXPECT_TRUE(m_notifications.delivered().isEmpty());
}

// Label and progress both come from the seconds left, rounded up to a whole number. After 59.5 of
// 60 seconds the remaining 0.5 counts as 1, giving 0:01 and 59 / 60. Minutes do not roll over into
// hours, so 100 minutes read 100:00.
TEST_F(FocusEngineTest, RemainingLabelAndProgress)
{
    struct Case {
        int minutes;
        double elapsed;
        QString label;
        double progress;
    };
    const Case cases[] = {
        { 25, 0, u"25:00"_s, 0.0 },        { 25, 1435, u"1:05"_s, 1435.0 / 1500 }, { 100, 0, u"100:00"_s, 0.0 },
        { 60, 1, u"59:59"_s, 1.0 / 3600 }, { 1, 59.5, u"0:01"_s, 59.0 / 60 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        m_settings.setFocusMinutes(c.minutes);
        focus().start();
        runFor(c.elapsed);
        EXPECT_EQ(focus().remainingLabel(), c.label);
        EXPECT_NEAR(focus().progress(), c.progress, 1e-12);
        // One engine serves all the rows, so it goes back to idle before the next length is set
        // and started.
        focus().reset();
    }
}

// After 0.3 and 0.8 seconds, 1499.7 and 1499.2 are left and both round up to 1500. At 1.3 seconds
// the 1498.7 left rounds up to 1499, and that change gives the single signal.
TEST_F(FocusEngineTest, TicksNotifyOnlyWhenTheShownSecondChanges)
{
    focus().start();
    // Attached after start, so that signals sent by starting are not counted.
    QSignalSpy timeChanges(&focus(), &FocusEngine::timeChanged);
    runFor(0.3);
    runFor(0.5);
    EXPECT_EQ(timeChanges.count(), 0) << "still 25:00";
    runFor(0.5);
    EXPECT_EQ(timeChanges.count(), 1);
    focus().setPlantID(focus().plantID());
    QSignalSpy linkChanges(&focus(), &FocusEngine::linksChanged);
    focus().setPlantID(focus().plantID());
    EXPECT_EQ(linkChanges.count(), 0);
}

TEST_F(FocusEngineTest, TimerTicksOnTheEventLoop)
{
    m_settings.setFocusMinutes(1);
    focus().start();
    m_clock.advance(60);
    QSignalSpy phaseChanges(&focus(), &FocusEngine::phaseChanged);
    // One interval on the timers is enough although 60 seconds have passed on the clock: a single
    // tick has to find the end from the clock, not by counting ticks.
    m_focusTimers.advance(FocusEngine::tickInterval);
    ASSERT_FALSE(phaseChanges.isEmpty());
    EXPECT_EQ(focus().mode(), Mode::ShortBreak);
    EXPECT_FALSE(focus().isTicking());
}
