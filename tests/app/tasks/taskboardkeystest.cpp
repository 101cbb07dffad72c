/*
 * Checks keyboard movement over a board of cards, first as plain arithmetic and then in the
 * controller. The arithmetic takes the number of cards in each column and a place, and answers
 * with the place to go to. The controller tests show that place tied to the selected task of the
 * app state: a move selects, a selection moves the place, and a task that leaves passes both on.
 * The handover depends on whether the board has the keys.
 */
#include "app/tasks/taskboardcolumn.h"
#include "app/tasks/taskboardcontroller.h"
#include "app/tasks/taskboardnavigation.h"
#include "app/tasks/tasklistcontroller.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "tests/app/tasks/taskviewsfixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Stands outside the unnamed namespace because GoogleTest finds printers by argument-dependent
// lookup, which would not look in there for a global type.
void PrintTo(const TaskBoardPlace &place, std::ostream *os)
{
    *os << "column " << place.column << ", row " << place.row;
}

namespace {
// A default place as the start or the result means that there is no current card.
struct StepCase {
    const char *name;
    QList<int> counts;
    TaskBoardPlace from;
    // Offsets rather than positions: negative columns go left, negative rows go up.
    int columns;
    int rows;
    TaskBoardPlace expected;
};

TEST(TaskBoardNavigation, ArrowsMoveWithinAColumnAndToTheNearestColumnWithCards)
{
    // Column 1 is empty, so a step right from column 0 lands in column 2. A row too deep for the
    // new column is cut to its last card: from { 2, 2 } right to column 3, which holds one card,
    // gives row 0.
    const QList<int> board { 2, 0, 3, 1 };
    const QList<StepCase> cases {
        { "from no card, the first card", board, {}, 0, 1, { 0, 0 } },
        { "from no card, left too leads to the first card", board, {}, -1, 0, { 0, 0 } },
        { "the first card lies in the first column with cards", { 0, 0, 2 }, {}, 0, -1, { 2, 0 } },
        { "an empty board has no card", { 0, 0 }, {}, 0, 1, {} },
        { "a board without columns has no card", {}, {}, 1, 0, {} },
        { "down", board, { 2, 0 }, 0, 1, { 2, 1 } },
        { "down from the last card stays", board, { 2, 2 }, 0, 1, { 2, 2 } },
        { "up from the first card stays", board, { 0, 0 }, 0, -1, { 0, 0 } },
        { "right passes an empty column, same row", board, { 0, 1 }, 1, 0, { 2, 1 } },
        { "right to a shorter column takes its last card", board, { 2, 2 }, 1, 0, { 3, 0 } },
        { "right from the last column stays", board, { 3, 0 }, 1, 0, { 3, 0 } },
        { "left passes an empty column", board, { 2, 0 }, -1, 0, { 0, 0 } },
        { "left to a shorter column takes its last card", board, { 2, 2 }, -1, 0, { 0, 1 } },
        { "left from the first column stays", board, { 0, 1 }, -1, 0, { 0, 1 } },
        { "from a column that emptied, the first card", board, { 1, 0 }, 0, 1, { 0, 0 } },
    };
    for (const StepCase &c : cases)
        EXPECT_EQ(TaskBoardNavigation::step(c.counts, c.from, c.columns, c.rows), c.expected) << c.name;
}

struct SuccessorCase {
    const char *name;
    // The cards each column holds once the card has gone.
    QList<int> counts;
    // Where the card was before it went, so its row can equal the column's new count: row 2 in a
    // column now holding two cards, which gives row 1.
    TaskBoardPlace left;
    TaskBoardPlace expected;
};

TEST(TaskBoardNavigation, TheCardAfterOneThatLeftTakesItsPlace)
{
    // In { 1, 0, 0, 0, 1 } columns 0 and 4 both lie two steps from column 2, and the right one
    // wins. The place may also lie outside the board: with only one column of two cards left,
    // column 1, row 3 becomes column 0, row 1.
    const QList<SuccessorCase> cases {
        { "the card after it", { 2, 0, 2, 1 }, { 2, 1 }, { 2, 1 } },
        { "the column's new last card when it was the last", { 2, 0, 2, 1 }, { 2, 2 }, { 2, 1 } },
        { "the right column when its column emptied", { 2, 0, 0, 1 }, { 2, 0 }, { 3, 0 } },
        { "the left one when none to the right has cards", { 2, 0, 0 }, { 2, 0 }, { 0, 0 } },
        { "the right one first at equal distance", { 1, 0, 0, 0, 1 }, { 2, 0 }, { 4, 0 } },
        { "the nearest column, at the same row", { 3, 0, 0, 0, 3 }, { 3, 1 }, { 4, 1 } },
        { "the last column when its column went beyond it", { 2 }, { 1, 3 }, { 0, 1 } },
        { "none on a board without cards", { 0, 0 }, { 0, 0 }, {} },
        { "none on a board without columns", {}, { 0, 0 }, {} },
    };
    for (const SuccessorCase &c : cases)
        EXPECT_EQ(TaskBoardNavigation::successor(c.counts, c.left), c.expected) << c.name;
}

// Today is Wednesday, 11 March 2026, 10:00 in Berlin. The board groups by priority: High,
// Medium, Low, No priority.
class TaskBoardKeysTest : public TaskViewsFixture {
protected:
    // The controller is a member and already exists when this body runs, so the tasks reach it as
    // changes and need settle() before the board is switched on. The columns then hold 2, 0, 1 and
    // 0 cards.
    TaskBoardKeysTest()
    {
        m_appState.setSidebarSelection(SidebarItem::all());
        m_highA = task(u"high a"_s).priority(3).sortOrder(1).build();
        m_highB = task(u"high b"_s).priority(3).sortOrder(2).build();
        m_low = task(u"low"_s).priority(1).due(day(0, 12), true).build();
        settle();
        m_list.setUsesBoard(true);
    }

    [[nodiscard]] TaskBoardController &board() const { return *m_list.board(); }
    [[nodiscard]] TaskBoardPlace current() const { return { board().currentColumn(), board().currentRow() }; }
    [[nodiscard]] QString selectedTitle() const
    {
        // No selection and an id without a task both read as an empty title.
        const std::optional<QUuid> id = m_appState.selectedTaskID();
        const TaskItem *task = id ? context().find<TaskItem>(*id) : nullptr;
        return task ? task->title() : QString();
    }

    TaskListController m_list { context(), m_taskIndex, m_appState, m_settings, m_theme };
    TaskItem *m_highA = nullptr;
    TaskItem *m_highB = nullptr;
    TaskItem *m_low = nullptr;
};

TEST_F(TaskBoardKeysTest, ArrowsMoveTheCurrentCardAndSelectItsTask)
{
    QSignalSpy moved(&board(), &TaskBoardController::currentChanged);
    EXPECT_EQ(current(), TaskBoardPlace {});

    board().moveCurrent(0, 1);
    EXPECT_EQ(selectedTitle(), u"high a"_s);
    EXPECT_EQ(current(), (TaskBoardPlace { 0, 0 }));
    board().moveCurrent(0, 1);
    EXPECT_EQ(selectedTitle(), u"high b"_s);
    // The step starts at row 1, but Low holds a single card, so the row is cut to 0.
    board().moveCurrent(1, 0); // over the empty Medium column
    EXPECT_EQ(selectedTitle(), u"low"_s);
    EXPECT_EQ(current(), (TaskBoardPlace { 2, 0 }));
    // The row cut on the way right is not remembered: going back keeps row 0 and reaches "high a",
    // not "high b".
    board().moveCurrent(-1, 0);
    EXPECT_EQ(selectedTitle(), u"high a"_s);
    // One signal for each of the four moves. The spy was made before the first of them.
    EXPECT_EQ(moved.count(), 4);

    // A click elsewhere moves it too.
    m_appState.setSelectedTaskID(m_low->id());
    // Read without settle(): the place follows the selection at once.
    EXPECT_EQ(current(), (TaskBoardPlace { 2, 0 }));

    board().clearCurrent();
    EXPECT_EQ(current(), TaskBoardPlace {});
    EXPECT_FALSE(m_appState.selectedTaskID().has_value());
}

TEST_F(TaskBoardKeysTest, TheCurrentCardStaysWithItsTaskWhenItChangesColumn)
{
    board().setHasKeys(true);
    m_appState.setSelectedTaskID(m_highA->id());

    // Priority 0 belongs to the fourth column, index 3, where this becomes the only card.
    m_highA->setPriority(0);
    settle();

    EXPECT_EQ(current(), (TaskBoardPlace { 3, 0 }));
    EXPECT_EQ(selectedTitle(), u"high a"_s);
}

TEST_F(TaskBoardKeysTest, ACompletedOrDeletedCardHandsTheKeysToTheCardAfterIt)
{
    board().setHasKeys(true);
    m_appState.setSelectedTaskID(m_highA->id());

    m_list.toggleCompleteSelected();
    settle();
    ASSERT_TRUE(m_highA->isCompleted());
    EXPECT_EQ(selectedTitle(), u"high b"_s);
    // The same place as before with another task in it: "high b" moved up from row 1 when "high a"
    // left.
    EXPECT_EQ(current(), (TaskBoardPlace { 0, 0 }));

    // Deleting clears the selection first; the next card then takes it: the High column emptied,
    // so the nearest card of the next column with cards.
    m_list.deleteSelected();
    settle();
    ASSERT_TRUE(m_highB->isInTrash());
    EXPECT_EQ(selectedTitle(), u"low"_s);
    EXPECT_EQ(current(), (TaskBoardPlace { 2, 0 }));
}

TEST_F(TaskBoardKeysTest, WithoutTheKeysTheSelectionStaysUntilTheBoardHasThemAgain)
{
    // The board has not been given the keys here, so the completion below must leave the selection
    // alone.
    m_appState.setSelectedTaskID(m_highA->id());

    // As the detail panel's checkbox does.
    m_list.toggleCompleteSelected();
    settle();
    EXPECT_EQ(selectedTitle(), u"high a"_s);

    // Getting the keys back makes up for the missed handover at once, without settle().
    board().setHasKeys(true);
    EXPECT_EQ(selectedTitle(), u"high b"_s);
}

TEST_F(TaskBoardKeysTest, AnotherViewStartsWithoutACurrentCard)
{
    board().setHasKeys(true);
    board().moveCurrent(0, 1);
    ASSERT_EQ(selectedTitle(), u"high a"_s);

    // Today shows only "low": the keys do not jump to it from a card of another view.
    m_appState.setSidebarSelection(SidebarItem::today());
    settle();

    // The selected task still exists and keeps its selection, but it has no card in this view and
    // therefore no place.
    EXPECT_EQ(current(), TaskBoardPlace {});
    EXPECT_EQ(selectedTitle(), u"high a"_s);
}
} // namespace
