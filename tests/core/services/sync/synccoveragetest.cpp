/*
 * Checks that local edits of stored records reach the sync outbox as the right upserts and
 * deletes. The broad tests take a snapshot of the store, run one edit, take another, and look in
 * the outbox for an entry for each difference. The narrower ones empty the outbox after their
 * setup and compare what one edit leaves there entry by entry, so an extra upsert fails them too.
 * In both styles settle() has to run between an edit and a look at the outbox. Most tests are
 * tables of cases that rebuild their records each round, so cases do not lean on each other.
 */
#include "core/models/activityevent.h"
#include "core/models/listgroup.h"
#include "core/models/recurrencerule.h"
#include "core/models/savedfilter.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/syncchangerecorder.h"
#include "core/services/tasks/taskservice.h"
#include "platform/store/entitytype.h"
#include "platform/store/schema.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QMetaProperty>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

// What every synchronised record of the store holds, by id: its kind and its stored fields and
// to-one links. Activity entries that are not shared stay on this computer by design.
struct Snapshot {
    // Values stand in the order of the type's descriptors, fields first and then to-one links, so
    // two lists for one id can be compared with a plain ==.
    QHash<QUuid, std::pair<QString, QVariantList>> records;
};

// Adds to the services fixture a way to compare the store before and after an edit, and a family
// of tasks for edits that may spread to related records.
class SyncCoverageTest : public ServicesFixture {
protected:
    [[nodiscard]] Snapshot snapshot() const
    {
        Snapshot snapshot;
        // Walking the schema instead of a written-out list of types means that a type added there
        // with a sync kind is compared here without a change to this loop.
        for (const EntityType *type : context().schema().types()) {
            for (PersistentModel *record : context().records(*type)) {
                const auto kind = SyncChangeRecorder::kindOf(*record);
                const auto *event = qobject_cast<const ActivityEvent *>(record);
                // Records without a sync kind have no outbox entry to look for. An unshared
                // activity entry must be left out as well, or each one logged by an edit would
                // count as a change that has to be queued.
                if (!kind || (event && !event->isShared()))
                    continue;
                QVariantList values;
                for (const FieldDescriptor &field : type->fields) {
                    // The variant is created with the field's own type first, because read()
                    // writes through the raw pointer from data() and needs storage of that type
                    // behind it.
                    QVariant value(field.type);
                    field.read(record, value.data());
                    values.append(value);
                }
                for (const RelationDescriptor &relation : type->relations) {
                    // To-many sides are left out on purpose: a list does not count as changed
                    // because a task joined it, since the link is already in the task's own
                    // values.
                    if (relation.kind == RelationKind::ToOne)
                        values.append(record->property(relation.name.toUtf8().constData()));
                }
                // Ids have to be unique across all kinds, because a second insert under the same
                // id would replace the first record.
                snapshot.records.insert(record->id(), { *kind, values });
            }
        }
        return snapshot;
    }

    // Every record the edit added or changed waits as an upsert, every one it removed as a delete.
    void expectEveryChangeQueued(const Snapshot &before)
    {
        // Settling comes before both reads, so the snapshot and the outbox describe the same
        // finished state.
        settle();
        const Snapshot after = snapshot();
        const QList<Change> queued = outbox();
        qsizetype changed = 0;
        // This pass finds additions and changes by walking the later snapshot; removed records are
        // not in it and need the second pass below.
        for (auto it = after.records.cbegin(); it != after.records.cend(); ++it) {
            const auto previous = before.records.constFind(it.key());
            // An id missing from the earlier snapshot is an addition and falls through to the
            // check. The test against cend() must come first, since an end iterator may not be
            // dereferenced.
            if (previous != before.records.cend() && previous->second == it->second)
                continue;
            ++changed;
            const Change upsert { it->first, it.key(), u"upsert"_s };
            // Only presence is asked for, so further entries in the outbox do not fail this check.
            EXPECT_TRUE(queued.contains(upsert)) << "missing " << ::testing::PrintToString(upsert);
        }
        for (auto it = before.records.cbegin(); it != before.records.cend(); ++it) {
            if (after.records.contains(it.key()))
                continue;
            ++changed;
            // The kind has to come from the earlier snapshot, as the record itself no longer
            // exists to be asked.
            const Change deletion { it->first, it.key(), u"delete"_s };
            EXPECT_TRUE(queued.contains(deletion)) << "missing " << ::testing::PrintToString(deletion);
        }
        // With two equal snapshots both loops would expect nothing and the case would pass without
        // testing anything.
        EXPECT_GT(changed, 0) << "the edit changed nothing, so it proves nothing";
    }

    // A repeating task due tomorrow with a reminder, a subtask with a comment, and a grandchild.
    TaskItem *taskWithFamily()
    {
        auto *list = context().insert(new TaskList(u"Home"_s));
        RecurrenceRule daily;
        daily.frequency = RecurrenceRule::Frequency::Daily;
        TaskItem *parent = task(u"water plants"_s).in(list).due(day(1, 9), true).repeating(daily).build();
        // The family is three levels deep, with the comment on the middle one, so a service that
        // works its way down the tree changes records well below the task it was given.
        TaskItem *child = task(u"balcony"_s).in(list).subtaskOf(parent).build();
        task(u"ferns"_s).in(list).subtaskOf(child).build();
        context().insert(new TaskComment(u"use rain water"_s, std::nullopt, child));
        return parent;
    }
};

TEST_F(SyncCoverageTest, EveryTaskServiceQueuesEverySynchronisedRecordItChanges)
{
    const auto none = [](TaskItem &) {};
    const struct {
        const char *name;
        // What prepare does is part of the baseline, because the first snapshot is taken after it.
        // Only the effects of edit are measured: for "reopen" the completing is preparation and
        // the toggle back is the edit.
        std::function<void(TaskItem &)> prepare;
        std::function<void(TaskItem &)> edit;
    } cases[] = {
        { "complete", none, [this](TaskItem &t) { TaskService::complete(t, context()); } },
        { "toggle on", none, [this](TaskItem &t) { TaskService::toggleCompleted(t, context()); } },
        { "reopen", [this](TaskItem &t) { TaskService::complete(t, context()); },
          [this](TaskItem &t) { TaskService::toggleCompleted(t, context()); } },
        { "trash", none, [this](TaskItem &t) { TaskService::moveToTrash(t, context()); } },
        { "restore", [this](TaskItem &t) { TaskService::moveToTrash(t, context()); },
          [](TaskItem &t) { TaskService::restoreFromTrash(t); } },
        { "delete forever", none, [this](TaskItem &t) { TaskService::deleteForever(t, context()); } },
        { "empty trash", [this](TaskItem &t) { TaskService::moveToTrash(t, context()); },
          [this](TaskItem &) { TaskService::emptyTrash(context()); } },
        { "seed", none, [this](TaskItem &) { (void)TaskService::ensureSeedData(context(), m_localAccount); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store and builds a new family with new ids.
        context().removeAll();
        TaskItem *parent = taskWithFamily();
        c.prepare(*parent);
        settle();
        const Snapshot before = snapshot();
        // Moving the clock between baseline and edit keeps a time taken from it during the edit
        // from equalling one stored during the preparation.
        m_clock.advance(60);

        c.edit(*parent);

        // The check works from ids in the two snapshots and does not touch parent, which an edit
        // such as "delete forever" may have removed.
        expectEveryChangeQueued(before);
    }
}

TEST_F(SyncCoverageTest, SidebarEditsOfListsFoldersTagsAndFiltersAreQueued)
{
    // The lambdas below share this pointer by reference: make sets it, while rename and remove act
    // on whatever it points to when they run.
    PersistentModel *record = nullptr;
    // Builds a function for one kind instead of creating the record at once, so the same code can
    // serve as the edit of "create" and as the preparation of "rename" and "delete". The kind is
    // captured by value, the record by reference.
    const auto make = [this, &record](const char *kind) -> std::function<void()> {
        return [this, &record, kind] {
            const QString which = QString::fromLatin1(kind);
            if (which == u"list") {
                auto *list = context().insert(new TaskList(u"Errands"_s));
                // The list gets a task, so deleting it also involves a record whose to-one link
                // pointed at it.
                task(u"stamps"_s).in(list).build();
                record = list;
            } else if (which == u"group") {
                record = context().insert(new ListGroup(u"Home"_s));
            } else if (which == u"tag") {
                record = context().insert(new Tag(u"urgent"_s));
            } else {
                record = context().insert(new SavedFilter(u"Soon"_s));
            }
        };
    };
    // Records are read-only through their properties, so the rename goes through each type's setter.
    const auto rename = [&record] {
        const QString name = u"Renamed"_s;
        // qobject_cast gives null for any other type, so just the branch that matches the record
        // runs.
        if (auto *list = qobject_cast<TaskList *>(record))
            list->setName(name);
        else if (auto *group = qobject_cast<ListGroup *>(record))
            group->setName(name);
        else if (auto *tag = qobject_cast<Tag *>(record))
            tag->setName(name);
        else if (auto *filter = qobject_cast<SavedFilter *>(record))
            filter->setName(name);
    };
    const auto remove = [this, &record] { context().remove(record); };
    const auto none = [] {};
    for (const char *kind : { "list", "group", "tag", "filter" }) {
        const struct {
            const char *name;
            std::function<void()> prepare;
            std::function<void()> edit;
        } cases[] = {
            { "create", none, make(kind) },
            { "rename", make(kind), rename },
            { "delete", make(kind), remove },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind) + " " + c.name);
            // After this, record may still point at an object of the round before. That is
            // harmless only because make() sets it again before rename or remove reads it.
            context().removeAll();
            c.prepare();
            settle();
            const Snapshot before = snapshot();

            c.edit();

            expectEveryChangeQueued(before);
        }
    }
}

TEST_F(SyncCoverageTest, ChangesAppliedFromAPullAreNotSentBack)
{
    // There is no settle() between this insert and the pull, so the insert is still pending when
    // the pull begins and must not be lost with the pulled changes.
    auto *local = context().insert(new TaskList(u"typed here"_s));
    TaskList *pulled = nullptr;
    {
        // The scope lasts until the closing brace. It has to end before settle() and the later
        // edit, or that edit would count as pulled too.
        const ChangeSetRecorder::PullScope pull(*m_engine.changeSetRecorder());
        pulled = context().insert(new TaskList(u"from the server"_s));
        local->setName(u"renamed by the partner"_s);
    }
    settle();

    // The list was also renamed inside the pull, yet its own insert from before still has to be
    // sent.
    EXPECT_TRUE(outbox().contains(Change { u"list"_s, local->id(), u"upsert"_s })) << "the edit before the pull";
    EXPECT_FALSE(outbox().contains(Change { u"list"_s, pulled->id(), u"upsert"_s }));

    // Being pulled marks the change and not the record: the same list is queued as soon as it is
    // edited outside the scope.
    pulled->setName(u"edited here"_s);
    settle();
    EXPECT_TRUE(outbox().contains(Change { u"list"_s, pulled->id(), u"upsert"_s })) << "later local edits go";
}

// A link travels in one side's payload only; the other side's upsert would carry its unchanged
// fields with a newer time and could undo a newer edit of them made elsewhere.
TEST_F(SyncCoverageTest, ALinkChangeQueuesOnlyTheRecordWhosePayloadCarriesIt)
{
    struct Family {
        TaskList *home = nullptr;
        TaskList *work = nullptr;
        TaskItem *task = nullptr;
        Tag *tag = nullptr;
        ListGroup *group = nullptr;
    };
    const struct {
        const char *name;
        // A null result stands for a deleted record, for which the loop expects a delete in place
        // of an upsert.
        std::function<PersistentModel *(Family &)> edit; // returns the record the link now makes
    } cases[] = {
        { "task joins a list",
          [](Family &f) {
              f.task->setList(f.work);
              return f.task;
          } },
        { "task leaves its list",
          [](Family &f) {
              f.task->setList(nullptr);
              return f.task;
          } },
        { "task is tagged",
          [](Family &f) {
              f.task->addTag(f.tag);
              return f.task;
          } },
        { "list goes into a folder",
          [](Family &f) {
              f.work->setGroup(f.group);
              return f.work;
          } },
        { "subtask is added", [this](Family &f) { return task(u"step"_s).in(f.home).subtaskOf(f.task).build(); } },
        { "comment is added",
          [this](Family &f) { return context().insert(new TaskComment(u"note"_s, std::nullopt, f.task)); } },
        { "task is deleted",
          [this](Family &f) {
              context().remove(f.task);
              return nullptr;
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        Family family;
        family.home = context().insert(new TaskList(u"Home"_s));
        family.work = context().insert(new TaskList(u"Work"_s));
        family.task = task(u"paint the fence"_s).in(family.home).build();
        family.tag = context().insert(new Tag(u"outside"_s));
        family.group = context().insert(new ListGroup(u"Life"_s));
        // The id is copied before the edit, because the deleting case leaves no task to ask for
        // it.
        const QUuid taskID = family.task->id();
        // Drops the upserts of the five records just created, so that the comparison below can be
        // exact.
        startFromEmptyOutbox();

        const PersistentModel *changed = c.edit(family);
        settle();

        QList<Change> expected;
        if (changed)
            expected.append(*SyncChangeRecorder::upsertOf(*changed));
        else
            expected.append(Change { u"task"_s, taskID, u"delete"_s });
        // Equality allows one entry and no other. When the task moves from Home to Work, an upsert
        // of either list would fail the case.
        EXPECT_EQ(outbox(), expected);
    }
}

// Who may read a task follows its list's sharing, and a comment's payload says whether its task
// is shared: sharing a list, or moving a task to another list, sends them again, while the list's
// other edits send the list alone. A partner's task in the list, and their comment, are theirs to
// send; the user's comment on that task goes again.
TEST_F(SyncCoverageTest, SharingAListSendsItsTasksAndTheirCommentsAgain)
{
    // Holds the records that a case edits or expects to see sent. The partner's own task and
    // comment are not kept here, because no case expects them in the outbox.
    struct Home {
        TaskList *list = nullptr;
        TaskList *other = nullptr;
        TaskItem *task = nullptr;
        TaskComment *comment = nullptr;
        TaskComment *onTheirs = nullptr;
    };
    using Sent = QList<const PersistentModel *>;
    const struct {
        const char *name;
        // Sets the sharing of the list the task starts in; the other list gets the opposite. With
        // false, moving to the other list means moving into a shared one, and with true it means
        // moving out of one.
        bool sharedBefore;
        std::function<void(Home &)> edit;
        // A function and not a fixed list, since the records exist only once the round has built
        // them, and the last case replaces the comment during its edit.
        std::function<Sent(const Home &)> sent;
    } cases[] = {
        { "the list is shared", false, [](Home &h) { h.list->setIsShared(true); },
          [](const Home &h) {
              // The order counts, because the whole outbox is compared as a list: the list first,
              // then its task, then the comments.
              return Sent { h.list, h.task, h.comment, h.onTheirs };
          } },
        { "the list stops being shared", true, [](Home &h) { h.list->setIsShared(false); },
          [](const Home &h) {
              return Sent { h.list, h.task, h.comment, h.onTheirs };
          } },
        { "the list is renamed", true, [](Home &h) { h.list->setName(u"Chores"_s); },
          [](const Home &h) { return Sent { h.list }; } },
        { "the task is shared", false, [](Home &h) { h.task->setIsShared(true); },
          [](const Home &h) {
              return Sent { h.task, h.comment };
          } },
        { "the task moves into a shared list", false, [](Home &h) { h.task->setList(h.other); },
          [](const Home &h) {
              return Sent { h.task, h.comment };
          } },
        { "the task moves out of the shared list", true, [](Home &h) { h.task->setList(h.other); },
          [](const Home &h) {
              return Sent { h.task, h.comment };
          } },
        { "the task is shared as it moves", false,
          [](Home &h) {
              // Both edits happen before one settle(), and either alone would send the task and
              // its comment. Together they still have to give one entry for each.
              h.task->setList(h.other);
              h.task->setIsShared(true);
          },
          [](const Home &h) {
              return Sent { h.task, h.comment };
          } },
        { "a comment is added", true,
          [this](Home &h) { h.comment = context().insert(new TaskComment(u"and the gate"_s, std::nullopt, h.task)); },
          [](const Home &h) { return Sent { h.comment }; } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        context().removeAll();
        Home home;
        home.list = context().insert(new TaskList(u"Home"_s));
        home.list->setIsShared(c.sharedBefore);
        home.other = context().insert(new TaskList(u"Garden"_s));
        home.other->setIsShared(!c.sharedBefore);
        home.task = task(u"paint the fence"_s).in(home.list).build();
        home.comment = context().insert(new TaskComment(u"white"_s, std::nullopt, home.task));
        TaskItem *theirs = task(u"oil the gate"_s).in(home.list).build();
        // The mark is what sets this task apart: it sits in the same list as the user's task, but
        // must not be sent when the list's sharing changes.
        theirs->setReceivedFromPartner(true);
        auto *theirComment = context().insert(new TaskComment(u"hinges"_s, QUuid::createUuid(), theirs));
        theirComment->setReceivedFromPartner(true);
        home.onTheirs = context().insert(new TaskComment(u"I have oil"_s, std::nullopt, theirs));
        startFromEmptyOutbox();

        c.edit(home);
        settle();

        QList<Change> expected;
        // The entries are built after the edit, from the records as they now are.
        for (const PersistentModel *record : c.sent(home))
            expected.append(*SyncChangeRecorder::upsertOf(*record));
        EXPECT_EQ(outbox(), expected);
    }
}

TEST_F(SyncCoverageTest, LoggingAnEditOfEverySynchronisedKindQueuesTheRecord)
{
    const QString kinds[] = { u"task"_s,   u"list"_s,     u"group"_s,    u"tag"_s,          u"habit"_s,  u"comment"_s,
                              u"filter"_s, u"template"_s, u"activity"_s, u"focusSession"_s, u"account"_s };
    for (const QString &kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        // No record with this id is ever stored, so the entry can come only from the log call, and
        // a new id each round rules out a match with an earlier one.
        const QUuid id = QUuid::createUuid();
        ActivityLogger::log(kind, id, u"Item"_s, ActivityLogger::Action::edited, QString(), false, context());
        settle();
        EXPECT_TRUE(outbox().contains(Change { kind, id, u"upsert"_s }));
    }
}
} // namespace
