/*
 * Drives the controller that finds dated commitments in pasted text and turns the chosen ones into
 * tasks. Text goes in through setText, which rebuilds the proposals. A test then unticks or
 * retitles some of them by id, and addSelected writes the rest to the store as tasks. Proposals
 * come out by date, not in the order of the text, so the roster's third line, the dentist on March
 * 13, is expected first throughout.
 */
#include "app/tasks/capturetextcontroller.h"

#include "app/tasks/captureproposalrow.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/datedetection/englishdatedetector.h"
#include "platform/uuidtext.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
const QString roster = u"Soccer practice March 14 at 5pm\nBake sale March 16\nDentist March 13\nFees due March 20"_s;

class CaptureTextControllerTest : public TaskViewsFixture {
protected:
    // Looks a proposal up by its current title, so after setTitle the old title no longer finds
    // it. A miss is recorded as a failure but doesn't stop the test, which goes on with an empty
    // id.
    [[nodiscard]] QString idOf(const QString &title) const
    {
        for (const CapturedCommitment &proposal : m_capture.proposalList()) {
            if (proposal.title == title)
                return UuidText::format(proposal.id);
        }
        ADD_FAILURE() << "no proposal titled " << title.toStdString();
        return {};
    }
    // The proposals' titles, with "+" before a chosen one.
    [[nodiscard]] QStringList shown() const
    {
        QStringList titles;
        for (const CapturedCommitment &proposal : m_capture.proposalList())
            titles.append((m_capture.isChosen(proposal.id) ? u"+"_s : QString()) + proposal.title);
        return titles;
    }

    // Must stay declared before m_capture: members are initialised in declaration order, and the
    // controller's constructor is handed the detector.
    EnglishDateDetector m_detector;
    CaptureTextController m_capture { context(), m_taskIndex, m_settings, m_detector };
};
} // namespace

TEST_F(CaptureTextControllerTest, EveryFoundCommitmentStartsChosenAndTheButtonCountsThem)
{
    EXPECT_EQ(m_capture.emptyMessage(), u"Anything Quorvale finds will appear here."_s);
    m_capture.setText(u"  \n"_s);
    EXPECT_EQ(m_capture.emptyMessage(), u"Anything Quorvale finds will appear here."_s);
    m_capture.setText(u"Nothing dated here"_s);
    EXPECT_EQ(m_capture.emptyMessage(), u"No dated commitments found yet."_s);
    EXPECT_EQ(m_capture.addButtonTitle(), u"Add"_s);
    EXPECT_FALSE(m_capture.canAdd());

    m_capture.setText(roster);
    EXPECT_EQ(shown(), (QStringList { u"+Dentist"_s, u"+Soccer practice"_s, u"+Bake sale"_s, u"+Fees"_s }));
    EXPECT_EQ(m_capture.addButtonTitle(), u"Add 4"_s);
    const auto soccer = m_capture.proposals().at(1).value<CaptureProposalRow>();
    EXPECT_EQ(soccer.dateLabel, u"Mar 14, 2026, 5:00 PM"_s);
    EXPECT_EQ(soccer.checkLabel, u"Skip this one"_s);

    // With one proposal left the button drops its number, and it reads the same with none left.
    // Only canAdd tells the two apart, hence both checks.
    for (const QString &title : { u"Dentist"_s, u"Soccer practice"_s, u"Bake sale"_s })
        m_capture.setChosen(idOf(title), false);
    EXPECT_EQ(m_capture.addButtonTitle(), u"Add"_s);
    EXPECT_TRUE(m_capture.canAdd());
    m_capture.setChosen(idOf(u"Fees"_s), false);
    EXPECT_EQ(m_capture.addButtonTitle(), u"Add"_s);
    EXPECT_FALSE(m_capture.canAdd());
}

TEST_F(CaptureTextControllerTest, FindingAgainKeepsWhatWasUntickedAndDropsEditedTitles)
{
    m_capture.setText(roster);
    m_capture.setChosen(idOf(u"Bake sale"_s), false);
    m_capture.setTitle(idOf(u"Dentist"_s), u"Dentist with Ann"_s);
    ASSERT_FALSE(shown().isEmpty());
    EXPECT_EQ(shown().constFirst(), u"+Dentist with Ann"_s);

    // An extra line without a date adds no proposal but makes the text be searched again. The
    // untick on the bake sale survives that, while the dentist's edited title gives way to the one
    // in the text.
    m_capture.setText(roster + u"\nBring snacks"_s);
    EXPECT_EQ(shown(), (QStringList { u"+Dentist"_s, u"+Soccer practice"_s, u"Bake sale"_s, u"+Fees"_s }));

    // An untick does not carry over to a changed date: moved from March 16 to 17, the bake sale
    // counts as a new find and is chosen again.
    QString moved = roster;
    moved.replace(u"Bake sale March 16"_s, u"Bake sale March 17"_s);
    m_capture.setText(moved);
    EXPECT_EQ(shown(), (QStringList { u"+Dentist"_s, u"+Soccer practice"_s, u"+Bake sale"_s, u"+Fees"_s }));
}

TEST_F(CaptureTextControllerTest, AddingMakesTheChosenTasksOnTopInDateOrder)
{
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    const struct {
        const char *name;
        double offset;
        TaskList *list;
        QList<double> timedReminders;
    } cases[] = { { "to the Inbox", 900, nullptr, { 900 } }, { "to a list, no default reminder", -1, errands, {} } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's tasks, so that the count is 3 and the sort orders start at -1
        // in both cases.
        for (TaskItem *task : allTasks())
            context().remove(task);
        m_settings.setDefaultReminderOffset(c.offset);
        m_capture.reset();
        m_capture.setText(roster);
        m_capture.setChosen(idOf(u"Bake sale"_s), false);
        m_capture.setTitle(idOf(u"Fees"_s), QString());
        // Has to come after reset(), which puts the target back to the Inbox. A null list stands
        // for the Inbox, and the tasks made are then expected to have no list.
        m_capture.chooseList(c.list);

        EXPECT_EQ(m_capture.addSelected(), 3);

        QList<TaskItem *> made = allTasks();
        // Sorted from the highest sort order down, because the tasks are numbered in date order:
        // dentist -1, soccer -2, fees -3. The title cleared above is kept as an empty one, and its
        // task is still made.
        std::sort(made.begin(), made.end(),
                  [](const TaskItem *a, const TaskItem *b) { return a->sortOrder() > b->sortOrder(); });
        ASSERT_EQ(made.size(), 3);
        EXPECT_EQ(titlesOf(made), (QStringList { u"Dentist"_s, u"Soccer practice"_s, QString() }));
        EXPECT_EQ(made[0]->sortOrder(), -1);
        EXPECT_EQ(made[2]->sortOrder(), -3);
        // Three days after March 11 at 17:00, which is the roster's "March 14 at 5pm". Being
        // timed, this task takes the default reminder: 900 in the first case, none when the
        // setting is -1.
        EXPECT_EQ(made[1]->dueDate(), day(3, 17));
        EXPECT_TRUE(made[1]->hasDueTime());
        EXPECT_EQ(made[1]->reminderOffsets(), c.timedReminders);
        EXPECT_EQ(made[0]->dueDate(), day(2));
        EXPECT_FALSE(made[0]->hasDueTime());
        EXPECT_TRUE(made[0]->reminderOffsets().isEmpty());
        for (const TaskItem *task : made) {
            EXPECT_EQ(task->list(), c.list);
            EXPECT_FALSE(task->hasChanges()) << "saved";
        }
    }
}

TEST_F(CaptureTextControllerTest, StartingOverLeavesNoTrace)
{
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    m_capture.setText(roster);
    m_capture.chooseList(errands);

    m_capture.reset();

    EXPECT_TRUE(m_capture.text().isEmpty());
    EXPECT_TRUE(m_capture.proposalList().isEmpty());
    EXPECT_EQ(m_capture.targetName(), u"Inbox"_s);
    EXPECT_TRUE(allTasks().isEmpty());
}
