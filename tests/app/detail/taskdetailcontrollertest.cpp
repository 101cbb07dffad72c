#include "app/detail/taskdetailcontroller.h"

#include "app/detail/attachmenttokens.h"
#include "app/detail/subtaskscontroller.h"
#include "app/menuchoice.h"
#include "core/models/activityevent.h"
#include "core/models/tag.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/tasks/taskindex.h"
#include "core/services/tasks/taskservice.h"
#include "platform/store/modelcontext.h"
#include "platform/textbounds.h"
#include "platform/uuidtext.h"
#include "tests/app/detail/detailfixture.h"
#include "tests/support/printers.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

// Today is Wednesday, 11 March 2026, 10:00 in Berlin.
class TaskDetailControllerTest : public DetailFixture {
protected:
    void show(TaskItem *task) { m_appState.setSelectedTaskID(task->id()); }

    AttachmentTokens m_tokens { QByteArray(AttachmentTokens::keySize, 'k') };
    TaskIndex m_taskIndex { context() };
    TaskDetailController m_detail { context(), m_taskIndex, m_appState, m_settings, m_theme, m_tokens, m_timers };
};

TEST_F(TaskDetailControllerTest, TheSelectedTaskIsFoundWhereverItIs)
{
    TaskItem *parent = task(u"Parent"_s).build();
    TaskItem *subtask = task(u"Sub"_s).subtaskOf(parent).build();
    TaskItem *binned = task(u"Binned"_s).trashed().build();

    for (TaskItem *t : { parent, subtask, binned }) {
        show(t);
        EXPECT_EQ(m_detail.task(), t);
        EXPECT_EQ(m_detail.subtasks()->task(), t);
    }
    m_appState.setSelectedTaskID(QUuid::createUuid());
    EXPECT_EQ(m_detail.task(), nullptr);

    show(binned);
    context().remove(binned);
    settle();
    EXPECT_EQ(m_detail.task(), nullptr);
}

TEST_F(TaskDetailControllerTest, ABlockedTaskIsRefusedUntilConfirmed)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *t = task(u"Blocked"_s).build();
    t->setDependencyIDs({ blocker->id() });
    show(t);

    m_detail.toggleCompletedFromHeader();
    EXPECT_FALSE(t->isCompleted());
    EXPECT_EQ(m_detail.shakes(), 1);
    EXPECT_TRUE(m_detail.confirmBlockedComplete());

    m_detail.dismissConfirmation();
    EXPECT_FALSE(t->isCompleted());
    EXPECT_TRUE(activities().isEmpty());

    m_detail.toggleCompletedFromHeader();
    m_detail.completeAnyway();
    EXPECT_TRUE(t->isCompleted());
    EXPECT_FALSE(m_detail.confirmBlockedComplete());
    EXPECT_EQ(activities(), QStringList { u"completed: "_s });

    show(task(u"Other"_s).build());
    EXPECT_EQ(m_detail.shakes(), 0);
}

TEST_F(TaskDetailControllerTest, ThePadlockFollowsTheBlockerAndIgnoresOtherTasks)
{
    TaskItem *blocker = task(u"Blocker"_s).build();
    TaskItem *other = task(u"Other"_s).build();
    TaskItem *t = task(u"Blocked"_s).build();
    t->setDependencyIDs({ blocker->id() });
    show(t);
    settle();
    QSignalSpy refreshed(&m_detail, &TaskDetailController::detailChanged);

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
        refreshed.clear();
        step.edit();
        settle();
        EXPECT_EQ(!refreshed.isEmpty(), step.refreshes);
        EXPECT_EQ(m_detail.isBlocked(), step.blocked);
    }
}

TEST_F(TaskDetailControllerTest, TheDateButtonSummarisesDueAndStartDates)
{
    const QColor red(0xE0, 0x31, 0x31);
    struct Case {
        const char *name;
        std::function<TaskItem *()> make;
        QString text;
        QColor color;
    };
    const Case cases[] = {
        { "nothing", [this] { return task(u"a"_s).build(); }, u"Set date"_s, m_theme.secondaryTextColor() },
        { "start only",
          [this] {
              TaskItem *t = task(u"b"_s).build();
              t->setStartDate(day(1));
              return t;
          },
          u"Starts Tomorrow"_s, m_theme.secondaryTextColor() },
        { "overdue", [this] { return task(u"c"_s).due(day(-1)).build(); }, u"Yesterday"_s, red },
        { "done late", [this] { return task(u"d"_s).due(day(-1)).completed().build(); }, u"Yesterday"_s,
          m_theme.accentColor() },
        { "timed, a minute ago", [this] { return task(u"e"_s).due(day(0, 9, 59), true).build(); }, u"Today, 9:59 AM"_s,
          red },
        { "untimed today", [this] { return task(u"f"_s).due(day(0)).build(); }, u"Today"_s, m_theme.accentColor() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.make());
        EXPECT_EQ(m_detail.dateSummaryText(), c.text);
        EXPECT_EQ(m_detail.dateSummaryColor(), c.color);
    }
    m_theme.setColorBlindFriendly(true);
    show(task(u"g"_s).due(day(-1)).build());
    EXPECT_EQ(m_detail.dateSummaryColor(), QColor(0xD5, 0x5E, 0x00));
}

TEST_F(TaskDetailControllerTest, OnlyTheUsersOwnTitleAndNotesEditsStampTheTask)
{
    TaskItem *t = task(u"Draft"_s).build();
    show(t);
    const QDateTime created = t->modifiedAt();
    m_clock.advance(60);

    {
        // A pull applies a partner's edit: it reaches the panel but is not the user's.
        ChangeSetRecorder::PullScope pull(*m_engine.changeSetRecorder());
        t->setTitle(u"Partner's title"_s);
        t->setNotes(u"Partner's notes"_s);
    }
    settle();
    EXPECT_EQ(t->modifiedAt(), created);

    startFromEmptyOutbox();
    m_detail.editTitle({});
    m_detail.editNotes(u" "_s);
    EXPECT_EQ(t->title(), QString());
    EXPECT_EQ(t->modifiedAt(), m_clock.now());
    EXPECT_EQ(settledOutbox(), (QList<Change> { { u"task"_s, t->id(), u"upsert"_s } }));
    EXPECT_TRUE(activities().isEmpty());
}

// What the user types or pastes past the bound of a name or a note is cut, as from every other
// source; a title stored longer before is shown only up to that bound.
TEST_F(TaskDetailControllerTest, TitlesAndNotesTypedPastTheirBoundsAreCut)
{
    TaskItem *t = task(u"Draft"_s).build();
    show(t);
    m_detail.editTitle(QString(TextBounds::nameLength + 5, u't'));
    m_detail.editNotes(QString(TextBounds::noteLength + 5, u'n'));
    EXPECT_EQ(t->title(), QString(TextBounds::nameLength, u't'));
    EXPECT_EQ(t->notes(), QString(TextBounds::noteLength, u'n'));

    const QString stored(1024 * 1024, u's');
    EXPECT_EQ(TaskDetailController::shownTitle(stored), stored.left(TextBounds::nameLength));
    EXPECT_EQ(TaskDetailController::shownTitle(u"Draft"_s), u"Draft"_s);
}

TEST_F(TaskDetailControllerTest, DuplicatingCopiesTheTaskAndItsLiveSubtasksEachQueuedForSync)
{
    auto *tag = context().insert(new Tag(u"home"_s));
    UserAccount *me = account(u"Ana"_s, true);
    TaskItem *source = task(u"Plan"_s)
                           .sortOrder(3)
                           .tagged(tag)
                           .pinned()
                           .shared()
                           .reminders({ 3600 })
                           .due(day(2, 9), true)
                           .assignedTo(me->id())
                           .completed()
                           .build();
    source->setDependencyIDs({ QUuid::createUuid() });
    task(u"Kept"_s).subtaskOf(source).sortOrder(1).completed().build();
    task(u"Binned"_s).subtaskOf(source).sortOrder(2).trashed().build();
    show(source);
    startFromEmptyOutbox();

    m_detail.duplicate();

    TaskItem *copy = m_detail.task();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->title(), u"Plan"_s);
    EXPECT_DOUBLE_EQ(copy->sortOrder(), 3.000001);
    EXPECT_EQ(copy->tags(), QList<Tag *> { tag });
    EXPECT_TRUE(copy->isPinned());
    EXPECT_FALSE(copy->isCompleted());
    EXPECT_FALSE(copy->assigneeID().has_value());
    EXPECT_TRUE(copy->dependencyIDs().isEmpty());
    ASSERT_EQ(titlesOf(copy->sortedSubtasks()), QStringList { u"Kept"_s });
    TaskItem *copiedSubtask = copy->sortedSubtasks().first();
    EXPECT_FALSE(copiedSubtask->isCompleted());
    EXPECT_EQ(activities().last(), u"created: duplicate of “Plan”"_s);
    const QList<Change> changes = settledOutbox();
    EXPECT_TRUE(changes.contains(Change { u"task"_s, copy->id(), u"upsert"_s }));
    EXPECT_TRUE(changes.contains(Change { u"task"_s, copiedSubtask->id(), u"upsert"_s }));
    EXPECT_TRUE(pendingReminders().contains(UuidText::format(copy->id()) + u"-3600"_s));
}

TEST_F(TaskDetailControllerTest, DeletingTrashesTheTaskCancelsEveryReminderAndClosesThePanel)
{
    TaskItem *t = task(u"Trip"_s).due(day(2, 9), true).reminders({ 0 }).build();
    TaskItem *subtask = task(u"Pack"_s).subtaskOf(t).due(day(1, 9), true).reminders({ 0 }).build();
    TaskItem *nested = task(u"Socks"_s).subtaskOf(subtask).due(day(1, 8), true).reminders({ 0 }).build();
    for (const TaskItem *each : { t, subtask, nested })
        scheduleReminders(each);
    ASSERT_EQ(pendingReminders().size(), 3);
    show(t);

    m_detail.deleteTask();

    EXPECT_TRUE(t->isInTrash());
    EXPECT_TRUE(subtask->isInTrash());
    EXPECT_TRUE(pendingReminders().isEmpty());
    EXPECT_EQ(activities(), QStringList { u"deleted: "_s });
    EXPECT_FALSE(m_appState.selectedTaskID().has_value());
}

TEST_F(TaskDetailControllerTest, TheBusySwitchLogsEachWay)
{
    TaskItem *t = task(u"Meeting"_s).due(day(1)).build();
    show(t);
    EXPECT_TRUE(m_detail.offersBusySwitch());

    m_detail.setShowsAsBusy(true);
    m_detail.setShowsAsBusy(false);

    EXPECT_EQ(activities(), (QStringList { u"edited: shown as busy"_s, u"edited: no longer shown as busy"_s }));
    t->setIsShared(true);
    EXPECT_FALSE(m_detail.offersBusySwitch());
}

TEST_F(TaskDetailControllerTest, MenusMarkTheCurrentChoices)
{
    auto *shared = context().insert(new TaskList(u"Family"_s));
    shared->setIsShared(true);
    UserAccount *me = account(u"Ana"_s, true);
    account(u""_s, false);
    TaskItem *t = task(u"Plan"_s).in(shared).priority(7).build();
    t->setEstimatedPomos(11);
    show(t);

    EXPECT_EQ(m_detail.priorityName(), u"None"_s);
    for (const QVariant &choice : m_detail.priorityChoices())
        EXPECT_NE(choice.value<MenuChoice>().symbol, u"checkmark"_s);
    EXPECT_EQ(m_detail.sharedListLine(), u"Shared via list “Family”"_s);
    EXPECT_TRUE(m_detail.showsSharingMark());
    EXPECT_EQ(m_detail.sharingTooltip(), u"In a shared list"_s);
    EXPECT_EQ(m_detail.estimateLeaves(), 8);
    EXPECT_EQ(m_detail.estimateAccessibleName(), u"Focus estimate: 11"_s);

    const QVariantList takers = m_detail.assigneeChoices();
    EXPECT_EQ(takers.at(0).value<MenuChoice>().symbol, u"checkmark"_s);
    EXPECT_EQ(takers.at(1).value<MenuChoice>().label, u"Ana (me)"_s);
    m_detail.assign(me);
    EXPECT_EQ(m_detail.assigneeChoices().at(1).value<MenuChoice>().symbol, u"checkmark"_s);
    EXPECT_EQ(m_detail.assigneeChoices().at(0).value<MenuChoice>().symbol, u"person.slash"_s);
}

TEST_F(TaskDetailControllerTest, TheFooterNamesCreationStartAndCompletion)
{
    TaskItem *t = task(u"Plan"_s).completed().build();
    t->setWontDo(true);
    t->setStartDate(day(1));
    show(t);

    EXPECT_EQ(m_detail.footerLines(),
              (QStringList { u"Created Mar 11, 2026, 10:00 AM"_s, u"Starts Tomorrow"_s,
                             u"Marked won't do Mar 11, 2026, 10:00 AM"_s }));
}
} // namespace
