/*
 * Checks the goal card's controller, which shows the daily or the weekly goal of the profile and
 * steps it up or down. The goal itself lives in the profile, while the controller is told which
 * goal to show and how many minutes are done. A step therefore goes through the controller into
 * the profile and is saved in the shared context, and a change made directly to the profile comes
 * back as a changed signal.
 */
#include "app/focus/grovegoalcontroller.h"

#include "core/models/forestprofile.h"
#include "tests/app/focus/focusviewfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

class GroveGoalControllerTest : public FocusViewFixture {
protected:
    // The profile with these goals, saved, and the outbox emptied.
    ForestProfile &profileWithGoals(int daily, int weekly)
    {
        // Without install() there is no profile to set goals on, so it comes first.
        m_rewarder.install(m_store.container());
        ForestProfile *profile = m_rewarder.profile();
        profile->setDailyGoalMinutes(daily);
        profile->setWeeklyGoalMinutes(weekly);
        EXPECT_TRUE(context().save().isOk());
        // Emptied after the save, so that whatever a test later finds in the outbox comes from its
        // own steps.
        startFromEmptyOutbox();
        return *profile;
    }

    GroveGoalController m_goal { context(), m_rewarder };
};

TEST_F(GroveGoalControllerTest, RingPercentageAndLinesFollowTheGoal)
{
    struct Case {
        bool daily;
        int goal;
        int done;
        QString centre;
        QString progress;
        double ring;
    };
    // The percentage is rounded, not cut: 61 of 120 is 50.8% and reads 51%, and 1 of 200 is 0.5%
    // and reads 1%. Beyond the goal both percentage and ring stop at full, while the line keeps
    // the true 200 minutes. The ring does not go below 0.004, not even at zero or without a goal,
    // and a goal of 0 counts as none instead of being divided by.
    const Case cases[] = {
        { true, 120, 59, u"49%"_s, u"59 of 120 min"_s, 59 / 120.0 },
        { true, 120, 60, u"50%"_s, u"60 of 120 min"_s, 0.5 },
        { true, 120, 61, u"51%"_s, u"61 of 120 min"_s, 61 / 120.0 },
        { true, 120, 200, u"100%"_s, u"200 of 120 min"_s, 1 },
        { true, 200, 1, u"1%"_s, u"1 of 200 min"_s, 0.005 },
        { false, 600, 0, u"0%"_s, u"0 of 600 min"_s, 0.004 },
        { true, 0, 45, u"—"_s, u"No goal set"_s, 0.004 },
    };
    ForestProfile &profile = profileWithGoals(120, 600);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.daily ? "daily " : "weekly ") << c.goal << " done " << c.done);
        (c.daily ? profile.setDailyGoalMinutes(c.goal) : profile.setWeeklyGoalMinutes(c.goal));
        m_goal.setDaily(c.daily);
        m_goal.setMinutesDone(c.done);
        EXPECT_EQ(m_goal.centreText(), c.centre);
        EXPECT_EQ(m_goal.progressLine(), c.progress);
        EXPECT_DOUBLE_EQ(m_goal.ringFraction(), c.ring);
        EXPECT_EQ(m_goal.stepperLabel(), u"%1 min"_s.arg(c.goal));
    }
    m_goal.setDaily(false);
    m_goal.setMinutesDone(150);
    profile.setWeeklyGoalMinutes(600);
    EXPECT_EQ(m_goal.title(), u"Weekly Goal"_s);
    EXPECT_EQ(m_goal.accessibleName(), u"Weekly goal: 150 of 600 minutes"_s);
    EXPECT_EQ(m_goal.stepperAccessibleName(), u"Weekly goal, in minutes"_s);
}

TEST_F(GroveGoalControllerTest, StepsStayInRangeKeepTheirOffsetAndAreSaved)
{
    struct Case {
        bool daily;
        int stored;
        int direction;
        int expected;
    };
    // A daily step is 15 minutes within 0 to 720, a weekly one 60 within 0 to 4200. Steps add to
    // the stored value without snapping to a multiple, so 25 becomes 40, and they are cut at the
    // limits, so 4150 + 60 gives 4200. A stored 800 lies above the daily limit: stepping up leaves
    // it alone, and stepping down gives 720, not 785.
    const Case cases[] = {
        { true, 120, 1, 135 },    { true, 120, -1, 105 },   { true, 25, 1, 40 },    { true, 25, -1, 10 },
        { true, 10, -1, 0 },      { true, 720, 1, 720 },    { true, 715, 1, 720 },  { true, 0, -1, 0 },
        { true, 800, 1, 800 },    { true, 800, -1, 720 },   { false, 600, 1, 660 }, { false, 0, -1, 0 },
        { false, 4200, 1, 4200 }, { false, 4150, 1, 4200 }, { false, 25, -1, 0 },   { false, 25, 1, 85 },
    };
    ForestProfile &profile = profileWithGoals(120, 600);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.daily ? "daily " : "weekly ") << c.stored << " by " << c.direction);
        // Both goals are set anew in each round, the one not under test to its usual value, so
        // that a step that changed the wrong goal would show.
        profile.setDailyGoalMinutes(c.daily ? c.stored : 120);
        profile.setWeeklyGoalMinutes(c.daily ? 600 : c.stored);
        // Saved before the step, so that hasChanges() afterwards speaks of the step alone.
        ASSERT_TRUE(context().save().isOk());
        m_goal.setDaily(c.daily);
        // A button is enabled exactly when its step would change the value, so at 720 the daily
        // goal cannot go up.
        EXPECT_EQ(c.direction > 0 ? m_goal.canIncrease() : m_goal.canDecrease(), c.expected != c.stored);
        c.direction > 0 ? m_goal.increase() : m_goal.decrease();
        EXPECT_EQ(m_goal.goal(), c.expected);
        EXPECT_EQ(c.daily ? profile.weeklyGoalMinutes() : profile.dailyGoalMinutes(), c.daily ? 600 : 120)
            << "the other goal is left alone";
        EXPECT_FALSE(context().hasChanges()) << "each step is saved at once";
    }
    settle();
    EXPECT_TRUE(outbox().isEmpty()) << "a goal is not synchronised";
}

TEST_F(GroveGoalControllerTest, AFailedSaveKeepsTheEditInTheRecord)
{
    ForestProfile &profile = profileWithGoals(120, 600);
    context().failNextSave(u"disk full"_s);
    // The controller starts on the daily goal, so this takes 120 to 135, and the save inside the
    // step is the one that fails.
    m_goal.increase();
    EXPECT_EQ(profile.dailyGoalMinutes(), 135);
    EXPECT_EQ(m_goal.centreText(), u"0%"_s);
    EXPECT_TRUE(context().hasChanges()) << "still pending for the next save";
}

TEST_F(GroveGoalControllerTest, WithoutAProfileThereIsNothingToEdit)
{
    EXPECT_FALSE(m_goal.isAvailable());
    EXPECT_FALSE(m_goal.canIncrease());
    // Called although canIncrease() is false: the step itself must also cope with a missing
    // profile.
    m_goal.increase();
    EXPECT_EQ(context().fetchCount<ForestProfile>().valueOr(-1), 0) << "the card never makes a profile";
    EXPECT_EQ(m_goal.centreText(), u"—"_s);
}

TEST_F(GroveGoalControllerTest, AChangeOfTheProfileElsewhereShowsAtOnce)
{
    ForestProfile &profile = profileWithGoals(120, 600);
    m_goal.setMinutesDone(60);
    // Created after setMinutesDone(), so that it counts only the signals that follow the profile's
    // change. Their exact number is left open.
    const QSignalSpy notified(&m_goal, &GroveGoalController::changed);
    profile.setDailyGoalMinutes(240);
    ASSERT_TRUE(context().save().isOk());
    settle();
    EXPECT_GE(notified.count(), 1);
    EXPECT_EQ(m_goal.centreText(), u"25%"_s);
}
