/*
 * Tests the rules by which one task blocks another. A task stores the ids of its blockers, and the
 * helper looks them up in the store when asked, so the blocked state follows from the blockers as
 * they are now and is not saved anywhere in these tests. Built on this are the lookup of
 * dependencies, the check for cycles, the notification when a dependent becomes free, and the test
 * whether published changes concern a task. Ids without a task are allowed and do not block.
 */
#include "core/services/tasks/taskdependencyhelper.h"

#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/tasks/taskservice.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class TaskDependencyHelperTest : public ServicesFixture {
protected:
    // Replaces the whole list of blockers; it does not add to the earlier ones.
    static void blockBy(TaskItem *task, const QList<TaskItem *> &blockers)
    {
        QList<QUuid> ids;
        for (const TaskItem *blocker : blockers)
            ids.append(blocker->id());
        task->setDependencyIDs(ids);
    }
    [[nodiscard]] QList<NotificationRequest> delivered() const { return m_notifications.delivered(); }
    // Whether the changes the edit publishes concern the blocking of the task.
    [[nodiscard]] bool concernsAfter(const TaskItem &task, const std::function<void()> &edit)
    {
        // Lets changes made before the edit be published first; the spy is attached after that and
        // records the edit's alone.
        settle();
        QSignalSpy published(&context(), &ModelContext::changesPublished);
        edit();
        settle();
        // An edit that publishes nothing concerns nobody. Otherwise the first signal is examined,
        // whose first argument holds the changes.
        return !published.isEmpty()
            && TaskDependencyHelper::concernsBlocking(task, published.first().first().value<ModelChanges>());
    }
};

// A blocker counts while it is in the store, open and not in the trash, and one such blocker among
// finished ones is enough. A completed task is not blocked even if its blocker is still open.
TEST_F(TaskDependencyHelperTest, OnlyOpenKnownBlockersBlockAnOpenTask)
{
    TaskItem *open = task(u"open"_s).build();
    TaskItem *done = task(u"done"_s).completed().build();
    TaskItem *trashed = task(u"trashed"_s).trashed().build();
    TaskItem *wontDo = task(u"won't do"_s).completed().build();
    wontDo->setWontDo(true);

    const struct {
        const char *name;
        QList<QUuid> ids;
        bool completed;
        bool blocked;
    } cases[] = {
        { "no blockers", {}, false, false },
        { "open blocker", { open->id() }, false, true },
        { "completed blocker", { done->id() }, false, false },
        { "trashed blocker", { trashed->id() }, false, false },
        { "won't-do blocker", { wontDo->id() }, false, false },
        { "unknown id", { QUuid::createUuid() }, false, false },
        { "completed task with open blocker", { open->id() }, true, false },
        { "one open among finished", { done->id(), open->id() }, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The subject itself is not in the store; only its blockers have to be found there.
        TaskItem subject;
        subject.setDependencyIDs(c.ids);
        subject.setIsCompleted(c.completed);
        EXPECT_EQ(TaskDependencyHelper::isBlocked(subject, context()), c.blocked);
    }
}

// The result follows the order of the stored ids, so B comes before A although A was built first.
// The unknown id between them is skipped without leaving a gap or a null entry. B is completed and
// therefore drops out of the incomplete ones.
TEST_F(TaskDependencyHelperTest, DependenciesKeepTheIdOrderAndSkipUnknownIds)
{
    TaskItem *a = task(u"A"_s).build();
    TaskItem *b = task(u"B"_s).completed().build();
    TaskItem subject;
    subject.setDependencyIDs({ b->id(), QUuid::createUuid(), a->id() });

    EXPECT_EQ(titlesOf(TaskDependencyHelper::dependencies(subject, context())), (QStringList { u"B"_s, u"A"_s }));
    EXPECT_EQ(titlesOf(TaskDependencyHelper::incompleteDependencies(subject, context())), QStringList { u"A"_s });
}

// Being listed and blocking are two things: a completed or trashed blocker still appears among the
// dependencies but no longer blocks. Reopening or restoring it makes it block again, with no
// change to the dependent. Deleting it for good removes it from the list as well.
TEST_F(TaskDependencyHelperTest, TheBlockedStateFollowsWhatHappensToTheBlocker)
{
    const struct {
        const char *name;
        std::function<void(TaskItem &, ModelContext &)> happen;
        bool shown;
        bool blocked;
    } cases[] = {
        { "left open", [](TaskItem &, ModelContext &) {}, true, true },
        { "completed", [](TaskItem &b, ModelContext &c) { TaskService::complete(b, c); }, true, false },
        { "marked won't do",
          [](TaskItem &b, ModelContext &c) { TaskActions::markWontDo(b, c, {}, NotificationPresentation {}); }, true,
          false },
        { "completed and reopened",
          [](TaskItem &b, ModelContext &c) {
              TaskService::toggleCompleted(b, c);
              TaskService::toggleCompleted(b, c);
          },
          true, true },
        { "trashed", [](TaskItem &b, ModelContext &c) { TaskService::moveToTrash(b, c); }, true, false },
        { "trashed and restored",
          [](TaskItem &b, ModelContext &c) {
              TaskService::moveToTrash(b, c);
              TaskService::restoreFromTrash(b);
          },
          true, true },
        { "deleted for good", [](TaskItem &b, ModelContext &c) { TaskService::deleteForever(b, c); }, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *blocker = task(u"blocker"_s).build();
        TaskItem *subject = task(u"subject"_s).build();
        blockBy(subject, { blocker });

        c.happen(*blocker, context());
        settle();

        EXPECT_EQ(TaskDependencyHelper::dependencies(*subject, context()).size(), c.shown ? 1 : 0);
        EXPECT_EQ(TaskDependencyHelper::isBlocked(*subject, context()), c.blocked);
    }
}

// An id may be stored before its task exists, for instance when the dependent is pulled first. It
// has no effect until then, and nothing on the dependent needs to be edited once the blocker
// arrives.
TEST_F(TaskDependencyHelperTest, ABlockerWithTheIdOfAMissingOneBlocksOnceItArrives)
{
    const QUuid missing = QUuid::createUuid();
    TaskItem *subject = task(u"subject"_s).build();
    subject->setDependencyIDs({ missing });
    EXPECT_FALSE(TaskDependencyHelper::isBlocked(*subject, context()));

    auto *arrived = new TaskItem(u"pulled"_s);
    // The id is replaced before the insert, so the task enters the store under the id the
    // dependent already refers to.
    arrived->setId(missing);
    context().insert(arrived);

    EXPECT_EQ(TaskDependencyHelper::dependencies(*subject, context()), QList<TaskItem *> { arrived });
    EXPECT_TRUE(TaskDependencyHelper::isBlocked(*subject, context()));
}

// A change to the task or to one of its blockers counts whatever the field, so even a title is
// enough. Trashing the blocker still counts after it was completed, when it no longer blocks
// anyway. A task that was missing counts as soon as it is added under the stored id.
TEST_F(TaskDependencyHelperTest, OnlyChangesToTheTaskOrItsBlockersConcernItsBlocking)
{
    TaskItem *blocker = task(u"blocker"_s).build();
    TaskItem *other = task(u"other"_s).build();
    TaskItem *subject = task(u"subject"_s).build();
    const QUuid missing = QUuid::createUuid();
    subject->setDependencyIDs({ blocker->id(), missing });

    // The cases share their tasks and run in this order, so the two deletions have to stay last;
    // the edits before them still use those tasks.
    const struct {
        const char *name;
        std::function<void()> edit;
        bool concerns;
    } cases[] = {
        { "another task's title", [&] { other->setTitle(u"typed"_s); }, false },
        { "another task completed", [&] { other->setIsCompleted(true); }, false },
        { "a task added", [&] { task(u"new"_s).build(); }, false },
        { "a list added", [&] { context().insert(new TaskList(u"Work"_s)); }, false },
        { "the task's own title", [&] { subject->setTitle(u"renamed"_s); }, true },
        { "the blocker's title", [&] { blocker->setTitle(u"renamed"_s); }, true },
        { "the blocker completed", [&] { blocker->setIsCompleted(true); }, true },
        { "the blocker trashed", [&] { blocker->setIsInTrash(true); }, true },
        { "the missing blocker arrives",
          [&] {
              auto *arrived = new TaskItem(u"pulled"_s);
              arrived->setId(missing);
              context().insert(arrived);
          },
          true },
        { "another task deleted", [&] { context().remove(other); }, false },
        { "the blocker deleted", [&] { context().remove(blocker); }, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(concernsAfter(*subject, c.edit), c.concerns);
    }
}

// The first task is the one that would become a blocker of the second. The search starts at the
// first and follows its blockers; if it meets the second, the new link would close a circle.
TEST_F(TaskDependencyHelperTest, CyclesAreFoundAlongChainsOfBlockers)
{
    TaskItem *a = task(u"A"_s).build();
    TaskItem *b = task(u"B"_s).build();
    TaskItem *c = task(u"C"_s).build();
    TaskItem *loner = task(u"loner"_s).build();
    blockBy(a, { b });
    blockBy(b, { c });

    EXPECT_TRUE(TaskDependencyHelper::wouldCreateCycle(*a, *b, context())); // B blocked by A, which B blocks
    EXPECT_TRUE(TaskDependencyHelper::wouldCreateCycle(*a, *c, context())); // C by A, A by B, B by C
    EXPECT_FALSE(TaskDependencyHelper::wouldCreateCycle(*c, *a, context())); // C has no blockers
    EXPECT_FALSE(TaskDependencyHelper::wouldCreateCycle(*a, *loner, context()));

    blockBy(c, { a }); // a loop already stored must not hang the search
    EXPECT_FALSE(TaskDependencyHelper::wouldCreateCycle(*a, *loner, context()));

    context().remove(b); // a chain through a deleted task ends there
    // The same question had the answer true above, when B still led from A to C. A keeps the id of
    // B, but there is no task left behind it to follow.
    EXPECT_FALSE(TaskDependencyHelper::wouldCreateCycle(*a, *c, context()));
}

// The task itself is not among its descendants, so a task without subtasks gives an empty set.
TEST_F(TaskDependencyHelperTest, DescendantsCoverEveryLevelOfSubtasks)
{
    TaskItem *parent = task(u"parent"_s).build();
    TaskItem *child = task(u"child"_s).subtaskOf(parent).build();
    TaskItem *grandchild = task(u"grandchild"_s).subtaskOf(child).build();
    TaskItem *leaf = task(u"leaf"_s).build();

    EXPECT_EQ(TaskDependencyHelper::descendantIDs(*parent), (QSet<QUuid> { child->id(), grandchild->id() }));
    EXPECT_TRUE(TaskDependencyHelper::descendantIDs(*leaf).isEmpty());
}

// B waits for both A and C, so finishing A alone announces nothing. The tasks are completed
// through the plain setter, which leaves the explicit calls as the one source of notifications.
TEST_F(TaskDependencyHelperTest, FinishingTheLastOpenBlockerAnnouncesTheDependent)
{
    TaskItem *a = task(u"A"_s).build();
    TaskItem *c = task(u"C"_s).build();
    TaskItem *b = task(QString()).build();
    blockBy(b, { a, c });

    a->setIsCompleted(true);
    TaskDependencyHelper::notifyUnblockedDependents(*a, allTasks(), context(), m_settings.notificationPresentation());
    EXPECT_TRUE(delivered().isEmpty());

    c->setIsCompleted(true);
    TaskDependencyHelper::notifyUnblockedDependents(*c, allTasks(), context(), m_settings.notificationPresentation());
    ASSERT_EQ(delivered().size(), 1);
    // Copied, because delivered() returns a temporary list and a reference into it would not
    // outlast this line.
    const NotificationRequest request = delivered().constFirst();
    // The id names the dependent first and then the blocker that freed it, so different pairs get
    // different ids.
    EXPECT_EQ(request.identifier, u"unblocked-"_s + UuidText::format(b->id()) + u'-' + UuidText::format(c->id()));
    EXPECT_EQ(request.title, u"Task unblocked"_s);
    // B was built with an empty title, for which the text uses Untitled.
    EXPECT_EQ(request.body, u"\u201CUntitled\u201D is unblocked"_s);
    EXPECT_TRUE(request.playsSound);
}

// Sound is a matter of its own: with it switched off the notification is still delivered, only
// silently. With notifications off, nothing is delivered even though sound is on. A dependent that
// is completed or in the trash has no use for the news.
TEST_F(TaskDependencyHelperTest, SettingsAndTheDependentsStateDecideWhetherToAnnounce)
{
    const struct {
        const char *name;
        bool enabled;
        bool sound;
        bool dependentCompleted;
        bool dependentTrashed;
        int expected;
    } cases[] = {
        { "silent", true, false, false, false, 1 },
        { "notifications off", false, true, false, false, 0 },
        { "dependent completed", true, true, true, false, 0 },
        { "dependent trashed", true, true, false, true, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_settings.setNotificationsEnabled(c.enabled);
        m_settings.setNotificationSound(c.sound);
        TaskItem *blocker = task(u"blocker"_s).completed().build();
        TaskItem *dependent = task(u"dependent"_s).build();
        dependent->setIsCompleted(c.dependentCompleted);
        dependent->setIsInTrash(c.dependentTrashed);
        blockBy(dependent, { blocker });
        // Deliveries pile up over the cases, so only the difference counts.
        const auto before = delivered().size();

        TaskDependencyHelper::notifyUnblockedDependents(*blocker, { blocker, dependent }, context(),
                                                        m_settings.notificationPresentation());

        ASSERT_EQ(delivered().size() - before, c.expected);
        // When nothing was expected, the last delivery would belong to an earlier case.
        if (c.expected) {
            EXPECT_EQ(delivered().constLast().playsSound, c.sound);
        }
    }
}

// The result is the pointer from the list itself, so it is valid as long as the caller's accounts
// are. No assignee and an id that matches no account both give null.
TEST_F(TaskDependencyHelperTest, TaskAccountIsTheFirstAccountWithTheAssigneesId)
{
    UserAccount ann(u"ann@example.org"_s, u"Ann"_s);
    UserAccount bob(u"bob@example.org"_s, u"Bob"_s);
    const QList<UserAccount *> accounts { &ann, &bob };

    EXPECT_EQ(taskAccount(bob.id(), accounts), &bob);
    EXPECT_EQ(taskAccount(std::nullopt, accounts), nullptr);
    EXPECT_EQ(taskAccount(QUuid::createUuid(), accounts), nullptr);
}
} // namespace
