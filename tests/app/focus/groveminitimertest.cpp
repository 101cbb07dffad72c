/*
 * Drives the mini timer's controller over the fixture's focus engine and checks its texts, its
 * play button and the two-click way of giving up. Playback and giving up act on the shared
 * m_focus, whose phase decides what the controller says next. The time window of the second click
 * runs on hand-driven timers, so a test moves it with advance() and does not wait. The panel's
 * place on the screen is checked as plain geometry.
 */
#include "app/focus/groveminitimer.h"

#include "app/focus/groveminitimercontroller.h"
#include "core/models/focussession.h"
#include "tests/app/focus/focusviewfixture.h"
#include "tests/support/manualtimers.h"

#include <QQmlEngine>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class GroveMiniTimerTest : public FocusViewFixture {
protected:
    GroveMiniTimerTest() { m_engine.addImportPath(u"qrc:/qt/qml"_s); }

    // Declared before m_miniTimer, which is built from it: members are built in this order and
    // destroyed in reverse, so the engine outlives its user.
    QQmlEngine m_engine;
    GroveMiniTimer m_miniTimer { m_engine };
    // The window for the second click is fixed at 1000 ms here, so the steps in the tests can be
    // written in round numbers.
    GroveMiniTimerController m_mini { m_focus, m_miniTimer, m_timers, 1000ms };
};

TEST_F(GroveMiniTimerTest, SubtitleNamesTheTaskOrSubjectOrMode)
{
    struct Case {
        const char *name;
        QString task;
        QString subject;
        FocusEngine::Mode mode;
        bool paused;
        QString subtitle;
    };
    using M = FocusEngine::Mode;
    // The task's title wins over the subject, and the mode's name stands in when both are empty. A
    // break shows its own name even if a task and a subject are linked.
    const Case cases[] = {
        { "task", u"Essay"_s, u"Math"_s, M::Focus, false, u"Essay"_s },
        { "paused", u"Essay"_s, QString(), M::Focus, true, u"Paused · Essay"_s },
        { "subject", QString(), u"Math"_s, M::Focus, false, u"Math"_s },
        { "nothing linked", QString(), QString(), M::Focus, false, u"Focus"_s },
        { "a break", u"Essay"_s, u"Math"_s, M::ShortBreak, false, u"Short Break"_s },
        { "a paused break", QString(), QString(), M::LongBreak, true, u"Paused · Long Break"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the session left over from the round before, since each row needs to start from an
        // idle engine.
        m_focus.reset();
        m_focus.setLinkedTask(std::nullopt, c.task);
        m_focus.setSubjectName(c.subject);
        m_focus.selectMode(c.mode);
        m_focus.start();
        if (c.paused)
            m_focus.pause();
        EXPECT_EQ(m_mini.subtitle(), c.subtitle);
        EXPECT_EQ(m_mini.textsAccessibleName(), m_focus.remainingLabel() + u" remaining, "_s + c.subtitle);
    }
}

TEST_F(GroveMiniTimerTest, PlayButtonSaysWhatItWillDo)
{
    EXPECT_EQ(m_mini.playHelp(), u"Start"_s);
    EXPECT_EQ(m_mini.playAccessibleName(), u"Start session"_s);
    // Even before the start the arc keeps a small visible remainder of 0.004.
    EXPECT_DOUBLE_EQ(m_mini.arcProgress(), 0.004);
    m_mini.togglePlayback();
    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Running);
    EXPECT_EQ(m_mini.playHelp(), u"Pause"_s);
    m_mini.togglePlayback();
    EXPECT_EQ(m_mini.playHelp(), u"Resume"_s);
    EXPECT_EQ(m_mini.playAccessibleName(), u"Resume session"_s);
}

TEST_F(GroveMiniTimerTest, GiveUpNeedsASecondClickInTime)
{
    m_focus.start();
    // Gives the session the two minutes of focus that leave a withered record at the end.
    runFor(120);

    m_mini.tapGiveUp();
    EXPECT_TRUE(m_mini.confirmingGiveUp());
    EXPECT_EQ(m_mini.giveUpHelp(), u"Click again to confirm. Your plant will wither"_s);
    m_timers.advance(1000ms);
    EXPECT_FALSE(m_mini.confirmingGiveUp());
    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Running) << "the session goes on";

    // Armed anew and then paused: the toggle takes back the arming and still does its own work.
    m_mini.tapGiveUp();
    m_mini.togglePlayback();
    EXPECT_FALSE(m_mini.confirmingGiveUp()) << "play or pause disarms it";
    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Paused);

    // Giving up works from a paused session too. The first click only arms, as the earlier arming
    // is gone, and the second ends the session.
    m_mini.tapGiveUp();
    m_mini.tapGiveUp();
    EXPECT_EQ(m_focus.phase(), FocusEngine::Phase::Idle);
    EXPECT_EQ(m_store.context().fetchCount<FocusSession>().valueOr(0), 1) << "two minutes of focus wither";
}

TEST_F(GroveMiniTimerTest, LaterArmingIsNotCutShortByAnEarlierOne)
{
    m_focus.start();
    // Armed at 0 ms, disarmed by the toggle at 300 and armed again at 600. The first window would
    // have ended at 1000, so the check at 1100 fails if its timer is still alive, and the second
    // ends at 1600.
    m_mini.tapGiveUp();
    m_timers.advance(300ms);
    m_mini.togglePlayback();
    m_timers.advance(300ms);
    m_mini.tapGiveUp();
    m_timers.advance(500ms); // past the first arming's end, within the second's
    EXPECT_TRUE(m_mini.confirmingGiveUp());
    m_timers.advance(500ms);
    EXPECT_FALSE(m_mini.confirmingGiveUp());
}

TEST_F(GroveMiniTimerTest, GiveUpStaysArmedForItsWholeWindowWhereTimersMayRunOutEarly)
{
    // These timers may run out ahead of time when coarse timing is allowed, so a window kept by a
    // coarse timer could close before its last millisecond.
    ManualTimers early(ManualTimers::CoarseTiming::Early);
    // No window is passed, so the controller uses its default, giveUpWindow.
    GroveMiniTimerController mini(m_focus, m_miniTimer, early);
    m_focus.start();
    mini.tapGiveUp();

    early.advance(GroveMiniTimerController::giveUpWindow - 1ms);
    EXPECT_TRUE(mini.confirmingGiveUp());
    early.advance(1ms);
    EXPECT_FALSE(mini.confirmingGiveUp());
}

TEST_F(GroveMiniTimerTest, PanelSitsInTheTopRightCorner)
{
    // The origin lies 284 to the left of the area's right edge and 24 below its top: 1440 - 284 =
    // 1156, and on the second screen 1920 + 1280 - 284 = 2916 and 30 + 24 = 54. The edge is left
    // plus width, while QRect::right() is one less.
    EXPECT_EQ(GroveMiniTimer::panelOrigin(QRect(0, 0, 1440, 875)), QPoint(1156, 24));
    EXPECT_EQ(GroveMiniTimer::panelOrigin(QRect(1920, 30, 1280, 1000)), QPoint(2916, 54));
    m_miniTimer.close();
    EXPECT_FALSE(m_miniTimer.isPresented()) << "closing without a panel only clears the flag";
}
