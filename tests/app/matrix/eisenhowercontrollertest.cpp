/*
 * Exercises the matrix controller over a live store, where a task's priority decides its quadrant:
 * positions 0 to 3 hold priorities 3, 2, 1 and 0. Edits go in through the matrix, its task editor
 * or the task itself, and the tests read the outcome from the quadrant models, the header count,
 * the activity log and the sync outbox. The models follow the store on a later turn, so an edit is
 * followed by a settle before the quadrants are read.
 */
#include "app/matrix/eisenhowercontroller.h"

#include "app/matrix/matrixtaskeditorcontroller.h"
#include "core/models/activityevent.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/matrix/eisenhowermatrix.h"
#include "core/services/tasks/taskdragpayload.h"
#include "platform/uuidtext.h"
#include "tests/app/tasks/taskviewsfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using ::testing::IsSupersetOf;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class EisenhowerControllerTest : public TaskViewsFixture {
protected:
    // Shows the matrix section first, because the header count stands still while another section
    // is shown. Each quadrant's model then gets a tester that aborts the run as soon as the model
    // breaks the item model rules, so every test here also checks the row signals.
    EisenhowerControllerTest()
    {
        m_appState.setSection(AppSection::Matrix);
        for (QObject *quadrant : m_matrix.quadrants()) {
            m_testers.push_back(
                std::make_unique<QAbstractItemModelTester>(static_cast<MatrixQuadrantController *>(quadrant)->tasks(),
                                                           QAbstractItemModelTester::FailureReportingMode::Fatal));
        }
    }

    // Each quadrant's titles, I to IV.
    [[nodiscard]] QList<QStringList> grid() const { return gridOf(m_matrix); }
    // Static and given its controller, so that a test can read a second matrix as well as the
    // fixture's own.
    [[nodiscard]] static QList<QStringList> gridOf(const EisenhowerController &matrix)
    {
        QList<QStringList> grid;
        for (QObject *object : matrix.quadrants()) {
            LiveQueryModel *tasks = static_cast<MatrixQuadrantController *>(object)->tasks();
            QStringList titles;
            for (int row = 0; row < tasks->rowCount(); ++row)
                titles.append(tasks->index(row).data(tasks->roleNames().key("title")).toString());
            grid.append(titles);
        }
        return grid;
    }
    // Takes the last fetched event as the newest. Action and detail are joined by a space, so an
    // event without a detail ends in one, as in "completed ".
    [[nodiscard]] QString lastActivity() const
    {
        const QList<ActivityEvent *> events = context().fetch<ActivityEvent>().valueOr({});
        return events.isEmpty() ? QString() : events.last()->action() + u' ' + events.last()->detail();
    }
    static SyncChangeRecorder::Change upsert(const QUuid &id) { return { u"task"_s, id, u"upsert"_s }; }

    EisenhowerController m_matrix { { context(), m_appState, m_settings, m_taskIndex } };
    // Declared after the matrix, so the testers are destroyed before the models they watch.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(EisenhowerControllerTest, QuadrantsFollowEditsAndTheHeaderCountsOpenTasks)
{
    EXPECT_EQ(m_matrix.countText(), u"0 tasks"_s);
    TaskItem *rent = task(u"Pay rent"_s).priority(3).build();
    task(u""_s).priority(0).build();
    settle();
    EXPECT_EQ(grid(), (QList<QStringList> { { u"Pay rent"_s }, {}, {}, { u"Untitled"_s } }));
    EXPECT_EQ(m_matrix.countText(), u"2 tasks"_s);

    m_matrix.moveToQuadrant(rent, 1);
    // The second task made is the untitled one. Completing it takes it out of quadrant IV and
    // brings the count from 2 to 1.
    m_matrix.toggleCompleted(allTasks().at(1));
    settle();

    EXPECT_EQ(grid(), (QList<QStringList> { {}, { u"Pay rent"_s }, {}, {} }));
    EXPECT_EQ(m_matrix.countText(), u"1 task"_s);
    EXPECT_TRUE(m_matrix.isInQuadrant(rent, 1));
    EXPECT_FALSE(m_matrix.isInQuadrant(rent, 0));
}

// A quadrant's current row stays on its task while rows come and go before it, and when that task
// leaves, on the row that took its place, the new last one, or none once the quadrant is empty.
TEST_F(EisenhowerControllerTest, AQuadrantsCurrentRowFollowsItsTaskAndThenTheRowInItsPlace)
{
    TaskItem *first = task(u"first"_s).priority(2).due(day(1), false).build();
    TaskItem *second = task(u"second"_s).priority(2).due(day(2), false).build();
    TaskItem *third = task(u"third"_s).priority(2).due(day(3), false).build();
    settle();
    MatrixQuadrantController *quadrant = m_matrix.quadrant(1);
    // Counts the changes of row, so that a move which leaves the row where it was can be told from
    // a real one.
    QSignalSpy moved(quadrant, &MatrixQuadrantController::currentRowChanged);
    EXPECT_EQ(quadrant->currentRow(), -1);

    quadrant->moveCurrent(0);
    EXPECT_EQ(quadrant->currentRow(), 0) << "the keys coming in make the first row current";
    quadrant->moveCurrent(-1);
    EXPECT_EQ(quadrant->currentRow(), 0);
    quadrant->moveCurrent(5);
    EXPECT_EQ(quadrant->currentRow(), 2);
    quadrant->moveCurrent(-1);
    EXPECT_EQ(quadrant->currentRow(), 1);
    // Four moves give three signals: -1 to 0, then a step up that stays at 0, then 0 + 5 held at
    // the last row 2, then 2 to 1.
    EXPECT_EQ(moved.size(), 3);

    // Its due date sorts it before the other three, which pushes the second task from row 1 to row
    // 2.
    TaskItem *earlier = task(u"earlier"_s).priority(2).due(day(0), false).build();
    settle();
    EXPECT_EQ(quadrant->currentRow(), 2) << "still on the second task";

    // The rows are now earlier, first, second, third. Completing the second puts the third at row
    // 2; moving that one away leaves two rows, so the current row falls back to 1, and trashing
    // the first leaves only row 0.
    m_matrix.toggleCompleted(second);
    settle();
    EXPECT_EQ(quadrant->currentRow(), 2) << "on the third task, now in its place";
    m_matrix.moveToQuadrant(third, 0);
    settle();
    EXPECT_EQ(quadrant->currentRow(), 1) << "on the last row, the first task";
    m_matrix.moveToTrash(first);
    settle();
    EXPECT_EQ(quadrant->currentRow(), 0);
    m_matrix.toggleCompleted(earlier);
    settle();
    EXPECT_EQ(quadrant->tasks()->count(), 0);
    EXPECT_EQ(quadrant->currentRow(), -1);
}

// A matrix opened over tasks already there fills its quadrants in one pass, in the order its
// quadrants keep as edits come.
TEST_F(EisenhowerControllerTest, AMatrixOpenedOverTasksShowsThemInTheOrderItKeeps)
{
    // The expected order, worked out afresh from all tasks by EisenhowerMatrix. Empty titles are
    // replaced because the model shows them as "Untitled".
    const auto matrixOrder = [this] {
        QList<QStringList> grid;
        for (const QList<TaskItem *> &tasks : EisenhowerMatrix::grid(allTasks()).quadrants) {
            QStringList titles = titlesOf(tasks);
            std::replace(titles.begin(), titles.end(), QString(), u"Untitled"_s);
            grid.append(titles);
        }
        return grid;
    };
    task(u"undated"_s).priority(2).sortOrder(1).build();
    task(u"same key, made first"_s).priority(2).due(day(1, 9), true).build();
    TaskItem *late = task(u"late"_s).priority(2).due(day(3), false).build();
    // The same instant as the task made first, but expressed in UTC. The two must tie on the due
    // date and fall back to the order in which they were made.
    task(u"same key, made second"_s).priority(2).due(day(1, 9).toUTC(), true).build();
    task(u"urgent"_s).priority(3).build();
    task(u"done"_s).priority(3).completed().build();
    task(u"no quadrant"_s).priority(4).build();
    settle();

    // Built only now, so its quadrants are filled from existing tasks, whereas the fixture's
    // matrix saw them arrive as edits.
    EisenhowerController opened({ context(), m_appState, m_settings, m_taskIndex });
    EXPECT_EQ(gridOf(opened),
              (QList<QStringList> { { u"urgent"_s },
                                    { u"same key, made first"_s, u"same key, made second"_s, u"late"_s, u"undated"_s },
                                    {},
                                    {} }));
    // Seven tasks were made and the completed one is left out. The task of priority 4 counts
    // although no quadrant shows it.
    EXPECT_EQ(opened.countText(), u"6 tasks"_s);
    QAbstractItemModelTester tester(static_cast<MatrixQuadrantController *>(opened.quadrants().at(1))->tasks(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);

    // The late task now ties with the others on the due date. It was made between the first and
    // the second, so it has to move in between them.
    late->setDueDate(day(1, 9));
    task(u"same key, made third"_s).priority(2).due(day(1, 9), true).build();
    settle();
    EXPECT_EQ(gridOf(opened), matrixOrder());
    // Spelled out as well, so that the tie order does not rest on the computed grid alone.
    EXPECT_EQ(gridOf(opened).at(1).mid(0, 3),
              (QStringList { u"same key, made first"_s, u"late"_s, u"same key, made second"_s }));
}

// Kept alive behind another section, the matrix counts no task while edits come, and counts once
// when it is back.
TEST_F(EisenhowerControllerTest, WhileHiddenTheCountWaitsForTheSectionsReturn)
{
    task(u"Pay rent"_s).priority(3).build();
    settle();
    // Created after the first task has settled, so that its count is not among the recorded
    // signals.
    QSignalSpy counted(&m_matrix, &EisenhowerController::countChanged);

    m_appState.setSection(AppSection::Calendar);
    task(u"Call the bank"_s).priority(1).build();
    TaskItem *later = task(u"Book the flight"_s).priority(5).build();
    settle();
    // Completed while hidden, so this task must be missing from the count made on return.
    later->setIsCompleted(true);
    settle();
    EXPECT_EQ(counted.count(), 0);
    EXPECT_EQ(m_matrix.countText(), u"1 task"_s);

    m_appState.setSection(AppSection::Matrix);
    // There is no settle here: the count is made as the section changes. Pay rent and Call the
    // bank are open, which gives 2.
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(m_matrix.countText(), u"2 tasks"_s);
}

TEST_F(EisenhowerControllerTest, EveryMatrixEditIsLoggedAndQueuedForSync)
{
    TaskItem *subject = task(u"Subject"_s).priority(1).build();
    // Saves the new task first, so that the check for unsaved changes in the loop concerns the
    // edits alone.
    ASSERT_TRUE(context().save().isOk());
    MatrixTaskEditorController editor({ context(), m_appState, m_settings, m_taskIndex });
    editor.setTask(subject);

    // The cases build on one another and must keep their order: moving the day needs the due date
    // switched on before it, and reopening needs the completed task. The activity text shows the
    // state reached so far, such as Tomorrow after the day was moved.
    const struct {
        const char *name;
        std::function<void()> edit;
        QString activity;
    } cases[] = {
        { "drop", [&] { EXPECT_TRUE(m_matrix.drop(0, TaskDragPayload::encode({ subject }))); },
          u"edited priority \u2192 High"_s },
        { "move to quadrant", [&] { m_matrix.moveToQuadrant(subject, 3); }, u"edited priority \u2192 None"_s },
        { "title", [&] { editor.rename(u"Renamed"_s); }, u"edited title \u2192 \u201CRenamed\u201D"_s },
        { "due date on", [&] { editor.setHasDueDate(true); }, u"edited due \u2192 Today"_s },
        { "a day later", [&] { editor.moveDay(1); }, u"edited due \u2192 Tomorrow"_s },
        { "time on", [&] { editor.setIncludesTime(true); }, u"edited due \u2192 Tomorrow, 9:00 AM"_s },
        { "time", [&] { editor.setTime(14, 30); }, u"edited due \u2192 Tomorrow, 2:30 PM"_s },
        { "due date off", [&] { editor.setHasDueDate(false); }, u"edited due \u2192 none"_s },
        { "complete", [&] { editor.toggleCompleted(); }, u"completed "_s },
        { "reopen", [&] { m_matrix.toggleCompleted(subject); }, u"uncompleted "_s },
        { "delete", [&] { m_matrix.moveToTrash(subject); }, u"deleted "_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that an upsert left by the case before cannot satisfy the
        // check.
        startFromEmptyOutbox();
        // Without a step of the clock, the time stamped by the previous edit would still match,
        // and an edit that stamped nothing would pass.
        m_clock.advance(60);
        c.edit();
        settle();
        EXPECT_EQ(lastActivity(), c.activity);
        EXPECT_EQ(subject->modifiedAt(), m_clock.now());
        // A superset is enough, as an edit may queue other records beside the task.
        EXPECT_THAT(outbox(), IsSupersetOf({ upsert(subject->id()) }));
        // Nothing is left unsaved, so the edit has saved its own changes.
        EXPECT_FALSE(context().hasChanges());
    }
    EXPECT_TRUE(subject->isInTrash());
}

TEST_F(EisenhowerControllerTest, AnAddIsLoggedAndQueuedAndADropOfNoTaskIsRefused)
{
    context().insert(new TaskList(u"Inbox"_s, u"4772FA"_s, u"tray"_s, -1, true));
    task(u"Existing"_s).priority(2).sortOrder(4.5).build();
    ASSERT_TRUE(context().save().isOk());
    startFromEmptyOutbox();

    // A title of spaces only is refused, so no task is made from it.
    EXPECT_FALSE(m_matrix.add(1, u"   "_s));
    // The words for the date and time are taken out of the title, and the quadrant gives the
    // priority: position 1 means 2.
    EXPECT_TRUE(m_matrix.add(1, u"pay rent tomorrow 5pm"_s));
    settle();

    ASSERT_FALSE(allTasks().isEmpty());
    TaskItem *made = allTasks().constLast();
    EXPECT_EQ(made->title(), u"pay rent"_s);
    EXPECT_EQ(made->priority(), 2);
    // One more than the existing task's order: 4.5 + 1 = 5.5.
    EXPECT_EQ(made->sortOrder(), 5.5);
    EXPECT_EQ(lastActivity(), u"created "_s);
    EXPECT_THAT(outbox(), IsSupersetOf({ upsert(made->id()) }));
    // The new task comes first despite its higher sort order, because a due date sorts before
    // none.
    EXPECT_EQ(grid().at(1), (QStringList { u"pay rent"_s, u"Existing"_s }));

    EXPECT_FALSE(m_matrix.drop(0, u"hello from another program"_s));
    // A well-formed id that belongs to no task is refused just like plain text.
    EXPECT_FALSE(m_matrix.drop(0, UuidText::format(QUuid::createUuid())));
    EXPECT_EQ(made->priority(), 2);
}

TEST_F(EisenhowerControllerTest, OpenDetailsLeavesForTheTaskInTheAllList)
{
    TaskItem *subject = task(u"Subject"_s).build();
    m_appState.setSection(AppSection::Matrix);
    // Changes three things together: the section, the sidebar entry and the selected task.
    m_matrix.openDetails(subject);
    EXPECT_EQ(m_appState.section(), AppSection::Tasks);
    EXPECT_EQ(m_appState.sidebarSelection(), SidebarItem::all());
    EXPECT_EQ(m_appState.selectedTaskID(), subject->id());
}
} // namespace
