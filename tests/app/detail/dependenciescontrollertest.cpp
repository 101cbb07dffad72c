#include "app/detail/dependenciescontroller.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "platform/store/modelcontext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class DependenciesControllerTest : public DetailFixture {
protected:
    [[nodiscard]] QStringList offered() const { return titlesOf(m_dependencies.candidates()); }
    static void blockBy(TaskItem *task, TaskItem *blocker)
    {
        task->setDependencyIDs(task->dependencyIDs() << blocker->id());
    }

    DependenciesController m_dependencies { context(), m_appState };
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

    EXPECT_EQ(offered(), (QStringList { u"Open"_s, u"Parent"_s }));
}

TEST_F(DependenciesControllerTest, TasksThatWouldCloseACycleAreRefused)
{
    TaskItem *a = task(u"A"_s).build();
    TaskItem *b = task(u"B"_s).build();
    TaskItem *c = task(u"C"_s).build();
    blockBy(a, b);
    blockBy(b, c);

    m_dependencies.setTask(c);
    EXPECT_EQ(offered(), QStringList {});
    m_dependencies.add(a);
    EXPECT_TRUE(c->dependencyIDs().isEmpty());

    m_dependencies.setTask(a);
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
    m_dependencies.setSearch(u"cafe"_s);
    EXPECT_EQ(offered(), QStringList {});
    EXPECT_EQ(m_dependencies.emptyPickerText(), u"No matches."_s);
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

    EXPECT_EQ(offered(), (QStringList { QString(), u"Alpha"_s, u"alpha 2"_s, u"beta"_s, u"Aardvark elsewhere"_s }));
    EXPECT_EQ(DependenciesController::titleOf(m_dependencies.candidates().first()), u"Untitled"_s);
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

    shown->setDependencyIDs(shown->dependencyIDs() << first->id());
    m_dependencies.remove(first);
    EXPECT_EQ(shown->dependencyIDs(), QList<QUuid> { second->id() });
    EXPECT_EQ(activities(),
              (QStringList { u"edited: blocked by “First”"_s, u"edited: blocked by “”"_s,
                             u"edited: no longer blocked by “First”"_s }));
}

TEST_F(DependenciesControllerTest, ChipsOpenTheirTaskAndCountTrashedBlockersAsDone)
{
    TaskItem *binned = task(u"Binned"_s).trashed().build();
    TaskItem *shown = task(u"Shown"_s).build();
    blockBy(shown, binned);
    shown->setDependencyIDs(shown->dependencyIDs() << QUuid::createUuid());
    m_dependencies.setTask(shown);

    EXPECT_EQ(m_dependencies.dependencies(), QList<TaskItem *> { binned });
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
    settle();
    QSignalSpy refreshed(&m_dependencies, &DependenciesController::dependenciesChanged);

    other->setTitle(u"Typed"_s);
    settle();
    EXPECT_TRUE(refreshed.isEmpty());

    blocker->setIsCompleted(true);
    settle();
    EXPECT_EQ(refreshed.size(), 1);
    EXPECT_TRUE(DependenciesController::isDone(m_dependencies.dependencies().value(0)));

    context().remove(blocker);
    settle();
    EXPECT_EQ(refreshed.size(), 2);
    EXPECT_TRUE(m_dependencies.dependencies().isEmpty());
}
} // namespace
