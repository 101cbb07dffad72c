/*
 * Checks what the focus timer's controller reports while the engine behind it changes mode, phase
 * and length. The shared fixture supplies the engine, settings, theme and a clock the tests move
 * themselves. A test changes a setting or drives the engine, then reads labels, stages and flags
 * back from the controller. Session time is moved on by runFor, or by advancing the clock and then
 * calling tick, so long sessions end without real waiting.
 */
#include "app/focus/grovetimercontroller.h"

#include "tests/app/focus/focusviewfixture.h"

using namespace Qt::StringLiterals;

class GroveTimerControllerTest : public FocusViewFixture {
protected:
    // Holds on to members of the base fixture, which C++ builds before this one and destroys after
    // it.
    GroveTimerController m_timer { m_focus, m_settings, m_theme };
};

TEST_F(GroveTimerControllerTest, PlantShowsTheFinalStageBeforeTheStartAndGrowsDuringIt)
{
    struct Case {
        int minutes;
        int idleStage;
        QString hint;
    };
    const Case cases[] = {
        { 25, 4, u"25 min grows a mature Oak"_s },
        { 14, 3, u"14 min grows a young Oak"_s },
        { 50, 6, u"50 min grows a grand Oak"_s },
        { 40, 5, u"40 min grows a flourishing Oak"_s },
    };
    m_focus.setPlantID(u"oak"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.minutes);
        m_settings.setFocusMinutes(c.minutes);
        // The engine already exists when the setting changes, so its length is renewed before the
        // stage and hint are read.
        m_focus.resetDuration();
        EXPECT_EQ(m_timer.stage(), c.idleStage);
        EXPECT_TRUE(m_timer.showsGrowthHint());
        EXPECT_EQ(m_timer.growthHint(), c.hint);
    }
    m_settings.setFocusMinutes(25);
    m_focus.start();
    EXPECT_EQ(m_timer.stage(), 2) << "starting drops the plant back";
    EXPECT_FALSE(m_timer.showsGrowthHint());
    runFor(750);
    EXPECT_EQ(m_timer.stage(), 3);
    EXPECT_EQ(m_timer.plantAccessibleName(), u"Oak growing"_s);
}

TEST_F(GroveTimerControllerTest, AFreshTimerShowsTheSavedFocusLength)
{
    // Set before the engine is built: a new engine must pick up the saved 50 minutes by itself,
    // with no resetDuration call.
    m_settings.setFocusMinutes(50);
    FocusEngine engine(m_settings, m_timers);
    engine.setPlantID(u"oak"_s);
    const GroveTimerController timer(engine, m_settings, m_theme);
    EXPECT_EQ(timer.remainingLabel(), u"50:00"_s);
    EXPECT_EQ(timer.growthHint(), u"50 min grows a grand Oak"_s);
}

TEST_F(GroveTimerControllerTest, WhatEachPhaseOffers)
{
    // Linked before the first check, so the three focus phases expect the task to show and the
    // running break expects it hidden.
    m_focus.setLinkedTask(QUuid::createUuid(), u"Essay"_s);
    struct Expectation {
        bool picker;
        QString status;
        QString primary;
        QString symbol;
        bool giveUp;
        bool skip;
        bool linkedTask;
    };
    const auto check = [this](const Expectation &e) {
        EXPECT_EQ(m_timer.showsPicker(), e.picker);
        EXPECT_EQ(m_timer.statusText(), e.status);
        EXPECT_EQ(m_timer.primaryTitle(), e.primary);
        EXPECT_EQ(m_timer.primarySymbol(), e.symbol);
        EXPECT_EQ(m_timer.showsGiveUp(), e.giveUp);
        EXPECT_EQ(m_timer.showsSkip(), e.skip);
        EXPECT_EQ(m_timer.showsLinkedTask(), e.linkedTask);
    };
    {
        SCOPED_TRACE("idle");
        check({ true, u"Focus"_s, u"Start"_s, u"play.fill"_s, false, false, true });
    }
    // One call serves each phase: it starts from idle, pauses while running and resumes when
    // paused.
    m_timer.primaryAction();
    {
        SCOPED_TRACE("running");
        check({ false, u"Focus"_s, u"Pause"_s, u"pause.fill"_s, true, false, true });
    }
    m_timer.primaryAction();
    {
        SCOPED_TRACE("paused");
        check({ false, u"Focus · Paused"_s, u"Resume"_s, u"play.fill"_s, true, false, true });
    }
    m_timer.primaryAction();
    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Running);
    // The focus session is given up before the mode changes. Index 1 is the short break, as the
    // status text below confirms, and the primary action then starts it.
    m_timer.giveUp();
    m_timer.selectMode(1);
    m_timer.primaryAction();
    {
        SCOPED_TRACE("a running break");
        check({ false, u"Short Break"_s, u"Pause"_s, u"pause.fill"_s, false, true, false });
        EXPECT_TRUE(m_timer.isBreak());
        EXPECT_EQ(m_timer.modeColor(), QColor(0x35, 0xC7, 0x59));
    }
    m_timer.skip();
    EXPECT_EQ(m_focus.mode(), FocusEngine::Mode::Focus);
    EXPECT_EQ(m_timer.modeColor(), m_theme.accentColor());
}

TEST_F(GroveTimerControllerTest, CycleDotsLightTheSessionsOfTheCycle)
{
    struct Case {
        qint64 every;
        int completed;
        FocusEngine::Mode mode;
        int dots;
        int lit;
    };
    using M = FocusEngine::Mode;
    // Four of four sessions light all the dots only in the long break; in the short break the same
    // count has wrapped round to 0 lit. A setting of 0 still gives one dot.
    const Case cases[] = {
        { 4, 0, M::Focus, 4, 0 },     { 4, 1, M::ShortBreak, 4, 1 }, { 4, 4, M::ShortBreak, 4, 0 },
        { 4, 4, M::LongBreak, 4, 4 }, { 1, 1, M::LongBreak, 1, 1 },  { 0, 0, M::Focus, 1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.completed << " of " << c.every);
        m_settings.setLongBreakEvery(c.every);
        // A new engine for each case, so the sessions completed by the case before don't add to
        // this one's count.
        FocusEngine engine(m_settings, m_timers);
        GroveTimerController timer(engine, m_settings, m_theme);
        for (int i = 0; i < c.completed; ++i) {
            // Focus is chosen again in each round, so the next start is a focus session whatever
            // mode the last one ended in.
            engine.selectMode(M::Focus);
            engine.start();
            // Jumping the whole length and ticking once finishes the session in a single step.
            m_clock.advance(engine.totalSeconds());
            (void)engine.tick();
        }
        engine.selectMode(c.mode);
        EXPECT_EQ(timer.cycleEvery(), c.dots);
        EXPECT_EQ(timer.cycleFilled(), c.lit);
        EXPECT_EQ(timer.cycleAccessibleName(), u"%1 of %2 focus sessions this cycle"_s.arg(c.lit).arg(c.dots));
    }
}

TEST_F(GroveTimerControllerTest, ArcAlwaysShowsASliverAndNeverMoreThanTheCircle)
{
    EXPECT_DOUBLE_EQ(m_timer.arcProgress(), 0.003);
    m_focus.start();
    runFor(750);
    // 750 of the 1500 seconds in a 25 minute session are gone, which is half the circle and leaves
    // the 12:30 read out below.
    EXPECT_DOUBLE_EQ(m_timer.arcProgress(), 0.5);
    EXPECT_EQ(m_timer.ringAccessibleName(), u"Focus timer, 12:30 remaining"_s);
}
