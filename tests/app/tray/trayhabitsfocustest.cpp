/*
 * Drives the habits tab and the focus card of the tray panel through their controllers, without a
 * window. Taps and button presses go in as method calls, and the results are read back as display
 * texts, engine phase, log entries and queued changes. Timers belong to the fixture, so waiting is
 * a call to advance. After a change to the store the tests call settle() before they read rows or
 * counts.
 */
#include "core/models/activityevent.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/services/habits/habitmetrics.h"
#include "platform/store/modelcontext.h"
#include "tests/app/tray/trayfixture.h"
#include "tests/support/habitbuilder.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TrayHabitsTest : public TrayFixture {
protected:
    TrayHabitsController &tab() { return *m_panel.habits(); }

    // Watches the rows for the whole test: in Fatal mode a model signal that breaks Qt's rules
    // aborts the run. The panel sits in the base class, so it exists before this member asks for
    // its rows.
    QAbstractItemModelTester m_tester { tab().rows(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(TrayHabitsTest, TapsCountUpToTheTargetThenClearTheDayAndEachIsLoggedAndQueued)
{
    Habit *water = HabitBuilder(u"Water"_s).target(3).insertInto(context());
    // Comes after the insert, so the habit upsert looked for at the end stems from the taps and
    // not from the habit's creation.
    startFromEmptyOutbox();

    struct Tap {
        int checkIns;
        QString action;
        QString detail;
    };
    // The taps share one habit, so the order of the cases matters: with a target of 3 the count
    // goes 1, 2, 3, and the fourth tap finds a full day and brings it to 0.
    const Tap taps[] = { { 1, u"checkedIn"_s, u"1 of 3, Today"_s },
                         { 2, u"checkedIn"_s, u"2 of 3, Today"_s },
                         { 3, u"checkedIn"_s, u"3 of 3, Today"_s },
                         { 0, u"uncompleted"_s, u"0 of 3, Today"_s } };
    for (const Tap &tap : taps) {
        SCOPED_TRACE(tap.detail.toStdString());
        tab().checkIn(water);
        settle();
        EXPECT_EQ(HabitMetrics::checkInCount(*water, m_clock.now()), tap.checkIns);
        const QList<ActivityEvent *> entries = context().fetch<ActivityEvent>().valueOr({});
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(entries.last()->action(), tap.action);
        EXPECT_EQ(entries.last()->detail(), tap.detail);
    }
    EXPECT_TRUE(outbox().contains(SyncChangeRecorder::Change { u"habit"_s, water->id(), u"upsert"_s }));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(TrayHabitsTest, ShowsEightOfTodaysHabitsAndCountsThemAll)
{
    // Nine habits are due today and eight fit, so 9 - 8 = 1 is hidden, while the badge still
    // counts nine. The archived and the weekend habit would make it 11 if they were let in.
    for (int i = 0; i < 9; ++i)
        HabitBuilder(u"Habit %1"_s.arg(i)).sortOrder(i).insertInto(context());
    HabitBuilder(u"Archived"_s).archived().insertInto(context());
    // 11 March 2026 is a Wednesday (weekday 4).
    HabitBuilder(u"Weekends"_s).onWeekdays({ 1, 7 }).insertInto(context());
    settle();

    EXPECT_EQ(tab().rows()->rowCount(), TrayHabitsController::rowLimit);
    EXPECT_EQ(tab().hiddenCount(), 1);
    EXPECT_EQ(tab().moreText(), u"+1 more in Quorvale"_s);
    EXPECT_EQ(tab().badgeText(), u"0/9"_s);
    EXPECT_FALSE(tab().allDone());

    tab().openHabits();
    EXPECT_EQ(m_appState.section(), AppSection::Habits);
    EXPECT_EQ(m_windowsBroughtForward, 1);
}

class TrayFocusTest : public TrayFixture {
protected:
    TrayFocusController m_card { context(), m_focusEngine, m_theme, *m_panel.navigation(), m_timers };
};

TEST_F(TrayFocusTest, GivingUpNeedsASecondTapWithinThreeSeconds)
{
    m_card.primaryAction();
    ASSERT_EQ(m_focusEngine.phase(), FocusEngine::Phase::Running);

    m_card.tapGiveUp();
    EXPECT_TRUE(m_card.confirmingGiveUp());
    EXPECT_EQ(m_card.giveUpText(), u"Really give up?"_s);
    m_timers.advance(TrayFocusController::giveUpWindow);
    EXPECT_FALSE(m_card.confirmingGiveUp());
    EXPECT_EQ(m_focusEngine.phase(), FocusEngine::Phase::Running);

    m_card.tapGiveUp();
    // On a running session the primary action pauses, which also withdraws the pending question.
    m_card.primaryAction();
    EXPECT_FALSE(m_card.confirmingGiveUp());
    EXPECT_EQ(m_card.modeSubtitle(), u"Paused · Focus"_s);
    EXPECT_EQ(m_card.primaryTitle(), u"Resume"_s);

    // With the question withdrawn this is a first tap again; the next follows after 2000 ms,
    // inside the window, and ends the paused session.
    m_card.tapGiveUp();
    m_timers.advance(std::chrono::milliseconds(2000));
    m_card.tapGiveUp();
    EXPECT_EQ(m_focusEngine.phase(), FocusEngine::Phase::Idle);
    EXPECT_FALSE(m_card.isActive());
    EXPECT_EQ(m_card.primaryTitle(), u"Start"_s);

    // A session given up elsewhere takes the pending question with it.
    m_card.primaryAction();
    m_card.tapGiveUp();
    m_focusEngine.giveUp();
    EXPECT_FALSE(m_card.confirmingGiveUp());
}

TEST_F(TrayFocusTest, TodaysSummaryCountsCompletedSessionsAndAllFocusedTime)
{
    m_card.setActive(true);
    EXPECT_EQ(m_card.sessionsValue(), u"0"_s);
    EXPECT_EQ(m_card.sessionsLabel(), u"sessions"_s);
    EXPECT_EQ(m_card.focusedValue(), u"0m"_s);

    const auto addSession = [this](const QDateTime &start, int minutes, bool completed) {
        auto *session = context().insert(new FocusSession(start, u"focus"_s));
        session->setDurationSeconds(minutes * 60);
        session->setCompleted(completed);
    };
    // Today's 25 + 40 = 65 minutes give 1h 05m, but one of the two was completed, so the count is
    // 1. Yesterday's ran from 23:00 to 23:50 and adds to neither.
    addSession(day(0, 8), 25, true);
    addSession(day(0, 9), 40, false);
    addSession(day(-1, 23), 50, true);
    settle();

    EXPECT_EQ(m_card.sessionsValue(), u"1"_s);
    EXPECT_EQ(m_card.sessionsLabel(), u"session"_s);
    EXPECT_EQ(m_card.focusedValue(), u"1h 05m"_s);

    m_card.openGrove();
    EXPECT_EQ(m_appState.section(), AppSection::Pomodoro);
}
} // namespace

// A break draws in the success green of the window's scheme, and a switch of the scheme redraws it.
TEST_F(TrayFocusTest, ABreakTakesTheSuccessGreenOfTheScheme)
{
    EXPECT_EQ(m_card.modeColor(), m_theme.accentColor());
    m_card.primaryAction();
    m_focusEngine.skip();
    ASSERT_NE(m_focusEngine.mode(), FocusEngine::Mode::Focus);
    m_theme.setAppearanceMode(u"light"_s);
    EXPECT_EQ(m_card.modeColor(), m_theme.successColor());

    // The spy starts after the switch to light, so what it counts comes from the switch to dark.
    QSignalSpy changed(&m_card, &TrayFocusController::timerChanged);
    m_theme.setAppearanceMode(u"dark"_s);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(m_card.modeColor(), m_theme.successColor());
}
