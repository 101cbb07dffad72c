/*
 * Checks that the task list's model follows edits to the store by small row signals instead of
 * rebuilding itself. The fixture fills the list with dated tasks; a test then attaches a counter
 * or spies, makes its edit, calls settle() and reads what was announced. In most tests a second
 * controller, built after the edit over the same store and index, supplies the rows that the first
 * one should have reached step by step. The table at the end feeds edits and their expected counts
 * to the parameterised test.
 */
#include "app/tasks/tasklistcontroller.h"
#include "core/models/sidebaritem.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// The signals a list model sends while it follows edits, and the rows its dataChanged name.
struct ListSignalCounts {
    // Counting starts at construction, so build this after the setup has settled, or the setup's
    // own signals are counted too. The lambdas write through this, and receiver is their context
    // object: when the counter goes out of scope, receiver is destroyed and the connections end
    // with it, although the model lives on.
    explicit ListSignalCounts(const QAbstractItemModel &model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &receiver, [this] { ++moves; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &receiver, [this] { ++inserts; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &receiver, [this] { ++removes; });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &receiver, [this] { ++resets; });
        // A layout change counts as a reset, because a view has to take up the whole list again
        // after either one.
        QObject::connect(&model, &QAbstractItemModel::layoutChanged, &receiver, [this] { ++resets; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &receiver,
                         [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                             // The span is inclusive: a signal from 3 to 5 notes rows 3, 4 and 5.
                             // Rows are kept by their number at the time of the signal and are not
                             // adjusted for moves, inserts or removals that follow.
                             for (int row = from.row(); row <= to.row(); ++row) {
                                 changedRows.insert(row);
                                 changedRoles[row].append(roles);
                             }
                         });
    }
    QObject receiver;
    int moves = 0;
    int inserts = 0;
    int removes = 0;
    int resets = 0;
    QSet<int> changedRows;
    // The roles dataChanged named for each row, in order; an empty list names every role.
    QHash<int, QList<int>> changedRoles;
};

// Declared early because ListEdit takes it by reference, while the class itself needs ListEdit as
// its parameter type.
class TaskListSignalsTest;

struct ListEdit {
    const char *name;
    // Makes the edit on the task due in 30 days, the middle of the "Later" section.
    std::function<void(TaskItem &middle, TaskListSignalsTest &)> edit;
    int moves;
    int inserts;
    int removes;
    // Distinct rows named by dataChanged, section headers included.
    int changedRows;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is printed by its name and
// not as raw bytes.
void PrintTo(const ListEdit &edit, std::ostream *os)
{
    *os << edit.name;
}

// A few hundred tasks of one list, due over two months, in the All view grouped and sorted by
// date; today is Wednesday, 11 March 2026. Filing a task in the list or taking it out relinks the
// list too, which no row shows.
class TaskListSignalsTest : public TaskViewsFixture, public ::testing::WithParamInterface<ListEdit> {
public:
    // Public for the edits of the table.
    using ServicesFixture::context;
    using ServicesFixture::day;
    using ServicesFixture::task;
    [[nodiscard]] TaskList *work() const { return m_work; }

protected:
    // Members are built before this body runs, so m_list is already live and follows the filling
    // as it would follow other edits.
    TaskListSignalsTest()
    {
        m_appState.setSidebarSelection(SidebarItem::all());
        m_work = context().insert(new TaskList(u"Work"_s));
        // Days cycle through -5 to 54 and the hour steps from 9 to 13, which puts five tasks on
        // each of 60 days. Task 35 falls on day 35 - 5 = 30 at 9:00 and task 37 on day 32 at 9:00.
        // A change to the count or the formula moves both, and the expected counts of the table
        // with them.
        for (int i = 0; i < 300; ++i) {
            TaskItem *built = task(u"task %1"_s.arg(i, 3, 10, QChar(u'0')))
                                  .due(day(i % 60 - 5, 9 + i / 60))
                                  .priority(i % 4)
                                  .in(m_work)
                                  .build();
            if (i == 35)
                m_middle = built;
            if (i == 37)
                m_selected = built;
        }
        settle();
        m_list.setGroupMode(TaskGroupMode::Date);
        m_list.setSortMode(TaskSortMode::Date);
        m_appState.setSelectedTaskID(m_selected->id());
    }

    // The row of the selected task, found among the rows.
    [[nodiscard]] int rowOfSelected()
    {
        // Searching by record keeps this answer independent of selectedRow(), which it is compared
        // with.
        const QList<ListRow> &rows = m_list.model()->rows();
        const auto row =
            std::find_if(rows.cbegin(), rows.cend(), [this](const ListRow &r) { return r.record == m_selected; });
        return row == rows.cend() ? -1 : int(row - rows.cbegin());
    }

    TaskList *m_work = nullptr;
    TaskItem *m_middle = nullptr;
    // Due two days after the middle one: some edits move a row past it.
    TaskItem *m_selected = nullptr;
    TaskListController m_list { context(), m_taskIndex, m_appState, m_settings, m_theme };
    // Checks the model's signals against its contents as they arrive and aborts the run on a
    // contradiction. It has to stay below m_list, whose model it is built on.
    QAbstractItemModelTester m_tester { m_list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_P(TaskListSignalsTest, AnEditSendsOneStepAndRedrawsOnlyTheRowsItChanges)
{
    const ListEdit &edit = GetParam();
    ListSignalCounts counts(*m_list.model());

    edit.edit(*m_middle, *this);
    settle();

    // Nobody sets modes on this controller, so the comparison relies on the grouping and sorting
    // chosen in the constructor reaching it through the shared services.
    TaskListController fresh(context(), m_taskIndex, m_appState, m_settings, m_theme);
    EXPECT_EQ(m_list.model()->rows(), fresh.model()->rows());
    EXPECT_EQ(counts.resets, 0);
    EXPECT_EQ(counts.moves, edit.moves);
    EXPECT_EQ(counts.inserts, edit.inserts);
    EXPECT_EQ(counts.removes, edit.removes);
    EXPECT_EQ(counts.changedRows.size(), edit.changedRows);
    // The selection has to follow its task when other rows shift: MoveDown takes the middle task
    // from day 30 to day 37, past the selected one on day 32, which then sits one row higher.
    EXPECT_EQ(m_list.selectedRow(), rowOfSelected());
}

// A free function, so that the table's lambdas can call it as well as the tests. The task is due
// at 12:00; for day 30 that ties with task 215, which has the same day and hour.
void insertTaskDue(TaskListSignalsTest &test, int daysFromToday)
{
    test.task(u"fresh"_s).due(test.day(daysFromToday, 12)).in(test.work()).build();
}

TEST_F(TaskListSignalsTest, AHeaderThatRecountsAnnouncesOnlyItsCount)
{
    ListSignalCounts counts(*m_list.model());

    insertTaskDue(*this, 30);
    settle();

    const QList<ListRow> &rows = m_list.model()->rows();
    const int header =
        int(std::find_if(rows.cbegin(), rows.cend(), [](const ListRow &row) { return row.sectionID == u"date-later"; })
            - rows.cbegin());
    ASSERT_LT(header, rows.size());
    ASSERT_TRUE(rows[header].isHeader());
    // Roles are appended over all signals for the row, so this also fails when the header is
    // announced twice, or along with another role.
    EXPECT_EQ(counts.changedRoles.value(header), QList<int> { LiveQueryModel::SectionCountRole });
}

TEST_F(TaskListSignalsTest, AnEditRedrawsTheRowsOfItsDependentsAndParentAndNoOthers)
{
    TaskItem *dependent = task(u"dependent"_s).due(day(2, 9)).in(m_work).build();
    dependent->setDependencyIDs({ m_middle->id() });
    TaskItem *bystander = task(u"bystander"_s).due(day(2, 10)).in(m_work).build();
    // The bystander depends on the dependent and not on the middle task, so it shows that a redraw
    // stops after one step along the chain.
    bystander->setDependencyIDs({ dependent->id() });
    TaskItem *parent = task(u"parent"_s).due(day(3, 9)).in(m_work).build();
    TaskItem *subtask = task(u"subtask"_s).subtaskOf(parent).build();
    settle();
    ListSignalCounts counts(*m_list.model());

    m_middle->setIsCompleted(true);
    subtask->setTitle(u"renamed subtask"_s);
    settle();

    const LiveQueryModel &model = *m_list.model();
    // Row numbers noted during the edit can be compared with rowOf() now, because the completed
    // task was due on day 30 and its row leaves below these three, which are due on days 2 and 3.
    EXPECT_TRUE(counts.changedRows.contains(model.rowOf(dependent)));
    EXPECT_TRUE(counts.changedRows.contains(model.rowOf(parent)));
    EXPECT_FALSE(counts.changedRows.contains(model.rowOf(bystander)));
    TaskListController fresh(context(), m_taskIndex, m_appState, m_settings, m_theme);
    EXPECT_EQ(model.rows(), fresh.model()->rows());
}

TEST_F(TaskListSignalsTest, ASectionLeftEmptyLeavesWithItsHeader)
{
    // Without a date the middle task opens a section of its own. This is settled before the
    // counter is attached, so the counts cover just the way back.
    m_middle->setDueDate(std::nullopt);
    settle();
    ListSignalCounts counts(*m_list.model());

    m_middle->setDueDate(day(30, 9));
    settle();

    TaskListController fresh(context(), m_taskIndex, m_appState, m_settings, m_theme);
    EXPECT_EQ(m_list.model()->rows(), fresh.model()->rows());
    EXPECT_EQ(counts.moves, 1);
    // The one removal is the header of the emptied section; the task's own row travels in the
    // move.
    EXPECT_EQ(counts.removes, 1);
    EXPECT_EQ(counts.inserts, 0);
    EXPECT_EQ(m_list.selectedRow(), rowOfSelected());
}

TEST_F(TaskListSignalsTest, ATaskMovingIntoOrOutOfAFoldedSectionOnlyRecountsItsHeader)
{
    m_list.toggleSection(u"date-later"_s);
    TaskItem *fromToday = nullptr;
    for (const ListRow &row : m_list.model()->rows()) {
        if (row.sectionID == u"date-today" && !row.isHeader()) {
            fromToday = TaskListModel::taskOf(row);
            break;
        }
    }
    ASSERT_TRUE(fromToday);
    ListSignalCounts counts(*m_list.model());

    m_middle->setDueDate(day(1, 8)); // out of the folded "Later", into "Tomorrow"
    fromToday->setDueDate(day(40, 8)); // into it
    settle();

    TaskListController fresh(context(), m_taskIndex, m_appState, m_settings, m_theme);
    // A new controller starts with its sections unfolded, so it needs the same fold before the
    // rows can be compared.
    fresh.toggleSection(u"date-later"_s);
    EXPECT_EQ(m_list.model()->rows(), fresh.model()->rows());
    // A task in a folded section has no row, so there is nothing to move: leaving "Later" shows as
    // an insert under "Tomorrow", and entering it shows as a removal from "Today".
    EXPECT_EQ(counts.moves, 0);
    EXPECT_EQ(counts.inserts, 1);
    EXPECT_EQ(counts.removes, 1);
    EXPECT_EQ(m_list.selectedRow(), -1); // folded away
}

TEST_F(TaskListSignalsTest, AnEditAnnouncesOnlyTheCountAndOnlyWhenItChanges)
{
    QSignalSpy viewChanged(&m_list, &TaskListController::viewChanged);
    QSignalSpy countChanged(&m_list, &TaskListController::taskCountChanged);

    // From day 30 to day 37 the task keeps its place in the view, so the row moves but the number
    // of tasks stays the same.
    m_middle->setDueDate(m_middle->dueDate()->addDays(7));
    settle();
    EXPECT_TRUE(countChanged.isEmpty());

    const int before = m_list.taskCount();
    insertTaskDue(*this, 30);
    settle();
    EXPECT_EQ(countChanged.count(), 1);
    EXPECT_EQ(m_list.taskCount(), before + 1);
    EXPECT_TRUE(viewChanged.isEmpty());
}

// The last argument names each case after its entry, so names must be unique and made of letters
// and digits. changedRows adds up distinct rows: ChangeSection gives 3 for the moved row and two
// headers, OpenASection 2 for the moved row and the header it left, as the new header is announced
// by the insert.
INSTANTIATE_TEST_SUITE_P(
    EditKinds, TaskListSignalsTest,
    ::testing::Values(
        // A moved row redraws itself: its face shows the new date.
        ListEdit { "MoveUp", [](TaskItem &t, TaskListSignalsTest &) { t.setDueDate(t.dueDate()->addDays(-7)); }, 1, 0,
                   0, 1 },
        ListEdit { "MoveDown", [](TaskItem &t, TaskListSignalsTest &) { t.setDueDate(t.dueDate()->addDays(7)); }, 1, 0,
                   0, 1 },
        ListEdit { "MoveToTheEnd", [](TaskItem &t, TaskListSignalsTest &) { t.setDueDate(t.dueDate()->addDays(400)); },
                   1, 0, 0, 1 },
        // An insert or removal recounts its section's header.
        ListEdit { "InsertFirst", [](TaskItem &, TaskListSignalsTest &f) { insertTaskDue(f, -30); }, 0, 1, 0, 1 },
        ListEdit { "InsertInTheMiddle", [](TaskItem &, TaskListSignalsTest &f) { insertTaskDue(f, 30); }, 0, 1, 0, 1 },
        ListEdit { "InsertLast", [](TaskItem &, TaskListSignalsTest &f) { insertTaskDue(f, 500); }, 0, 1, 0, 1 },
        ListEdit { "Remove", [](TaskItem &t, TaskListSignalsTest &f) { f.context().remove(&t); }, 0, 0, 1, 1 },
        ListEdit { "EditInPlace", [](TaskItem &t, TaskListSignalsTest &) { t.setTitle(u"renamed"_s); }, 0, 0, 0, 1 },
        ListEdit { "LeaveTheView", [](TaskItem &t, TaskListSignalsTest &) { t.setIsCompleted(true); }, 0, 0, 1, 1 },
        // A section that gains its first task comes with its header.
        ListEdit { "OpenASection", [](TaskItem &t, TaskListSignalsTest &) { t.setDueDate(std::nullopt); }, 1, 1, 0, 2 },
        // Both headers recount as well.
        ListEdit { "ChangeSection", [](TaskItem &t, TaskListSignalsTest &f) { t.setDueDate(f.day(1, 8)); }, 1, 0, 0,
                   3 }),
    [](const ::testing::TestParamInfo<ListEdit> &info) { return std::string(info.param.name); });
} // namespace
