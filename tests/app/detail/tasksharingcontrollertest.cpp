/*
 * Covers the sharing section of the detail panel: the busy and share switches, the marks that say
 * how a task is shared, and the menu for assigning it. The section works on the task given to
 * setTask, and takes in its list and the accounts in the store. Its answers follow the task's
 * present state, so a test can change the task directly and ask again without another setTask.
 */
#include "app/detail/tasksharingcontroller.h"

#include "app/menuchoice.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "platform/store/modelcontext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskSharingControllerTest : public DetailFixture {
protected:
    TaskSharingController m_sharing { context() };
};

TEST_F(TaskSharingControllerTest, TheBusySwitchLogsEachWay)
{
    TaskItem *t = task(u"Meeting"_s).due(day(1)).build();
    m_sharing.setTask(t);
    EXPECT_TRUE(m_sharing.offersBusySwitch());

    m_sharing.setShowsAsBusy(true);
    EXPECT_TRUE(t->sharesAvailability());
    m_sharing.setShowsAsBusy(false);

    EXPECT_EQ(activities(), (QStringList { u"edited: shown as busy"_s, u"edited: no longer shown as busy"_s }));
    // Set on the model, not through the controller: once shared, the task no longer offers the
    // busy switch, though its date is unchanged.
    t->setIsShared(true);
    EXPECT_FALSE(m_sharing.offersBusySwitch());
}

// Only the owner shares a task or stops sharing it: a partner's task offers no switch, and a call
// that comes anyway changes nothing.
TEST_F(TaskSharingControllerTest, OnlyTheUsersOwnTaskOffersTheShareSwitch)
{
    TaskItem *own = task(u"Mine"_s).build();
    TaskItem *theirs = task(u"Fix sink"_s).shared().build();
    theirs->setReceivedFromPartner(true);

    m_sharing.setTask(own);
    EXPECT_TRUE(m_sharing.offersShareSwitch());
    m_sharing.setTask(theirs);
    EXPECT_FALSE(m_sharing.offersShareSwitch());
    // The task starts out shared, so a call that went through would show in the flag or in the
    // log.
    m_sharing.setShared(false);
    EXPECT_TRUE(theirs->isShared());
    EXPECT_TRUE(activities().isEmpty());
}

TEST_F(TaskSharingControllerTest, TheMarksAndLinesSayHowTheTaskIsShared)
{
    auto *family = context().insert(new TaskList(u"Family"_s));
    family->setIsShared(true);
    // The task itself is not marked as shared; the mark comes from its list, and the tooltip tells
    // the two cases apart.
    TaskItem *inSharedList = task(u"Plan"_s).in(family).build();
    TaskItem *sharedItself = task(u"Trip"_s).shared().build();
    TaskItem *own = task(u"Mine"_s).build();

    m_sharing.setTask(inSharedList);
    EXPECT_TRUE(m_sharing.listIsShared());
    EXPECT_EQ(m_sharing.sharedListLine(), u"Shared via list “Family”"_s);
    EXPECT_TRUE(m_sharing.showsSharingMark());
    EXPECT_EQ(m_sharing.sharingTooltip(), u"In a shared list"_s);

    m_sharing.setTask(sharedItself);
    EXPECT_FALSE(m_sharing.listIsShared());
    EXPECT_TRUE(m_sharing.sharedListLine().isEmpty());
    EXPECT_TRUE(m_sharing.showsSharingMark());
    EXPECT_EQ(m_sharing.sharingTooltip(), u"Shared"_s);

    m_sharing.setTask(own);
    EXPECT_FALSE(m_sharing.showsSharingMark());
}

TEST_F(TaskSharingControllerTest, TakenByMarksTheAssigneeAndNamesAMissingOne)
{
    UserAccount *me = account(u"Ana"_s, true);
    account(u""_s, false);
    TaskItem *t = task(u"Plan"_s).build();
    m_sharing.setTask(t);
    EXPECT_TRUE(m_sharing.assigneeTooltip().isEmpty());

    const QVariantList takers = m_sharing.assigneeChoices();
    ASSERT_FALSE(takers.isEmpty());
    // Entry 0 stands for nobody and holds the checkmark while the task is unassigned. Once Ana is
    // assigned, the checkmark moves to entry 1 and entry 0 shows its own symbol.
    EXPECT_EQ(takers.at(0).value<MenuChoice>().symbol, u"checkmark"_s);
    EXPECT_EQ(takers.at(1).value<MenuChoice>().label, u"Ana (me)"_s);
    m_sharing.assign(me);
    EXPECT_EQ(m_sharing.assigneeChoices().at(1).value<MenuChoice>().symbol, u"checkmark"_s);
    ASSERT_FALSE(m_sharing.assigneeChoices().isEmpty());
    EXPECT_EQ(m_sharing.assigneeChoices().at(0).value<MenuChoice>().symbol, u"person.slash"_s);
    EXPECT_EQ(m_sharing.assigneeTooltip(), u"Assigned to Ana"_s);

    // No account has this ID, so the name falls back to unknown, the initials to a question mark
    // and the colour to an invalid one.
    t->setAssigneeID(QUuid::createUuid());
    EXPECT_EQ(m_sharing.assigneeTooltip(), u"Assigned to unknown"_s);
    EXPECT_EQ(m_sharing.assigneeInitials(), u"?"_s);
    EXPECT_FALSE(m_sharing.assigneeColor().isValid());
}
} // namespace
