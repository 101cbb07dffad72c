/*
 * Drives a focus estimate controller built on the fixture's context and app state. A test hands it
 * a task with setTask, then reads back what it derives from that task or acts through it and
 * checks the task, the activity log or the focus request. The estimate itself lives on the task,
 * so edits made there show up in the controller's answers.
 */
#include "app/detail/focusestimatecontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class FocusEstimateControllerTest : public DetailFixture {
protected:
    FocusEstimateController m_estimate { context(), m_appState };
};

TEST_F(FocusEstimateControllerTest, TheLeavesStopAtEightWhileTheNameCountsThemAll)
{
    const struct {
        int count;
        int leaves;
        QString name;
    } cases[] = {
        { 0, 0, u"Focus estimate: none"_s },
        { 3, 3, u"Focus estimate: 3"_s },
        { 11, 8, u"Focus estimate: 11"_s },
    };
    TaskItem *t = task(u"Plan"_s).build();
    m_estimate.setTask(t);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        // The count is changed after setTask, so the controller must follow the task: 11 still
        // gives 8 leaves, but the name says 11.
        t->setEstimatedPomos(c.count);
        EXPECT_EQ(m_estimate.leaves(), c.leaves);
        EXPECT_EQ(m_estimate.accessibleName(), c.name);
    }
}

TEST_F(FocusEstimateControllerTest, TheMenuMarksTheCountAndSetsIt)
{
    TaskItem *t = task(u"Plan"_s).build();
    m_estimate.setTask(t);
    m_estimate.setEstimatedPomos(2);

    EXPECT_EQ(t->estimatedPomos(), 2);
    EXPECT_EQ(activities(), QStringList { u"edited: focus estimate → 2"_s });
    const QVariantList choices = m_estimate.choices();
    // One choice comes before the numbered ones, so a choice's index equals its count and index 2
    // is the current one here.
    ASSERT_EQ(choices.size(), 1 + FocusEstimateController::maximumLeaves);
    EXPECT_EQ(choices.at(0).value<MenuChoice>().symbol, u"leaf"_s);
    EXPECT_TRUE(choices.at(2).value<MenuChoice>().isCurrent);
    EXPECT_EQ(choices.at(2).value<MenuChoice>().symbol, u"checkmark"_s);
}

TEST_F(FocusEstimateControllerTest, FocusStartsOnTheShownTask)
{
    TaskItem *t = task(u"Plan"_s).build();
    m_estimate.startFocus();
    EXPECT_FALSE(m_appState.focusRequestTaskID().has_value());

    m_estimate.setTask(t);
    m_estimate.startFocus();
    EXPECT_EQ(m_appState.focusRequestTaskID(), t->id());
}
} // namespace
