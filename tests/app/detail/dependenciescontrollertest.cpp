/*
 * Exercises the list of tasks that block a task and the picker that offers new ones. The blocked
 * task stores the ids of its blockers in order; the controller turns them into tasks for the chips
 * and keeps out of the picker what must not be added. Tests set up a state by writing ids directly
 * with blockBy, or go through add and remove, which also log. Both lists can be read from the
 * controller or as rows of its two models. Changes made elsewhere arrive through queued work, so
 * tests settle before they look for them.
 */
#include "app/detail/dependenciescontroller.h"

#include "app/models/livequerymodel.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class DependenciesControllerTest : public DetailFixture {
protected:
    [[nodiscard]] QStringList offered() const { return titlesOf(m_dependencies.candidates()); }
    // Appends the id directly, past the controller's checks and its log, so a test can set up
    // links without leaving activity lines.
    static void blockBy(TaskItem *task, TaskItem *blocker)
    {
        task->setDependencyIDs(task->dependencyIDs() << blocker->id());
    }

    // The value of the role in each row of the model, in row order.
    [[nodiscard]] static QVariantList column(const LiveQueryModel &model, const QByteArray &role)
    {
        // The default of -1 keeps a name the model lacks from being taken for role 0, the display
        // role.
        const int key = model.roleNames().key(role, -1);
        QVariantList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values.append(model.data(model.index(row), key));
        return values;
    }

    // Declared before the two testers, which take its models in their initialisers and are
    // destroyed before it.
    DependenciesController m_dependencies { context(), m_appState };
    QAbstractItemModelTester m_chipsTester { m_dependencies.dependencyRows(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal };
    QAbstractItemModelTester m_pickerTester { m_dependencies.candidateRows(),
                                              QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(DependenciesControllerTest, ThePickerNeverOffersTheTaskItsSubtasksFinishedTasksOrCurrentBlockers)
{
    TaskItem *parent = task(u"Parent"_s).build();
    TaskItem *shown = task(u"Shown"_s).subtaskOf(parent).build();
    TaskItem *child = task(u"Child"_s).subtaskOf(shown).build();
    task(u"Grandchild"_s).subtaskOf(child).build();
    task(u"Done"_s).completed().build();
    TaskItem *wontDo = task(u"Skipped"_s).completed().build();
    wontDo->setWontDo(true);
    task(u"Binned"_s).trashed().build();
    TaskItem *blocker = task(u"Blocker"_s).build();
    task(u"Open"_s).build();
    blockBy(shown, blocker);

    m_dependencies.setTask(shown);

    // What drops out is the shown task, its child and grandchild, the completed, skipped and
    // trashed tasks, and the blocker it already has. The parent stays, since a task may be blocked
    // by the one it belongs to.
    EXPECT_EQ(offered(), (QStringList { u"Open"_s, u"Parent"_s }));
}

TEST_F(DependenciesControllerTest, TasksThatWouldCloseACycleAreRefused)
{
    TaskItem *a = task(u"A"_s).build();
    TaskItem *b = task(u"B"_s).build();
    TaskItem *c = task(u"C"_s).build();
    blockBy(a, b);
    blockBy(b, c);

    // A waits for B and B waits for C. If C waited for A or B, the tasks would wait for one
    // another in a circle, so C is offered neither.
    m_dependencies.setTask(c);
    EXPECT_EQ(offered(), QStringList {});
    // add makes the check itself and doesn't rely on the picker having left the task out.
    m_dependencies.add(a);
    EXPECT_TRUE(c->dependencyIDs().isEmpty());

    m_dependencies.setTask(a);
    // A may still take C: that repeats a link it has through B but closes no circle. B is missing
    // because it blocks A already.
    EXPECT_EQ(offered(), QStringList { u"C"_s });
}

TEST_F(DependenciesControllerTest, SearchMatchesTitlesIgnoringCaseAndSurroundingBlanks)
{
    task(u"Send the REPORT"_s).build();
    task(u"café"_s).build();
    TaskItem *shown = task(u"Shown"_s).build();
    m_dependencies.setTask(shown);

    m_dependencies.setSearch(u"  report\t"_s);
    EXPECT_EQ(offered(), QStringList { u"Send the REPORT"_s });
    // Case is ignored but accents count, so "cafe" doesn't find "café".
    m_dependencies.setSearch(u"cafe"_s);
    EXPECT_EQ(offered(), QStringList {});
    EXPECT_EQ(m_dependencies.emptyPickerText(), u"No matches."_s);
    // A search made of blanks is no search, so both other tasks are offered again.
    m_dependencies.setSearch(u"   "_s);
    EXPECT_EQ(offered().size(), 2);
}

TEST_F(DependenciesControllerTest, SameListFirstThenTitlesWithoutRegardToCase)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    task(u"beta"_s).build();
    task(u"Alpha"_s).build();
    task(u"alpha 2"_s).build();
    task(u"Aardvark elsewhere"_s).in(work).build();
    task({}).build();
    TaskItem *shown = task(u"Shown"_s).build();
    m_dependencies.setTask(shown);

    // The shown task has no list, so the tasks without one come first, with the empty title ahead
    // of the letters. "Aardvark elsewhere" would come before "Alpha" by title but belongs to
    // another list, so it ends up last.
    EXPECT_EQ(offered(), (QStringList { QString(), u"Alpha"_s, u"alpha 2"_s, u"beta"_s, u"Aardvark elsewhere"_s }));
    ASSERT_FALSE(m_dependencies.candidates().isEmpty());
    EXPECT_EQ(DependenciesController::titleOf(m_dependencies.candidates().constFirst()), u"Untitled"_s);
}

TEST_F(DependenciesControllerTest, AddingAndRemovingLogAndKeepTheOrderOfBlockers)
{
    TaskItem *first = task(u"First"_s).build();
    TaskItem *second = task({}).build();
    TaskItem *shown = task(u"Shown"_s).build();
    m_dependencies.setTask(shown);

    m_dependencies.add(first);
    m_dependencies.add(second);
    EXPECT_EQ(m_dependencies.dependencies(), (QList<TaskItem *> { first, second }));

    // Puts the first task in a second time, which gives first, second, first. A removal has to
    // take out both entries and leave the second task.
    shown->setDependencyIDs(shown->dependencyIDs() << first->id());
    m_dependencies.remove(first);
    EXPECT_EQ(shown->dependencyIDs(), QList<QUuid> { second->id() });
    // The removal is logged once although two entries went. The log quotes the stored title, so
    // the untitled task leaves empty quotation marks.
    EXPECT_EQ(activities(),
              (QStringList { u"edited: blocked by “First”"_s, u"edited: blocked by “”"_s,
                             u"edited: no longer blocked by “First”"_s }));
}

TEST_F(DependenciesControllerTest, ChipsOpenTheirTaskAndCountTrashedBlockersAsDone)
{
    TaskItem *binned = task(u"Binned"_s).trashed().build();
    TaskItem *shown = task(u"Shown"_s).build();
    blockBy(shown, binned);
    // An id with no task behind it, which must not produce a chip.
    shown->setDependencyIDs(shown->dependencyIDs() << QUuid::createUuid());
    m_dependencies.setTask(shown);

    EXPECT_EQ(m_dependencies.dependencies(), QList<TaskItem *> { binned });
    // A trashed task holds nothing up, so it counts as done although it was not completed.
    EXPECT_TRUE(DependenciesController::isDone(binned));
    EXPECT_EQ(DependenciesController::chipTooltip(binned), u"Completed — no longer blocking"_s);

    m_dependencies.open(binned);
    EXPECT_EQ(m_appState.selectedTaskID(), binned->id());
}

TEST_F(DependenciesControllerTest, TheChipsFollowTheirBlockersAndIgnoreOtherTasks)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *other = task(u"Other"_s).build();
    TaskItem *shown = task(u"Shown"_s).build();
    blockBy(shown, blocker);
    m_dependencies.setTask(shown);
    // Lets the work queued by the setup run first, so that the spy counts only what follows.
    settle();
    QSignalSpy refreshed(&m_dependencies, &DependenciesController::dependenciesChanged);

    // This task blocks nothing here, so its new title must not refresh the chips.
    other->setTitle(u"Typed"_s);
    settle();
    EXPECT_TRUE(refreshed.isEmpty());

    blocker->setIsCompleted(true);
    settle();
    EXPECT_EQ(refreshed.size(), 1);
    EXPECT_TRUE(DependenciesController::isDone(m_dependencies.dependencies().value(0)));

    // The test removes the record and leaves the shown task's list of ids alone. The chip has to
    // vanish all the same, with one more signal.
    context().remove(blocker);
    settle();
    EXPECT_EQ(refreshed.size(), 2);
    EXPECT_TRUE(m_dependencies.dependencies().isEmpty());
}

TEST_F(DependenciesControllerTest, TheChipRowsShowEachBlockersTitleAndState)
{
    TaskItem *first = task(u"First"_s).build();
    TaskItem *second = task({}).build();
    TaskItem *shown = task(u"Shown"_s).build();
    m_dependencies.setTask(shown);
    m_dependencies.add(first);
    m_dependencies.add(second);
    settle();
    const LiveQueryModel &chips = *m_dependencies.dependencyRows();
    EXPECT_EQ(chips.records(), (QList<PersistentModel *> { first, second }));
    EXPECT_EQ(column(chips, "title"), (QVariantList { u"First"_s, u"Untitled"_s }));
    // The title role falls back to "Untitled", while the tooltip quotes the stored title and so
    // shows empty quotation marks.
    EXPECT_EQ(column(chips, "toolTip"), (QVariantList { u"Open “First”"_s, u"Open “”"_s }));

    first->setIsCompleted(true);
    settle();
    EXPECT_EQ(column(chips, "done"), (QVariantList { true, false }));
    EXPECT_EQ(column(chips, "toolTip").value(0), u"Completed — no longer blocking"_s);

    m_dependencies.remove(first);
    settle();
    EXPECT_EQ(chips.records(), QList<PersistentModel *> { second });
    m_dependencies.setTask(nullptr);
    EXPECT_EQ(chips.count(), 0);
}

TEST_F(DependenciesControllerTest, ThePickerRowsFollowTheSearchOnlyWhileItIsOpen)
{
    auto *work = context().insert(new TaskList(u"Work"_s));
    task(u"Report"_s).in(work).priority(3).build();
    task(u"Review"_s).build();
    TaskItem *shown = task(u"Shown"_s).in(work).build();
    m_dependencies.setTask(shown);
    const LiveQueryModel &picker = *m_dependencies.candidateRows();
    EXPECT_EQ(picker.count(), 0) << "closed";

    m_dependencies.openPicker();
    EXPECT_EQ(column(picker, "title"), (QVariantList { u"Report"_s, u"Review"_s }));
    EXPECT_EQ(column(picker, "listName"), (QVariantList { u"Work"_s, QString() }));
    // The shown task is in Work, so "Report" is marked as being in the same list and comes first;
    // "Review" has no list.
    EXPECT_EQ(column(picker, "sameList"), (QVariantList { true, false }));
    EXPECT_EQ(column(picker, "priority"), (QVariantList { 3, 0 }));

    m_dependencies.setSearch(u"rev"_s);
    EXPECT_EQ(column(picker, "title"), QVariantList { u"Review"_s });
    // Added while the picker is open with "rev" typed. It matches, so its row has to appear
    // without another search.
    task(u"Revise"_s).build();
    settle();
    EXPECT_EQ(column(picker, "title"), (QVariantList { u"Review"_s, u"Revise"_s }));

    m_dependencies.closePicker();
    EXPECT_EQ(picker.count(), 0);
    m_dependencies.openPicker();
    // "Report", "Review" and "Revise" are all back; had "rev" been kept, there would be two.
    EXPECT_EQ(picker.count(), 3) << "the search starts empty again";
}
} // namespace
