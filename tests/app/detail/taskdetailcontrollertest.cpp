/*
 * Follows one selection through the detail panel: a task ID set in the app state is resolved to a
 * task by the detail controller, which passes it on to its sections. The tests change the
 * selection, the models, the theme or the clock, then watch the sections' task() and
 * detailChanged. Model edits are followed by settle() before the results are read. The tests built
 * on a table run their steps in order on the same objects, so each step starts from what the one
 * before left.
 */
#include "app/detail/taskdetailcontroller.h"

#include "app/detail/attachmentscontroller.h"
#include "app/detail/attachmenttokens.h"
#include "app/detail/commentscontroller.h"
#include "app/detail/datepopovercontroller.h"
#include "app/detail/datesummarycontroller.h"
#include "app/detail/dependenciescontroller.h"
#include "app/detail/focusestimatecontroller.h"
#include "app/detail/subtaskscontroller.h"
#include "app/detail/tagscontroller.h"
#include "app/detail/taskactionscontroller.h"
#include "app/detail/taskcompletioncontroller.h"
#include "app/detail/taskhistorycontroller.h"
#include "app/detail/tasklistrowcontroller.h"
#include "app/detail/tasksharingcontroller.h"
#include "app/detail/tasktextcontroller.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/taskservice.h"
#include "platform/store/modelcontext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskDetailControllerTest : public DetailFixture {
protected:
    // Only the app state is touched, with no setTask: the detail controller has to pick the task
    // up by itself.
    void show(TaskItem *task) { m_appState.setSelectedTaskID(task->id()); }
    // The list is kept by hand: a section left out here is not checked by the tests that loop over
    // it.
    [[nodiscard]] QList<TaskSection *> sections() const
    {
        return { m_detail.completion(), m_detail.dateSummary(), m_detail.dates(),        m_detail.sharing(),
                 m_detail.actions(),    m_detail.text(),        m_detail.subtasks(),     m_detail.tags(),
                 m_detail.listRow(),    m_detail.estimate(),    m_detail.dependencies(), m_detail.attachments(),
                 m_detail.history(),    m_detail.comments() };
    }

    AttachmentTokens m_tokens { QByteArray(AttachmentTokens::keySize, 'k') };
    TaskIndex m_taskIndex { context() };
    // Takes the index and the tokens declared above. Members are built in declaration order, so
    // this one has to come after them.
    TaskDetailController m_detail { context(), m_taskIndex, m_appState, m_settings, m_theme, m_tokens, m_timers };
};

TEST_F(TaskDetailControllerTest, TheSelectedTaskIsFoundWhereverItIsAndReachesEverySection)
{
    TaskItem *parent = task(u"Parent"_s).build();
    TaskItem *subtask = task(u"Sub"_s).subtaskOf(parent).build();
    TaskItem *binned = task(u"Binned"_s).trashed().build();

    for (TaskItem *t : { parent, subtask, binned }) {
        show(t);
        EXPECT_EQ(m_detail.task(), t);
        for (const TaskSection *section : sections())
            EXPECT_EQ(section->task(), t) << section->metaObject()->className();
    }
    // A fresh ID matches no task, so the lookup gives null rather than keeping the binned task
    // shown before.
    m_appState.setSelectedTaskID(QUuid::createUuid());
    EXPECT_EQ(m_detail.task(), nullptr);

    show(binned);
    // The selected ID stays set here while its task leaves the store; after settling, no section
    // may still hold the removed task.
    context().remove(binned);
    settle();
    EXPECT_EQ(m_detail.task(), nullptr);
    for (const TaskSection *section : sections())
        EXPECT_EQ(section->task(), nullptr) << section->metaObject()->className();

    show(parent);
    m_detail.close();
    EXPECT_FALSE(m_appState.selectedTaskID().has_value());
    EXPECT_EQ(m_detail.completion()->task(), nullptr);
}

TEST_F(TaskDetailControllerTest, ThePadlockFollowsTheBlockerAndIgnoresOtherTasks)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *other = task(u"Other"_s).build();
    TaskItem *t = task(u"Blocked"_s).build();
    t->setDependencyIDs({ blocker->id() });
    show(t);
    settle();
    // Attached after the first settle, so that signals from showing the task are not counted.
    QSignalSpy refreshed(m_detail.completion(), &TaskSection::detailChanged);

    // The two flags are independent: a refresh is due whenever the blocker changes state, but the
    // lock holds only while the blocker exists, is open and is outside the trash. Restoring it
    // gives true and true, deleting it for good gives true and false.
    const struct {
        const char *name;
        std::function<void()> edit;
        bool refreshes;
        bool blocked;
    } steps[] = {
        { "another task typed in", [&] { other->setTitle(u"Typed"_s); }, false, true },
        { "another task completed", [&] { TaskService::complete(*other, context()); }, false, true },
        { "the blocker trashed", [&] { TaskService::moveToTrash(*blocker, context()); }, true, false },
        { "the blocker restored", [&] { TaskService::restoreFromTrash(*blocker); }, true, true },
        { "the blocker completed", [&] { TaskService::complete(*blocker, context()); }, true, false },
        { "the blocker reopened", [&] { TaskService::toggleCompleted(*blocker, context()); }, true, true },
        { "the blocker deleted", [&] { TaskService::deleteForever(*blocker, context()); }, true, false },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared for each step, or a refresh from an earlier step would count for the later ones
        // too.
        refreshed.clear();
        step.edit();
        settle();
        EXPECT_EQ(!refreshed.isEmpty(), step.refreshes);
        EXPECT_EQ(m_detail.completion()->isBlocked(), step.blocked);
    }
}

// The texts a section takes from around the task (its list, an account, the theme, the day) are
// announced again to every section; an edit of an unrelated task is not.
TEST_F(TaskDetailControllerTest, EverySectionHearsWhatChangesAroundTheShownTask)
{
    auto *errands = context().insert(new TaskList(u"Errands"_s));
    UserAccount *ana = account(u"Ana"_s, true);
    TaskItem *other = task(u"Other"_s).build();
    // Due on day(1), which is 12 March, so the date text has to become Today once the clock has
    // moved on a day.
    TaskItem *t = task(u"Milk"_s).in(errands).due(day(1)).assignedTo(ana->id()).build();
    show(t);
    settle();
    const QList<TaskSection *> all = sections();
    // QSignalSpy can be neither copied nor moved, so the vector holds pointers. The order matches
    // the sections: spies.at(i) listens to all.at(i).
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (TaskSection *section : all)
        spies.push_back(std::make_unique<QSignalSpy>(section, &TaskSection::detailChanged));

    const struct {
        const char *name;
        std::function<void()> edit;
        bool refreshes;
    } steps[] = {
        { "another task renamed", [&] { other->setTitle(u"Renamed"_s); }, false },
        { "its list renamed", [&] { errands->setName(u"Shopping"_s); }, true },
        { "an account renamed", [&] { ana->setDisplayName(u"Anna"_s); }, true },
        { "the colour-blind palette", [&] { m_theme.setColorBlindFriendly(true); }, true },
        { "a day later",
          [&] {
              // Clock and timers are separate: the clock moves to 12 March, 10:00, and the minute
              // on the timers lets a waiting one fire and notice the new day.
              m_clock.advance(24 * 60 * 60);
              m_timers.advance(std::chrono::minutes(1));
          },
          true },
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        for (const auto &spy : spies)
            spy->clear();
        step.edit();
        settle();
        for (qsizetype i = 0; i < all.size(); ++i)
            EXPECT_EQ(!spies.at(i)->isEmpty(), step.refreshes) << all.at(i)->metaObject()->className();
    }
    // The signals alone would not show that the texts are new, so three are read back: the renamed
    // list, the renamed account and the date.
    EXPECT_EQ(m_detail.listRow()->name(), u"Shopping"_s);
    EXPECT_EQ(m_detail.sharing()->assigneeTooltip(), u"Assigned to Anna"_s);
    EXPECT_EQ(m_detail.dateSummary()->summaryText(), u"Today"_s);
}
} // namespace
