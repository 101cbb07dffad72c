/*
 * Checks the rows of the task list and how they change: grouping and collapsing, sorting, the
 * selection that follows keys and departures, and the move of a card between board columns. The
 * tests edit tasks in the store, let the controller settle and compare the resulting rows, while
 * signal spies tell small changes from a reset of the whole model. A reset would be correct in
 * content too, so the counts are what tells them apart. A model tester aborts the run when signals
 * and rows disagree.
 */
#include "app/tasks/taskboardcolumn.h"
#include "app/tasks/taskboardcontroller.h"
#include "app/tasks/tasklistcontroller.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/services/tasks/taskactions.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskListModelTest : public TaskViewsFixture {
protected:
    // The controller exists before this body runs, so the list follows a change of view here.
    TaskListModelTest() { m_appState.setSidebarSelection(SidebarItem::all()); }

    // One string for each row, with "# " before section titles so that a header cannot be taken
    // for a task of the same name.
    [[nodiscard]] QStringList shown()
    {
        QStringList rows;
        for (const ListRow &row : m_list.model()->rows())
            rows.append(row.isHeader() ? u"# "_s + row.sectionTitle() : TaskListModel::taskOf(row)->title());
        return rows;
    }

    // Must come before the tester, which needs the model when it is built and goes first when both
    // are destroyed.
    TaskListController m_list { context(), m_taskIndex, m_appState, m_settings, m_theme };
    QAbstractItemModelTester m_tester { m_list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(TaskListModelTest, GroupedRowsCarryHeadersAndCollapsedSectionsKeepOnlyTheirHeader)
{
    task(u"urgent"_s).priority(3).build();
    task(u"calm"_s).build();
    settle();
    // Only sections with tasks get a header: priority 3 gives "High", the default gives "No
    // priority", and Medium and Low do not appear.
    m_list.setGroupMode(TaskGroupMode::Priority);

    EXPECT_EQ(shown(), (QStringList { u"# High"_s, u"urgent"_s, u"# No priority"_s, u"calm"_s }));

    // The section is addressed by its group id, which ends in the priority value, not by the title
    // it shows.
    m_list.toggleSection(u"prio-3"_s);
    EXPECT_EQ(shown(), (QStringList { u"# High"_s, u"# No priority"_s, u"calm"_s }));
}

TEST_F(TaskListModelTest, OneEditMovesRowsWithoutAReset)
{
    for (int i = 0; i < 400; ++i)
        task(u"task %1"_s.arg(i, 3, 10, QChar(u'0'))).sortOrder(i).build();
    settle();
    m_list.setSortMode(TaskSortMode::Custom);
    // The spies start after the 400 rows are in place, so they count the two edits below and
    // nothing of the setup.
    QSignalSpy resets(m_list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(m_list.model(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserts(m_list.model(), &QAbstractItemModel::rowsInserted);
    ASSERT_FALSE(allTasks().isEmpty());
    TaskItem *last = allTasks().constLast();

    TaskActions::togglePin(*last, context()); // pinned tasks lead
    settle();
    task(u"fresh"_s).sortOrder(-1).build();
    settle();

    EXPECT_EQ(resets.count(), 0);
    // Pinning carries the last row to the top as one move. "fresh" with order -1 comes before
    // order 0 but after the pinned task, as one insertion.
    EXPECT_EQ(moves.count(), 1);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(shown().mid(0, 3), (QStringList { u"task 399"_s, u"fresh"_s, u"task 000"_s }));
}

TEST_F(TaskListModelTest, EditsInAGroupedListLeaveTheRowsOfAFreshViewWithoutAReset)
{
    QList<TaskItem *> tasks;
    // Only seven different orders for 300 tasks, so many tie within a section, and edited rows
    // must settle ties just as a fresh view does.
    for (int i = 0; i < 300; ++i)
        tasks.append(task(u"task %1"_s.arg(i, 3, 10, QChar(u'0'))).sortOrder(i % 7).priority(i % 4).build());
    settle();
    m_list.setGroupMode(TaskGroupMode::Priority);
    m_list.toggleExpanded(tasks[5]);
    task(u"subtask"_s).subtaskOf(tasks[5]).build();
    settle();
    QSignalSpy resets(m_list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(m_list.model(), &QAbstractItemModel::rowsMoved);

    // Each edit works on what the one before left behind. Task 10 goes from Medium to High, and
    // task 5 from Low to no priority while it is expanded. Task 41 is removed from the store, so
    // no later edit may touch its pointer.
    const std::function<void()> edits[] = {
        [&] { tasks[10]->setPriority(3); },
        [&] { tasks[5]->setPriority(0); },
        [&] { TaskActions::togglePin(*tasks[120], context()); },
        [&] { task(u"fresh"_s).priority(2).build(); },
        [&] { tasks[40]->setIsCompleted(true); },
        [&] { context().remove(tasks[41]); },
        [&] { tasks[299]->setSortOrder(-3); },
    };
    for (const auto &edit : edits) {
        edit();
        settle();
        // A new controller builds its rows from nothing and serves as the expected result. It
        // picks up the grouping without being told, but the expanded task has to be opened in it
        // again.
        TaskListController fresh(context(), m_taskIndex, m_appState, m_settings, m_theme);
        fresh.toggleExpanded(tasks[5]);
        EXPECT_EQ(m_list.model()->rows(), fresh.model()->rows());
        EXPECT_EQ(m_list.taskCount(), fresh.taskCount());
    }
    EXPECT_EQ(resets.count(), 0);
    // The two priority changes, the pin and the new sort order each move a row. It is a lower
    // bound, as one edit may need more than one move.
    EXPECT_GE(moves.count(), 4);
}

TEST_F(TaskListModelTest, ATitleEditReordersOnlyAListSortedByTitle)
{
    TaskItem *apple = task(u"apple"_s).sortOrder(1).build();
    task(u"banana"_s).sortOrder(2).build();
    settle();
    for (const TaskSortMode sort : { TaskSortMode::Custom, TaskSortMode::Title }) {
        SCOPED_TRACE(int(sort));
        m_list.setSortMode(sort);
        // The first pass leaves the title at "cherry", so it is put back before the second.
        apple->setTitle(u"apple"_s);
        settle();

        apple->setTitle(u"cherry"_s);
        settle();

        // By title "cherry" falls behind "banana"; in the custom order it keeps order 1 and stays
        // ahead.
        const QStringList expected = sort == TaskSortMode::Title ? QStringList { u"banana"_s, u"cherry"_s }
                                                                 : QStringList { u"cherry"_s, u"banana"_s };
        EXPECT_EQ(shown(), expected);
    }
}

// While the list has the keys, a task that leaves it (completed, trashed) hands the selection to
// the task row now in its place, over a section header, or at the end to the one before it;
// without the keys the selection just goes.
TEST_F(TaskListModelTest, ATaskThatLeavesHandsTheSelectionToTheRowInItsPlace)
{
    TaskItem *first = task(u"first"_s).sortOrder(1).priority(3).build();
    TaskItem *second = task(u"second"_s).sortOrder(2).priority(3).build();
    task(u"third"_s).sortOrder(3).build();
    task(u"fourth"_s).sortOrder(4).build();
    settle();
    m_list.setGroupMode(TaskGroupMode::Priority);
    ASSERT_EQ(shown(),
              (QStringList { u"# High"_s, u"first"_s, u"second"_s, u"# No priority"_s, u"third"_s, u"fourth"_s }));
    const auto selectedTitle = [this] {
        const std::optional<QUuid> id = m_appState.selectedTaskID();
        const TaskItem *task = id ? context().find<TaskItem>(*id) : nullptr;
        return task ? task->title() : QString();
    };
    // The steps build on each other: each starts with the rows and the selection the step before
    // left.
    struct Step {
        const char *what;
        bool keys;
        std::function<void()> act;
        QString selected;
    };
    // Completing "first" brings "second" into its row. Trashing that empties High, header
    // included, and "third" follows. The third step moves on to "fourth" and trashes it; with
    // nothing after it the selection returns to "third". The last step trashes that without the
    // keys and leaves no selection.
    const Step steps[] = {
        { "completing a task", true,
          [&] {
              m_list.select(first);
              m_list.toggleCompleteSelected();
          },
          u"second"_s },
        { "trashing the last of a section", true, [&] { m_list.deleteSelected(); }, u"third"_s },
        { "trashing the last row", true,
          [&] {
              m_list.moveSelection(1);
              m_list.deleteSelected();
          },
          u"third"_s },
        { "trashing without the keys", false, [&] { m_list.deleteSelected(); }, QString() },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        m_list.setHasKeys(step.keys);
        step.act();
        settle();
        EXPECT_EQ(selectedTitle(), step.selected);
        // The row is negative exactly when no task is selected.
        EXPECT_EQ(m_list.selectedRow() >= 0, !step.selected.isEmpty());
    }
    EXPECT_TRUE(first->isCompleted());
    EXPECT_TRUE(second->isInTrash());
}

TEST_F(TaskListModelTest, KeysMoveTheSelectionOverTasksAndDeleteTrashesIt)
{
    task(u"first"_s).sortOrder(1).priority(3).build();
    TaskItem *second = task(u"second"_s).sortOrder(2).build();
    settle();
    m_list.setGroupMode(TaskGroupMode::Priority);

    // Nothing is selected yet, so the first move takes the first task and not the header above it.
    m_list.moveSelection(1);
    m_list.moveSelection(1); // over the "No priority" header
    EXPECT_EQ(m_appState.selectedTaskID(), second->id());
    // Headers count as rows: "# High", "first", "# No priority", "second" puts the last at 3.
    EXPECT_EQ(m_list.selectedRow(), 3);

    m_list.deleteSelected();
    settle();
    EXPECT_TRUE(second->isInTrash());
    // The list was not given the keys here, so the selection is cleared rather than handed to
    // "first".
    EXPECT_FALSE(m_appState.selectedTaskID().has_value());
    EXPECT_EQ(shown(), (QStringList { u"# High"_s, u"first"_s }));
}
} // namespace

namespace {
// The two arguments run opposite ways: for a section true means collapsed, for subtasks true means
// shown.
TEST(TaskListControllerTexts, SectionAndSubtaskDisclosuresSayWhatAClickDoes)
{
    EXPECT_EQ(TaskListController::sectionToggleText(false), u"Collapse section"_s);
    EXPECT_EQ(TaskListController::sectionToggleText(true), u"Expand section"_s);
    EXPECT_EQ(TaskListController::subtasksToggleText(false), u"Show subtasks"_s);
    EXPECT_EQ(TaskListController::subtasksToggleText(true), u"Hide subtasks"_s);
}

TEST_F(TaskListModelTest, ABoardCardChangesColumnWithoutAReset)
{
    TaskItem *card = task(u"card"_s).priority(3).build();
    task(u"calm"_s).build();
    settle();
    EXPECT_EQ(m_list.layoutToggleText(), u"Switch to board view"_s);
    m_list.setUsesBoard(true);
    EXPECT_EQ(m_list.layoutToggleText(), u"Switch to list view"_s);
    // Looks a column up by its group id, since its position may change; null when the board has no
    // such column.
    const auto column = [this](const QString &groupID) {
        const QList<TaskBoardColumn *> columns = m_list.board()->columns();
        const auto found = std::find_if(columns.cbegin(), columns.cend(),
                                        [&groupID](const TaskBoardColumn *c) { return c->groupID() == groupID; });
        return found == columns.cend() ? nullptr : *found;
    };
    ASSERT_TRUE(column(u"prio-3"_s));
    TaskBoardColumn *none = column(u"prio-0"_s);
    ASSERT_TRUE(none);
    // Attached before the edit, together with the spies, so the card's arrival is checked as it
    // happens. The column object must survive the update, as it is read again afterwards.
    QAbstractItemModelTester tester(none->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(none->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(none->model(), &QAbstractItemModel::rowsInserted);

    card->setPriority(0);
    settle();

    // Fetched again because the board may drop a column that emptied. Either no column or one
    // without the card is accepted.
    TaskBoardColumn *high = column(u"prio-3"_s);
    EXPECT_TRUE(!high || high->model()->rowOf(card) < 0);
    EXPECT_GE(none->model()->rowOf(card), 0);
    // "calm", which has no priority either, and the card that arrived.
    EXPECT_EQ(none->count(), 2);
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}
} // namespace
