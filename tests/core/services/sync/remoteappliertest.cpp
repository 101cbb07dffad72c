#include "core/services/sync/remoteapplier.h"

#include "core/models/activityevent.h"
#include "core/models/changelogentry.h"
#include "core/models/focussession.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/savedfilter.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/syncconflict.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/models/tasktemplate.h"
#include "core/models/useraccount.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/changesetrecorder.h"
#include "core/services/sync/partneraccounts.h"
#include "core/services/sync/recordowner.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/textbounds.h"
#include "platform/uuidtext.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class RemoteApplierTest : public ServicesFixture {
protected:
    const QUuid me = QUuid::createUuid();
    const QUuid partner = QUuid::createUuid();
    // Whose changes count: the accounts the user is actively paired with.
    QSet<QUuid> currentPartners { partner };
    SyncOutboxIndex outbox { context() };

    [[nodiscard]] RecordDTO::Task taskRecord(const QUuid &id, const QString &title) const
    {
        RecordDTO::Task task;
        task.id = id;
        task.title = title;
        task.createdAt = m_clock.now();
        task.modifiedAt = m_clock.now();
        // Shared, as a task must be for a partner's edits of it to count here.
        task.isShared = true;
        return task;
    }

    // A list in the default colour and symbol, as a partner's device sends one.
    [[nodiscard]] static RecordDTO::List listRecord(const QUuid &id, const QString &name, bool shared)
    {
        RecordDTO::List list;
        list.id = id;
        list.name = name;
        list.colorHex = u"4772FA"_s;
        list.icon = u"list.bullet"_s;
        list.isShared = shared;
        return list;
    }

    template<typename Record>
    [[nodiscard]] RemoteChange upsert(QStringView kind, const Record &record, const QDateTime &editTime,
                                      std::optional<QUuid> author = std::nullopt) const
    {
        return { kind.toString(), record.id, u"upsert"_s, SyncJson::encode(record), editTime, editTime,
                 std::nullopt,    author,    std::nullopt };
    }

    [[nodiscard]] RemoteChange deletion(QStringView kind, const QUuid &id, const QDateTime &editTime,
                                        std::optional<QUuid> author = std::nullopt) const
    {
        return { kind.toString(),          id,          u"delete"_s, std::nullopt, editTime, editTime, std::nullopt,
                 author.value_or(partner), std::nullopt };
    }

    // As a pull applies them: nothing applied reaches the outbox.
    void apply(const QList<RemoteChange> &changes)
    {
        ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
        ASSERT_TRUE(RemoteApplier(context(), me, outbox, m_settings, currentPartners).applyBatch(changes).isOk());
    }

    ChangeLogEntry *outboxRow(const QString &kind, const QUuid &id, const QDateTime &at, bool synced)
    {
        auto *entry = context().insert(new ChangeLogEntry(kind, id, u"upsert"_s, std::nullopt));
        entry->setTimestamp(at);
        entry->setSynced(synced);
        return entry;
    }

    [[nodiscard]] QList<SyncConflict *> conflicts() const { return context().fetch<SyncConflict>().valueOr({}); }
};
} // namespace

TEST_F(RemoteApplierTest, TheNewerEditWinsAndUnsentLocalEditsThatLoseAreLogged)
{
    struct Case {
        const char *name;
        qint64 localOffsetMSecs; // local row time relative to the remote edit
        bool localSynced;
        bool applied;
        std::optional<QString> resolution;
    };
    const Case cases[] = {
        { "local row a millisecond newer", 1, true, false, u"localWon"_s },
        { "same millisecond: the remote side", 0, false, true, u"remoteWon"_s },
        { "older sent row", -1000, true, true, std::nullopt },
        { "older unsent row", -1000, false, true, u"remoteWon"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *task = this->task(u"Local"_s).shared().build();
        startFromEmptyOutbox();
        const QDateTime remoteTime = m_clock.now().addSecs(-60);
        // As made and synced before either edit.
        outboxRow(u"task"_s, task->id(), remoteTime.addSecs(-3600), true);
        outboxRow(u"task"_s, task->id(), remoteTime.addMSecs(c.localOffsetMSecs), c.localSynced);
        const qsizetype conflictsBefore = conflicts().size();

        apply({ upsert(u"task", taskRecord(task->id(), u"Remote"_s), remoteTime, partner) });

        EXPECT_EQ(task->title(), c.applied ? u"Remote"_s : u"Local"_s);
        const QList<SyncConflict *> after = conflicts();
        ASSERT_EQ(after.size() - conflictsBefore, c.resolution ? 1 : 0);
        if (c.resolution) {
            EXPECT_EQ(after.last()->resolution(), *c.resolution);
            EXPECT_EQ(after.last()->entityTitle(), task->title());
        }
    }
}

TEST_F(RemoteApplierTest, AnEditAppliedEarlierInTheBatchIsWeighedAgainstTheLaterChangesOfItsRecord)
{
    // The server order puts the second change after the first whatever their edit times say; an
    // older edit that comes second loses without a conflict, since nothing was edited here.
    struct Case {
        const char *name;
        bool sentBefore; // whether the record had a sent row before the batch
        qint64 secondEditOffsetSecs;
        QString title;
    };
    const Case cases[] = {
        { "history starts in the batch, older second edit", false, -30, u"First"_s },
        { "history starts in the batch, newer second edit", false, 30, u"Second"_s },
        { "sent before, older second edit", true, -30, u"First"_s },
        { "sent before, newer second edit", true, 30, u"Second"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        const QDateTime firstEdit = m_clock.now().addSecs(-60);
        startFromEmptyOutbox();
        if (c.sentBefore)
            outboxRow(u"task"_s, id, firstEdit.addSecs(-600), true);
        const qsizetype conflictsBefore = conflicts().size();
        RemoteChange second = upsert(u"task", taskRecord(id, u"Second"_s), firstEdit.addSecs(c.secondEditOffsetSecs));
        second.updatedAt = firstEdit.addSecs(1);

        apply({ second, upsert(u"task", taskRecord(id, u"First"_s), firstEdit) });

        EXPECT_EQ(context().find<TaskItem>(id)->title(), c.title);
        EXPECT_EQ(conflicts().size(), conflictsBefore);
        // One row stands for the record's applied edits, with the newest edit's time.
        FetchDescriptor<ChangeLogEntry> ofRecord;
        ofRecord.predicate = [&id](const ChangeLogEntry &row) { return row.entityID() == id; };
        const QList<ChangeLogEntry *> rows = context().fetch(ofRecord).valueOr({});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first()->timestamp(), std::max(firstEdit, *second.clientUpdatedAt));
    }
}

TEST_F(RemoteApplierTest, RemoteChangesAloneLogNoConflictAndTheNewestEditStands)
{
    // Batches in server order; edit times in seconds from the first edit. Only the edit made here
    // since the record was last synced counts as a local edit, and it alone may meet a conflict.
    struct Remote {
        bool isDelete;
        qint64 editSecs;
        QString title;
    };
    struct LocalEdit {
        int beforeBatch;
        qint64 editSecs;
        bool sent;
    };
    struct Case {
        const char *name;
        QList<QList<Remote>> batches;
        std::optional<LocalEdit> local;
        std::optional<QString> title; // none when the record ends deleted
        QStringList resolutions;
    };
    const auto edit = [](qint64 secs, const QString &title) { return Remote { false, secs, title }; };
    const auto removal = [](qint64 secs) { return Remote { true, secs, {} }; };
    const Case cases[] = {
        { "one batch, newer edit last", { { edit(0, u"A"_s), edit(30, u"B"_s) } }, {}, u"B"_s, {} },
        { "one batch, older edit last", { { edit(0, u"A"_s), edit(-30, u"B"_s) } }, {}, u"A"_s, {} },
        { "two batches, older edit last", { { edit(0, u"A"_s) }, { edit(-30, u"B"_s) } }, {}, u"A"_s, {} },
        { "one batch, same edit time", { { edit(0, u"A"_s), edit(0, u"B"_s) } }, {}, u"B"_s, {} },
        { "two batches, an edit older than the newest of the first",
          { { edit(0, u"A"_s), edit(60, u"B"_s) }, { edit(30, u"C"_s) } },
          {},
          u"B"_s,
          {} },
        { "a delete and an older edit in one batch",
          { { edit(-60, u"A"_s) }, { removal(0), edit(-30, u"B"_s) } },
          {},
          std::nullopt,
          {} },
        // The partner's record stays for their edit newer than their delete, as on their devices.
        { "an edit and an older delete in one batch",
          { { edit(-60, u"A"_s) }, { edit(0, u"B"_s), removal(-30) } },
          {},
          u"B"_s,
          {} },
        { "a delete and a newer edit in one batch",
          { { edit(-60, u"A"_s) }, { removal(0), edit(30, u"B"_s) } },
          {},
          u"B"_s,
          {} },
        { "an unsent edit here, replaced by the first of two newer ones",
          { { edit(0, u"A"_s) }, { edit(30, u"B"_s), edit(60, u"C"_s) } },
          LocalEdit { 1, 10, false },
          u"C"_s,
          { u"remoteWon"_s } },
        { "an unsent edit here between two remote ones",
          { { edit(0, u"A"_s) }, { edit(30, u"B"_s), edit(60, u"C"_s) } },
          LocalEdit { 1, 40, false },
          u"C"_s,
          { u"localWon"_s, u"remoteWon"_s } },
        { "a sent edit here, newer than the remote one",
          { { edit(0, u"A"_s) }, { edit(30, u"B"_s) } },
          LocalEdit { 1, 40, true },
          u"Here"_s,
          { u"localWon"_s } },
    };
    const QDateTime start = m_clock.now().addSecs(-3600);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid id = QUuid::createUuid();
        qint64 serverOrder = 0;
        for (int b = 0; b < c.batches.size(); ++b) {
            if (c.local && c.local->beforeBatch == b) {
                m_clock.set(start.addSecs(c.local->editSecs));
                context().find<TaskItem>(id)->setTitle(u"Here"_s);
                settle();
                if (c.local->sent) {
                    for (ChangeLogEntry *row : outbox.rowsOf(u"task"_s, id))
                        row->setSynced(true);
                }
            }
            QList<RemoteChange> batch;
            for (const Remote &remote : c.batches.at(b)) {
                const QDateTime editTime = start.addSecs(remote.editSecs);
                RemoteChange change = remote.isDelete
                    ? deletion(u"task", id, editTime)
                    : upsert(u"task", taskRecord(id, remote.title), editTime, partner);
                change.updatedAt = start.addMSecs(++serverOrder);
                batch.append(change);
            }
            apply(batch);
        }

        const TaskItem *task = context().find<TaskItem>(id);
        EXPECT_EQ(task ? std::optional(task->title()) : std::nullopt, c.title);
        QStringList resolutions;
        for (const SyncConflict *conflict : conflicts()) {
            if (conflict->entityID() == id)
                resolutions.append(conflict->resolution());
        }
        EXPECT_EQ(resolutions, c.resolutions);
    }
}

// A parent that would close a loop with the links here: the oldest link of that loop gives way. An
// older remote link is refused and the task goes to the top, as on every device that meets both
// links; a newer one takes the place of the oldest local link on the way up. Either way the task
// whose link went is named, to be sent as an edit of its parent made when the dropped link was.
TEST_F(RemoteApplierTest, AParentThatWouldCloseALoopMakesTheOldestLinkOfTheLoopGiveWay)
{
    struct Case {
        const char *name;
        int depth; // how far below the task the parent the change names lies; 0 is the task itself
        qint64 remoteOffsetSecs; // the remote edit's time relative to the oldest local link's edit
        int droppedLevel; // -1: the remote link is refused; else the level below the task whose link goes
    };
    const Case cases[] = {
        { "itself", 0, 3600, -1 },
        { "its subtask, remote older", 1, -60, -1 },
        { "two levels below, remote older", 2, -60, -1 },
        { "its subtask, remote newer", 1, 3600, 1 },
        { "two levels below, remote newer", 2, 3600, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *keeper = task(u"Trip"_s).build();
        TaskItem *moved = task(u"Pack"_s).shared().subtaskOf(keeper).build();
        QList<TaskItem *> below { moved };
        for (int level = 0; level < c.depth; ++level)
            below.append(task(u"Step"_s).subtaskOf(below.last()).build());
        startFromEmptyOutbox();
        // Each link below was made a minute after the one above it: the first is the oldest.
        for (int level = 1; level <= c.depth; ++level)
            outboxRow(u"task"_s, below.at(level)->id(), m_clock.now().addSecs(60 * (level - 1)), true);
        RecordDTO::Task record = taskRecord(moved->id(), u"Pack bags"_s);
        record.parentID = below.last()->id();
        const QDateTime remoteTime = m_clock.now().addSecs(c.remoteOffsetSecs);

        ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
        RemoteApplier applier(context(), me, outbox, m_settings, { partner });
        ASSERT_TRUE(applier.applyBatch({ upsert(u"task", record, remoteTime, partner) }).isOk());

        QList<QUuid> overruled;
        for (const RemoteApplier::OverruledParent &dropped : applier.overruledParents()) {
            overruled.append(dropped.taskID);
            // Just after the link it drops, so that no tie with that link keeps it anywhere.
            EXPECT_EQ(dropped.droppedAt,
                      (c.droppedLevel < 0 ? remoteTime : m_clock.now().addSecs(60 * (c.droppedLevel - 1))).addMSecs(1));
        }
        EXPECT_EQ(moved->title(), u"Pack bags"_s);
        if (c.droppedLevel < 0) {
            EXPECT_EQ(moved->parentTask(), c.depth == 0 ? keeper : nullptr);
            EXPECT_EQ(overruled, c.depth == 0 ? QList<QUuid> {} : QList<QUuid> { moved->id() });
        } else {
            EXPECT_EQ(moved->parentTask(), below.last());
            EXPECT_EQ(below.at(c.droppedLevel)->parentTask(), nullptr);
            EXPECT_EQ(overruled, QList<QUuid> { below.at(c.droppedLevel)->id() });
        }
        EXPECT_EQ(keeper->parentTask(), nullptr);
    }
}

// A hostile server's oversized texts are cut where they come in, not kept to be laid out.
TEST_F(RemoteApplierTest, OversizedTextsAreCutToTheirBounds)
{
    RecordDTO::Task record = taskRecord(QUuid::createUuid(), QString(TextBounds::nameLength + 10, u't'));
    record.notes = QString(TextBounds::noteLength + 10, u'n');
    const RecordDTO::Comment comment {
        QUuid::createUuid(), QString(TextBounds::noteLength * 2, u'c'), partner, m_clock.now(), record.id, true
    };

    apply({ upsert(u"task", record, m_clock.now(), partner), upsert(u"comment", comment, m_clock.now(), partner) });

    const TaskItem *task = context().find<TaskItem>(record.id);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->title(), record.title.left(TextBounds::nameLength));
    EXPECT_EQ(task->notes().size(), TextBounds::noteLength);
    ASSERT_TRUE(context().find<TaskComment>(comment.id));
    EXPECT_EQ(context().find<TaskComment>(comment.id)->text().size(), TextBounds::noteLength);
}

// The user's own devices too: a focus session's and an account's texts are bounded like a task's,
// and numbers the views index or divide by are brought into their ranges.
TEST_F(RemoteApplierTest, OwnRecordsOfEveryKindComeInBounded)
{
    const QString longName(TextBounds::nameLength * 2, u'x');
    RecordDTO::Task task = taskRecord(QUuid::createUuid(), u"Out of range"_s);
    task.priority = 99;
    task.estimatedPomos = 100000;
    task.durationMinutes = -30;
    RecordDTO::Habit habit {
        QUuid::createUuid(),    u"Read"_s, u"book"_s, u"FF9500"_s, m_clock.now(), 0, { 0, 3, 3, 9 }, {}, false, 0, 12,
        { -1, 480, 480, 5000 }, false
    };
    RecordDTO::FocusSession session;
    session.id = QUuid::createUuid();
    session.startedAt = m_clock.now();
    session.kind = longName;
    session.taskTitle = longName;
    session.subjectName = longName;
    session.listName = longName;
    session.plantID = longName;
    session.durationSeconds = qint64(INT_MAX) + 5;
    const RecordDTO::Account account { QUuid::createUuid(), longName, longName, u"FF2D55"_s, false };

    apply({ upsert(u"task", task, m_clock.now(), me), upsert(u"habit", habit, m_clock.now(), me),
            upsert(u"focusSession", session, m_clock.now(), me), upsert(u"account", account, m_clock.now(), me) });

    const TaskItem *storedTask = context().find<TaskItem>(task.id);
    ASSERT_TRUE(storedTask);
    EXPECT_EQ(storedTask->priority(), 3);
    EXPECT_EQ(storedTask->estimatedPomos(), 100);
    EXPECT_EQ(storedTask->durationMinutes(), 0);
    const Habit *storedHabit = context().find<Habit>(habit.id);
    ASSERT_TRUE(storedHabit);
    EXPECT_EQ(storedHabit->scheduledWeekdays(), QList<int> { 3 });
    EXPECT_EQ(storedHabit->dailyTarget(), 1);
    EXPECT_EQ(storedHabit->weeklyGoalDays(), 7);
    EXPECT_EQ(storedHabit->reminderMinutes(), QList<int> { 480 });
    const FocusSession *storedSession = context().find<FocusSession>(session.id);
    ASSERT_TRUE(storedSession);
    for (const QString &text : { storedSession->kind(), storedSession->taskTitle(), storedSession->subjectName(),
                                 storedSession->listName(), storedSession->plantID() })
        EXPECT_EQ(text.size(), TextBounds::nameLength);
    EXPECT_EQ(storedSession->durationSeconds(), INT_MAX);
    const UserAccount *storedAccount = context().find<UserAccount>(account.id);
    ASSERT_TRUE(storedAccount);
    EXPECT_EQ(storedAccount->email().size(), TextBounds::nameLength);
    EXPECT_EQ(storedAccount->displayName().size(), TextBounds::nameLength);
}

TEST_F(RemoteApplierTest, TheEditTimeComesFromTheClientThenThePayloadAndNeverLaterThanADayAfterTheServers)
{
    const QUuid id = QUuid::createUuid();
    RemoteChange change = upsert(u"task", taskRecord(id, u"T"_s), m_clock.now().addDays(-3));
    EXPECT_EQ(RemoteApplier::clientEditTime(change), m_clock.now().addDays(-3));

    change.clientUpdatedAt.reset();
    change.payload = QByteArray(R"({"modifiedAt":"2025-03-14 09:26:53+00:00"})");
    EXPECT_EQ(RemoteApplier::clientEditTime(change)->toMSecsSinceEpoch(), 1741944413000);

    change.payload = QByteArray(R"({"modifiedAt":"next tuesday"})");
    EXPECT_EQ(RemoteApplier::clientEditTime(change), std::nullopt);

    change.payload = QByteArray("not json");
    EXPECT_EQ(RemoteApplier::clientEditTime(change), change.updatedAt);

    // Bounded by when the server stored it, whatever the receiver's own clock reads.
    change.clientUpdatedAt = change.updatedAt.addDays(400);
    for (const int receiverDays : { 0, 365, -365 }) {
        SCOPED_TRACE(receiverDays);
        m_clock.set(change.updatedAt.addDays(receiverDays));
        EXPECT_EQ(RemoteApplier::clientEditTime(change), change.updatedAt.addDays(1));
    }
}

// A device whose clock is a year ahead edits a task's title; another edits it two days after the
// server stored that. Field times too count as no later than a day after the server stored their
// change, so the later edit wins, on a receiver whose own clock is right, ahead or behind alike.
TEST_F(RemoteApplierTest, AFieldTimeFarAheadCountsAsADayAfterTheServerStoredItsChange)
{
    for (const int receiverDays : { 0, 365, -365 }) {
        SCOPED_TRACE(receiverDays);
        TaskItem *errand = task(u"Post the letter"_s).build();
        startFromEmptyOutbox();
        const QDateTime storedAt = m_clock.now().addSecs(60);
        m_clock.set(storedAt.addDays(receiverDays));
        const auto renamed = [&](const QString &title, const QDateTime &editedAt, const QDateTime &serverAt) {
            RecordDTO::Task record = taskRecord(errand->id(), title);
            SyncFieldClock clock = SyncFieldClock::wholeAt(storedAt.addSecs(-3600));
            clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, editedAt));
            RemoteChange change = upsert(u"task", record, serverAt, me);
            change.clientUpdatedAt = storedAt;
            change.payload = clock.stamped(*change.payload);
            return change;
        };
        apply({ renamed(u"Post the letter today"_s, storedAt.addDays(365), storedAt) });
        ASSERT_EQ(errand->title(), u"Post the letter today"_s);
        apply({ renamed(u"Post the letter tomorrow"_s, storedAt.addDays(2), storedAt.addDays(2)) });
        EXPECT_EQ(errand->title(), u"Post the letter tomorrow"_s);
        EXPECT_EQ(outbox.historyOf(u"task"_s, errand->id()).clock.timeOf(u"title"_s),
                  storedAt.addDays(2).toMSecsSinceEpoch());
    }
}

TEST_F(RemoteApplierTest, AChangeWhoseTimeCannotBeReadIsSkipped)
{
    TaskItem *task = this->task(u"Local"_s).build();
    startFromEmptyOutbox();
    RemoteChange change = upsert(u"task", taskRecord(task->id(), u"Remote"_s), m_clock.now());
    change.clientUpdatedAt.reset();
    QJsonObject payload = taskRecord(task->id(), u"Remote"_s).toJson();
    payload.insert(u"modifiedAt"_s, u"garbled"_s);
    change.payload = QJsonDocument(payload).toJson();

    apply({ change });
    EXPECT_EQ(task->title(), u"Local"_s);
}

TEST_F(RemoteApplierTest, ASubtaskOrCommentThatArrivesBeforeItsTaskJoinsItWhicheverBatchBringsIt)
{
    for (const bool laterBatch : { false, true }) {
        SCOPED_TRACE(laterBatch ? "later batch" : "same batch");
        const QUuid parentID = QUuid::createUuid();
        RecordDTO::Task child = taskRecord(QUuid::createUuid(), u"Pack"_s);
        child.parentID = parentID;
        const RecordDTO::Comment comment { QUuid::createUuid(), u"Soon"_s, partner, m_clock.now(), parentID, true };
        const QDateTime t = m_clock.now().addSecs(-10);
        const QList<RemoteChange> early { upsert(u"task", child, t), upsert(u"comment", comment, t.addMSecs(1)) };
        const RemoteChange parentChange = upsert(u"task", taskRecord(parentID, u"Move"_s), t.addMSecs(2));

        if (laterBatch) {
            apply(early);
            EXPECT_EQ(context().find<TaskItem>(child.id)->parentTask(), nullptr);
            apply({ parentChange });
        } else {
            apply(early + QList { parentChange });
        }

        TaskItem *parent = context().find<TaskItem>(parentID);
        ASSERT_TRUE(parent);
        EXPECT_EQ(context().find<TaskItem>(child.id)->parentTask(), parent);
        EXPECT_EQ(context().find<TaskComment>(comment.id)->task(), parent);
    }
}

TEST_F(RemoteApplierTest, AWaitingSubtaskStaysWhereANewerEditPutItWhenItsParentArrives)
{
    const QUuid parentID = QUuid::createUuid();
    RecordDTO::Task child = taskRecord(QUuid::createUuid(), u"Pack"_s);
    child.parentID = parentID;
    const QDateTime t = m_clock.now().addSecs(-10);
    apply({ upsert(u"task", child, t) });
    // Edited here while it waited: what it sends now says it is top-level.
    outboxRow(u"task"_s, child.id, t.addSecs(1), false);

    apply({ upsert(u"task", taskRecord(parentID, u"Move"_s), t.addSecs(2)) });

    EXPECT_EQ(context().find<TaskItem>(child.id)->parentTask(), nullptr);
}

TEST_F(RemoteApplierTest, AListNamedBeforeItArrivesIsAStandByThatItsOwnChangeUpdatesInPlace)
{
    const QUuid listID = QUuid::createUuid();
    RecordDTO::Task task = taskRecord(QUuid::createUuid(), u"Milk"_s);
    task.listID = listID;
    task.listName = u"Groceries"_s;
    task.tagIDs = { QUuid::createUuid(), QUuid::createUuid() };
    task.tagNames = QStringList { u"dairy"_s };
    apply({ upsert(u"task", task, m_clock.now().addSecs(-5)) });

    TaskList *standBy = context().find<TaskList>(listID);
    ASSERT_TRUE(standBy);
    EXPECT_EQ(standBy->name(), u"Groceries"_s);
    EXPECT_TRUE(standBy->isShared());
    const QList<Tag *> tags = context().find<TaskItem>(task.id)->tags();
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags.at(0)->name(), u"dairy"_s);
    EXPECT_EQ(tags.at(1)->name(), u"Tag"_s);

    RecordDTO::List list = listRecord(listID, u"Shopping"_s, false);
    list.colorHex = u"F5A623"_s;
    list.icon = u"cart"_s;
    list.sortOrder = 2;
    apply({ upsert(u"list", list, m_clock.now().addSecs(-4)) });
    EXPECT_EQ(context().fetch<TaskList>().valueOr({}).size(), 1);
    EXPECT_EQ(standBy->name(), u"Shopping"_s);
    EXPECT_FALSE(standBy->isShared());
}

// Another of the user's devices deleted a list and a tag (an Inbox folded into the first one,
// say) while a task was filed into them offline: the task comes in no list, so it shows in the
// Inbox, and without the tag, as on the device that filed it once the deletes reach it. Neither
// comes back as a stand-in.
TEST_F(RemoteApplierTest, ATaskFiledIntoAListOrTagTheUserDeletedTakesNoStandIn)
{
    auto *inbox = context().insert(new TaskList(u"Inbox"_s));
    inbox->setIsInbox(true);
    auto *tag = context().insert(new Tag(u"errands"_s));
    const QUuid listID = inbox->id();
    const QUuid tagID = tag->id();
    startFromEmptyOutbox();
    outboxRow(u"list"_s, listID, m_clock.now().addSecs(-60), true);
    outboxRow(u"tag"_s, tagID, m_clock.now().addSecs(-60), true);
    apply({ deletion(u"list", listID, m_clock.now().addSecs(-30), me),
            deletion(u"tag", tagID, m_clock.now().addSecs(-30), me) });

    RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Stamps"_s);
    filed.isShared = false;
    filed.listID = listID;
    filed.listName = u"Inbox"_s;
    filed.tagIDs = { tagID };
    filed.tagNames = QStringList { u"errands"_s };
    apply({ upsert(u"task", filed, m_clock.now(), me) });

    const TaskItem *task = context().find<TaskItem>(filed.id);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->list(), nullptr);
    EXPECT_TRUE(task->tags().isEmpty());
    EXPECT_EQ(context().find<TaskList>(listID), nullptr);
    EXPECT_EQ(context().find<Tag>(tagID), nullptr);
}

TEST_F(RemoteApplierTest, ARemoteDeleteLetsDependentsGoForTheirOwnChangesToDecide)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    TaskItem *parent = task(u"Move"_s).in(list).build();
    TaskItem *child = task(u"Pack"_s).subtaskOf(parent).build();
    auto *note = context().insert(new TaskComment(u"Boxes"_s, std::nullopt, parent));
    const QUuid parentID = parent->id();
    const QUuid listID = list->id();
    const QDateTime sent = m_clock.now().addSecs(-60);
    startFromEmptyOutbox();
    outboxRow(u"task"_s, child->id(), sent, true);
    outboxRow(u"comment"_s, note->id(), sent, true);

    // Deleted on another of the user's devices: a partner's change never deletes the user's records.
    apply({ deletion(u"task", parentID, m_clock.now(), me), deletion(u"list", listID, m_clock.now(), me) });

    EXPECT_TRUE(parent->isDeleted());
    EXPECT_FALSE(child->isDeleted());
    EXPECT_EQ(child->parentTask(), nullptr);
    EXPECT_FALSE(note->isDeleted());
    EXPECT_EQ(context().find<TaskList>(listID), nullptr);

    // A newer edit elsewhere brings the task back, and they rejoin it.
    apply({ upsert(u"task", taskRecord(parentID, u"Move"_s), m_clock.now().addSecs(1)) });
    TaskItem *back = context().find<TaskItem>(parentID);
    ASSERT_TRUE(back);
    EXPECT_EQ(child->parentTask(), back);
    EXPECT_EQ(note->task(), back);
}

// Another of the user's devices deleted a list this device edited later: the list stays and goes
// again, and where it is shared with a partner the user's tasks in it go too, for the partner's
// devices took the delete and no longer have them.
TEST_F(RemoteApplierTest, AListWhoseDeleteLostHereGoesAgainWithTheTasksAPartnerReadsThroughIt)
{
    const struct {
        const char *name;
        bool shared;
        bool withPartner;
        bool tasksGoAgain;
    } cases[] = {
        { "a private list", false, true, false },
        { "a shared list", true, true, true },
        { "a shared list, no partner any more", true, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *list = context().insert(new TaskList(u"Household"_s));
        list->setIsShared(c.shared);
        TaskItem *mine = task(u"Fix the tap"_s).in(list).build();
        startFromEmptyOutbox();
        outboxRow(u"task"_s, mine->id(), m_clock.now().addSecs(-60), true);
        outboxRow(u"list"_s, list->id(), m_clock.now(), true);

        RemoteApplier applier(context(), me, outbox, m_settings, c.withPartner ? currentPartners : QSet<QUuid>());
        {
            ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
            ASSERT_TRUE(applier.applyBatch({ deletion(u"list", list->id(), m_clock.now().addSecs(-30), me) }).isOk());
        }

        EXPECT_EQ(context().find<TaskList>(list->id()), list);
        EXPECT_EQ(mine->list(), list);
        QList<QUuid> sentAgain;
        for (const RemoteApplier::Record &record : applier.newerHere())
            sentAgain.append(record.id);
        const QList<QUuid> expected = c.tasksGoAgain ? QList { list->id(), mine->id() } : QList { list->id() };
        EXPECT_EQ(sentAgain, expected);
    }
}

TEST_F(RemoteApplierTest, OnlyTheUsersOwnDevicesMayMarkAnAccountAsTheUser)
{
    const RecordDTO::Account claimed { partner, u"eve@example.org"_s, u"Eve"_s, u"E54B7A"_s, true };
    apply({ upsert(u"account", claimed, m_clock.now(), partner) });
    EXPECT_FALSE(context().find<UserAccount>(claimed.id)->isMe());

    const RecordDTO::Account mine { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s, u"4772FA"_s, true };
    apply({ upsert(u"account", mine, m_clock.now(), me) });
    EXPECT_TRUE(context().find<UserAccount>(mine.id)->isMe());
}

// What a change says of the owner's newest edit is kept only from the owner's own devices: a
// partner dating one of the user's records far ahead would keep it, on their devices, past her delete.
TEST_F(RemoteApplierTest, OnlyTheOwnersDevicesTellOfHerNewestEdit)
{
    auto *sharedList = context().insert(new TaskList(u"Family"_s));
    sharedList->setIsShared(true);
    const struct {
        const char *name;
        QUuid author;
        bool kept;
    } cases[] = {
        { "from another of her devices", me, true },
        { "from a partner", partner, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *shared = task(u"Plan trip"_s).in(sharedList).build();
        startFromEmptyOutbox();
        const QDateTime told = m_clock.now().addSecs(20 * 3600);
        RemoteChange change = upsert(u"task", taskRecord(shared->id(), u"Plan the trip"_s), m_clock.now(), c.author);
        change.payload = SyncFieldClock::withOwnerEdit(*change.payload, told.toMSecsSinceEpoch());
        apply({ change });
        const std::optional<qint64> held = outbox.historyOf(SyncKind::task.toString(), shared->id()).ownerEdited;
        EXPECT_EQ(held, c.kept ? std::optional(told.toMSecsSinceEpoch()) : std::nullopt);
    }
}

// An older release's change that names only the id of a partner's task is no edit of it: the
// user's own view of the task, which the applier keeps out of every partner's change, must not
// turn it into one of theirs, which would outrank their older delete here and nowhere else.
TEST_F(RemoteApplierTest, AChangeThatNamesOnlyAnIdIsNoEditOfThePartnersTask)
{
    const QDateTime sharedAt = m_clock.now();
    RecordDTO::Task record = taskRecord(QUuid::createUuid(), u"Plan trip"_s);
    apply({ upsert(u"task", record, sharedAt, partner) });
    TaskItem *theirs = context().find<TaskItem>(record.id);
    ASSERT_NE(theirs, nullptr);
    ASSERT_TRUE(theirs->receivedFromPartner());

    const QDateTime named = sharedAt.addSecs(120);
    const QByteArray idOnly = QJsonDocument(QJsonObject { { u"id"_s, UuidText::format(record.id) } }).toJson();
    apply({ RemoteChange { u"task"_s, record.id, u"upsert"_s, idOnly, named, named, std::nullopt, partner,
                           std::nullopt } });
    const std::optional<qint64> told = outbox.historyOf(SyncKind::task.toString(), record.id).ownerEdited;
    EXPECT_TRUE(!told || *told < named.toMSecsSinceEpoch());

    apply({ deletion(u"task", record.id, sharedAt.addSecs(60), partner) });
    EXPECT_EQ(context().find<TaskItem>(record.id), nullptr);
}

// What another of the user's devices sends of a task not here names whose it is: a partner's stays
// off this device, which would otherwise take it as hers; her own, and one from an older release
// that names no one, are hers.
TEST_F(RemoteApplierTest, ATaskHerDeviceSendsThatIsNotHereIsHersOnlyWhereItNamesNoPartner)
{
    const struct {
        const char *name;
        std::optional<QUuid> owner;
        bool taken;
    } cases[] = {
        { "names her partner", partner, false },
        { "names her", me, true },
        { "names no one", std::nullopt, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime sentAt = m_clock.now();
        RemoteChange change = upsert(u"task", taskRecord(QUuid::createUuid(), u"Water roses"_s), sentAt, me);
        if (c.owner)
            change.payload = RecordOwner::naming(*change.payload, *c.owner);

        apply({ change });

        const TaskItem *held = context().find<TaskItem>(change.entityID);
        ASSERT_EQ(held != nullptr, c.taken);
        if (held) {
            EXPECT_FALSE(held->receivedFromPartner());
            EXPECT_EQ(held->title(), u"Water roses"_s);
        }
    }
}

TEST_F(RemoteApplierTest, APartnersChangeIsKeptOnlyWhenTheyShareItWithTheUser)
{
    auto *sharedList = context().insert(new TaskList(u"Family"_s));
    sharedList->setIsShared(true);
    auto *ownList = context().insert(new TaskList(u"Mine"_s));
    TaskItem *sharedTask = task(u"Plan trip"_s).in(sharedList).build();
    startFromEmptyOutbox();
    const QDateTime t = m_clock.now();
    const auto privateTask = [&](std::optional<QUuid> listID) {
        RecordDTO::Task record = taskRecord(QUuid::createUuid(), u"Dentist"_s);
        record.isShared = false;
        record.listID = listID;
        record.listName = u"Their list"_s;
        return record;
    };
    RecordDTO::Task shadow = privateTask(std::nullopt);
    shadow.title = u"Busy"_s;
    shadow.availabilityOnly = true;
    shadow.availabilitySourceID = QUuid::createUuid();
    shadow.dueDate = day(1, 15);
    const auto list = [](bool shared) { return listRecord(QUuid::createUuid(), u"Theirs"_s, shared); };
    const auto comment = [&](std::optional<QUuid> taskID, std::optional<bool> shared) {
        return RecordDTO::Comment { QUuid::createUuid(), u"Note"_s, partner, t, taskID, shared };
    };
    const auto habit = [](bool shared) {
        RecordDTO::Habit record;
        record.id = QUuid::createUuid();
        record.name = u"Run"_s;
        record.isShared = shared;
        return record;
    };
    const auto activity = [&](bool shared) {
        return RecordDTO::Activity {
            QUuid::createUuid(), u"task"_s, std::nullopt, u"Dentist"_s, u"completed"_s, {}, partner, t, shared
        };
    };
    struct Case {
        const char *name;
        RemoteChange change;
        bool kept;
    };
    const RecordDTO::Tag tag { QUuid::createUuid(), u"errands"_s, u"35C759"_s };
    const Case cases[] = {
        { "a shared task", upsert(u"task", taskRecord(QUuid::createUuid(), u"Groceries"_s), t, partner), true },
        { "a task of a list shared here", upsert(u"task", privateTask(sharedList->id()), t, partner), true },
        { "a task put in one of the user's lists", upsert(u"task", privateTask(ownList->id()), t, partner), true },
        { "a private task", upsert(u"task", privateTask(std::nullopt), t, partner), false },
        { "a task of their private list", upsert(u"task", privateTask(QUuid::createUuid()), t, partner), false },
        { "a busy shadow", upsert(u"task", shadow, t, partner), true },
        { "a shared list", upsert(u"list", list(true), t, partner), true },
        { "a private list", upsert(u"list", list(false), t, partner), false },
        { "a comment on a task shared here", upsert(u"comment", comment(sharedTask->id(), false), t, partner), true },
        { "a comment marked shared", upsert(u"comment", comment(QUuid::createUuid(), true), t, partner), true },
        { "a comment on a private task", upsert(u"comment", comment(QUuid::createUuid(), false), t, partner), false },
        { "a shared habit", upsert(u"habit", habit(true), t, partner), true },
        { "a private habit", upsert(u"habit", habit(false), t, partner), false },
        { "a shared activity entry", upsert(u"activity", activity(true), t, partner), true },
        { "a private activity entry", upsert(u"activity", activity(false), t, partner), false },
        { "their own account",
          upsert(u"account", RecordDTO::Account { partner, u"ben@example.org"_s, u"Ben"_s, u"E54B7A"_s, true }, t,
                 partner),
          true },
        { "someone else's account",
          upsert(u"account",
                 RecordDTO::Account { QUuid::createUuid(), u"cy@example.org"_s, u"Cy"_s, u"E54B7A"_s, false }, t,
                 partner),
          false },
        { "a tag", upsert(u"tag", tag, t, partner), false },
        { "the user's own private task from another device", upsert(u"task", privateTask(std::nullopt), t, me), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype listsBefore = context().fetch<TaskList>().valueOr({}).size();
        apply({ c.change });
        const QString &kind = c.change.entityKind;
        const QUuid &id = c.change.entityID;
        const bool stored = kind == u"task" ? (context().find<TaskItem>(id) || context().find<SharedBusyBlock>(id))
            : kind == u"list"               ? context().find<TaskList>(id) != nullptr
            : kind == u"comment"            ? context().find<TaskComment>(id) != nullptr
            : kind == u"habit"              ? context().find<Habit>(id) != nullptr
            : kind == u"activity"           ? context().find<ActivityEvent>(id) != nullptr
            : kind == u"account"            ? context().find<UserAccount>(id) != nullptr
                                            : context().find<Tag>(id) != nullptr;
        EXPECT_EQ(stored, c.kept);
        // Nothing that is kept out leaves a stand-by list behind, with their private list's name.
        if (!c.kept) {
            EXPECT_EQ(context().fetch<TaskList>().valueOr({}).size(), listsBefore);
        }
    }
}

TEST_F(RemoteApplierTest, APartnersRecordThatStopsBeingSharedGoesButTheUsersOwnStays)
{
    auto *ownList = context().insert(new TaskList(u"Mine"_s));
    TaskItem *own = task(u"Call the bank"_s).in(ownList).build();
    own->setIsShared(true);
    startFromEmptyOutbox();
    RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Dentist"_s);
    const RecordDTO::Comment note { QUuid::createUuid(), u"At three"_s, partner, m_clock.now(), theirs.id, true };
    apply({ upsert(u"task", theirs, m_clock.now(), partner), upsert(u"comment", note, m_clock.now(), partner) });
    ASSERT_TRUE(context().find<TaskItem>(theirs.id));
    ASSERT_TRUE(context().find<TaskComment>(note.id));

    // They made their task private again, and the comment under it with it.
    theirs.isShared = false;
    theirs.title = u"Dentist (root canal)"_s;
    RecordDTO::Comment hidden = note;
    hidden.isShared = false;
    apply({ upsert(u"task", theirs, m_clock.now().addSecs(10), partner),
            upsert(u"comment", hidden, m_clock.now().addSecs(10), partner) });
    EXPECT_EQ(context().find<TaskItem>(theirs.id), nullptr);
    EXPECT_EQ(context().find<TaskComment>(note.id), nullptr);

    // The user's own task, which the partner cannot stop sharing, stays shared in its list.
    RecordDTO::Task mine = taskRecord(own->id(), u"Call the bank"_s);
    mine.isShared = false;
    mine.listID = ownList->id();
    apply({ upsert(u"task", mine, m_clock.now().addSecs(20), partner) });
    ASSERT_EQ(context().find<TaskItem>(own->id()), own);
    EXPECT_TRUE(own->isShared());
    EXPECT_EQ(own->list(), ownList);
}

// The owner of a shared list deleted it. A task of theirs that names it, sent by a device that
// files it there while the filing waits, stays away, whatever share of the list the batch carried
// before the delete; only their newer edit of the list, later in the batch, brings it back.
TEST_F(RemoteApplierTest, APartnersTaskOfAListTheyDeletedStaysAwayUntilTheirNewerEditBringsItBack)
{
    const struct {
        const char *name;
        // Whether the delete comes in a batch of its own before the task.
        bool deletedBefore;
        bool broughtBack;
    } cases[] = {
        { "shared, then deleted, in the task's batch", false, false },
        { "deleted before, brought back later in the task's batch", true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime t = m_clock.now();
        RecordDTO::List household = listRecord(QUuid::createUuid(), u"Household"_s, true);
        RemoteChange deleted = deletion(u"list", household.id, t.addSecs(10), partner);
        deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
        RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Dentist"_s);
        theirs.isShared = false;
        theirs.listID = household.id;
        // Made before the delete, stored after it.
        RemoteChange filed = upsert(u"task", theirs, t.addSecs(5), partner);
        filed.updatedAt = t.addSecs(15);
        if (c.deletedBefore) {
            apply({ upsert(u"list", household, t, partner), deleted });
            household.name = u"Home"_s;
            apply({ filed, upsert(u"list", household, t.addSecs(20), partner) });
        } else {
            apply({ upsert(u"list", household, t, partner), deleted, filed });
        }

        const TaskItem *copy = context().find<TaskItem>(theirs.id);
        const TaskList *list = context().find<TaskList>(household.id);
        EXPECT_EQ(bool(copy), c.broughtBack);
        EXPECT_EQ(bool(list), c.broughtBack);
        if (copy) {
            EXPECT_EQ(copy->list(), list);
        }
    }
}

// The user's edit of a partner's task that the server kept from them (it came once the task's
// list was no longer shared) does not keep the task away when they share the list again: the task
// comes back as they sent it then.
TEST_F(RemoteApplierTest, APartnersTaskSharedAgainComesBackOverTheUsersEditThatNeverReachedThem)
{
    const QDateTime t = m_clock.now();
    RecordDTO::List household = listRecord(QUuid::createUuid(), u"Household"_s, true);
    RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Dentist"_s);
    theirs.isShared = false;
    theirs.listID = household.id;
    apply({ upsert(u"list", household, t, partner), upsert(u"task", theirs, t, partner) });
    TaskItem *copy = context().find<TaskItem>(theirs.id);
    ASSERT_TRUE(copy);
    // Renamed here, and sent after the owner stopped sharing the list.
    copy->setTitle(u"Dentist (renamed here)"_s);
    outboxRow(u"task"_s, theirs.id, t.addSecs(20), true)->setIsLocalEdit(true);

    household.isShared = false;
    apply({ upsert(u"list", household, t.addSecs(10), partner) });
    ASSERT_EQ(context().find<TaskItem>(theirs.id), nullptr);

    household.isShared = true;
    apply({ upsert(u"list", household, t.addSecs(30), partner), upsert(u"task", theirs, t, partner) });
    const TaskItem *back = context().find<TaskItem>(theirs.id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title(), u"Dentist"_s);
}

// The partner deletes their task on one device while another edits it at the same millisecond: the
// delete wins, whichever comes first, as it does on their own devices. A server's withdrawal, a
// delete no device sent dated by the task's newest edit, gives way to the task sent as it was.
TEST_F(RemoteApplierTest, APartnersDeleteWinsOverTheirEditOfTheSameInstantAndAWithdrawalDoesNot)
{
    struct Case {
        const char *name;
        bool sentByDevice;
        bool deleteFirst;
        bool back;
    };
    const Case cases[] = {
        { "deleted, then edited", true, true, false },
        { "edited, then deleted", true, false, false },
        { "withdrawn, then sent again", false, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime t = m_clock.now();
        RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Dentist"_s);
        apply({ upsert(u"task", theirs, t, partner) });
        ASSERT_TRUE(context().find<TaskItem>(theirs.id));

        theirs.priority = 2;
        SyncFieldClock edited = SyncFieldClock::wholeAt(t);
        edited.merge(SyncFieldClock::fieldsAt({ u"priority"_s }, t.addSecs(60)));
        RemoteChange edit = upsert(u"task", theirs, t.addSecs(60), partner);
        edit.payload = edited.stamped(*edit.payload);
        RemoteChange gone = deletion(u"task", theirs.id, t.addSecs(60));
        QJsonObject payload { { u"deletedAt"_s, t.addSecs(60).toString(Qt::ISODateWithMs) } };
        if (c.sentByDevice)
            payload.insert(u"removed"_s, true);
        gone.payload = QJsonDocument(payload).toJson(QJsonDocument::Compact);
        apply({ c.deleteFirst ? gone : edit });
        apply({ c.deleteFirst ? edit : gone });

        EXPECT_EQ(context().find<TaskItem>(theirs.id) != nullptr, c.back);
        m_clock.advance(600);
    }
}

// Each kind a partner shares, by who made the record, whether it was shared with the user before
// the partner's change and whether that change shares it: the user's own records take the edit
// while the user shares them (a comment only from its author) unless it would stop sharing them,
// and are never removed; one of theirs is held exactly while it is shared with the user.
TEST_F(RemoteApplierTest, APartnersChangeIsWeighedByWhoMadeTheRecordAndWhatIsSharedNow)
{
    enum class Owner { User, Partner };
    struct Case {
        Owner owner;
        bool sharedBefore; // for a record of theirs: held here because it was shared
        bool sharedNow;
        std::optional<QString> nameAfter; // none when the record is not here afterwards
    };
    const std::optional<QString> edited = u"Edited"_s;
    const std::optional<QString> before = u"Before"_s;
    const Case cases[] = {
        { Owner::User, false, false, before }, { Owner::User, false, true, before },
        { Owner::User, true, false, before },  { Owner::User, true, true, edited },
        { Owner::Partner, false, false, {} },  { Owner::Partner, false, true, edited },
        { Owner::Partner, true, false, {} },   { Owner::Partner, true, true, edited },
    };
    const QString kinds[] = { u"task"_s, u"list"_s, u"habit"_s, u"comment"_s };
    // The partner's change of the record, with the name and sharing it carries.
    const auto partnersChange = [this](const QString &kind, const QUuid &id, const QString &name, bool shared,
                                       const QDateTime &at) {
        if (kind == u"task") {
            RecordDTO::Task record = taskRecord(id, name);
            record.isShared = shared;
            return upsert(kind, record, at, partner);
        }
        if (kind == u"list")
            return upsert(kind, listRecord(id, name, shared), at, partner);
        if (kind == u"habit") {
            RecordDTO::Habit record;
            record.id = id;
            record.name = name;
            record.createdAt = at;
            record.isShared = shared;
            return upsert(kind, record, at, partner);
        }
        return upsert(kind, RecordDTO::Comment { id, name, partner, at, std::nullopt, shared }, at, partner);
    };
    const auto makeOwn = [this](const QString &kind, bool shared) -> QUuid {
        if (kind == u"task") {
            TaskItem *own = task(u"Before"_s).build();
            own->setIsShared(shared);
            return own->id();
        }
        if (kind == u"list") {
            auto *own = context().insert(new TaskList(u"Before"_s));
            own->setIsShared(shared);
            return own->id();
        }
        if (kind == u"habit") {
            auto *own = context().insert(new Habit(u"Before"_s));
            own->setIsShared(shared);
            return own->id();
        }
        TaskItem *onTask = task(u"Paint the fence"_s).build();
        onTask->setIsShared(shared);
        return context().insert(new TaskComment(u"Before"_s, me, onTask))->id();
    };
    const auto nameOf = [this](const QString &kind, const QUuid &id) -> std::optional<QString> {
        if (kind == u"task") {
            const TaskItem *record = context().find<TaskItem>(id);
            return record ? std::optional(record->title()) : std::nullopt;
        }
        if (kind == u"list") {
            const TaskList *record = context().find<TaskList>(id);
            return record ? std::optional(record->name()) : std::nullopt;
        }
        if (kind == u"habit") {
            const Habit *record = context().find<Habit>(id);
            return record ? std::optional(record->name()) : std::nullopt;
        }
        const TaskComment *record = context().find<TaskComment>(id);
        return record ? std::optional(record->text()) : std::nullopt;
    };
    for (const QString &kind : kinds) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 of the %2, shared before %3, shared now %4")
                             .arg(kind, c.owner == Owner::User ? u"user"_s : u"partner"_s)
                             .arg(c.sharedBefore)
                             .arg(c.sharedNow)
                             .toStdString());
            const QDateTime t = m_clock.now();
            QUuid id = QUuid::createUuid();
            if (c.owner == Owner::User) {
                id = makeOwn(kind, c.sharedBefore);
                startFromEmptyOutbox();
            } else if (c.sharedBefore) {
                apply({ partnersChange(kind, id, u"Before"_s, true, t.addSecs(-60)) });
                ASSERT_EQ(nameOf(kind, id), u"Before"_s);
            }
            const qsizetype listsBefore = context().fetch<TaskList>().valueOr({}).size();

            apply({ partnersChange(kind, id, u"Edited"_s, c.sharedNow, t) });

            // Only its author edits a comment.
            const bool onlyTheUsers = kind == u"comment" && c.owner == Owner::User;
            EXPECT_EQ(nameOf(kind, id), onlyTheUsers ? std::optional(u"Before"_s) : c.nameAfter);
            if (kind != u"list") {
                EXPECT_EQ(context().fetch<TaskList>().valueOr({}).size(), listsBefore);
            }
            EXPECT_TRUE(conflicts().isEmpty());
        }
    }
}

// Only a current partner's edit changes the user's record, and never how it is shared: a stranger's
// or a former partner's changes nothing, a partner's shares nothing the user keeps to themselves and
// unshares nothing they share.
TEST_F(RemoteApplierTest, OnlyACurrentPartnersEditOfWhatTheUserSharesCounts)
{
    const QUuid stranger = QUuid::createUuid();
    const QUuid formerPartner = QUuid::createUuid();
    struct Case {
        const char *name;
        QUuid author;
        bool taskShared;
        bool renamed;
    };
    const Case cases[] = {
        { "a stranger", stranger, true, false },
        { "a former partner", formerPartner, true, false },
        { "a partner, of a task kept private", partner, false, false },
        { "a partner, of a shared task", partner, true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *mine = task(u"H1 fix tap"_s).build();
        mine->setIsShared(c.taskShared);
        startFromEmptyOutbox();
        RecordDTO::Task renamed = taskRecord(mine->id(), u"H1 (renamed)"_s);
        renamed.isShared = true;
        ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
        ASSERT_TRUE(RemoteApplier(context(), me, outbox, m_settings, { partner })
                        .applyBatch({ upsert(u"task", renamed, m_clock.now().addSecs(60), c.author) })
                        .isOk());
        EXPECT_EQ(mine->title(), c.renamed ? u"H1 (renamed)"_s : u"H1 fix tap"_s);
        EXPECT_EQ(mine->isShared(), c.taskShared);
    }

    // Sharing the user's private list changes nothing of it, nor does renaming a shared one: only
    // the user names their lists.
    auto *secret = context().insert(new TaskList(u"Alice private"_s));
    auto *household = context().insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    startFromEmptyOutbox();
    const QDateTime later = m_clock.now().addSecs(120);
    apply({ upsert(u"list", listRecord(secret->id(), u"Ours"_s, true), later, partner),
            upsert(u"list", listRecord(household->id(), u"Home"_s, true), later, partner) });
    EXPECT_EQ(secret->name(), u"Alice private"_s);
    EXPECT_FALSE(secret->isShared());
    // Her shared list takes his rename.
    EXPECT_EQ(household->name(), u"Home"_s);
    EXPECT_TRUE(household->isShared());
}

// A partner's edit of the user's task counts only where the server held it shared with them when
// it stored the edit: judged by what this copy holds, but not by an edit of its sharing that the
// server may not have had yet (one still unsent, or sent since a pull last reached the server's
// end), so that all the user's devices, whenever each pulls, answer as the server did. An edit of
// anything else that waits, or the edit that made the record, says nothing of whom the server
// shared it with.
TEST_F(RemoteApplierTest, APartnersEditCountsWhereTheServerHeldTheTaskShared)
{
    enum class Edit { None, Unsent, Sent };
    struct Case {
        const char *name;
        bool listShared;
        // The user's last edit: none, waiting unsent, or sent.
        Edit edit;
        // The list member or task member it set.
        QString member;
        // Whether that edit went since a pull last reached the server's end; unknown before the first.
        std::optional<bool> sentSinceCaughtUp;
        bool renamed;
    };
    const Case cases[] = {
        { "never shared", false, Edit::None, {}, false, false },
        { "unshared before the edit", false, Edit::Sent, u"isShared"_s, false, false },
        { "shared", true, Edit::None, {}, false, true },
        { "unshared, the unshare unsent", false, Edit::Unsent, u"isShared"_s, false, true },
        { "unshared, the unshare sent since the last whole pull", false, Edit::Sent, u"isShared"_s, true, true },
        { "unshared, before any whole pull", false, Edit::Sent, u"isShared"_s, std::nullopt, true },
        { "never shared, the task's notes edited and unsent", false, Edit::Unsent, u"notes"_s, false, false },
        { "never shared, the task's priority sent since the last whole pull", false, Edit::Sent, u"priority"_s, true,
          false },
        { "never shared, the first pull since the task was made and sent", false, Edit::Sent, {}, std::nullopt, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *list = context().insert(new TaskList(u"Household"_s));
        list->setIsShared(c.listShared);
        TaskItem *mine = task(u"Fix the tap"_s).in(list).build();
        startFromEmptyOutbox();
        const QDateTime editedAt = m_clock.now();
        if (c.edit != Edit::None) {
            // A list's sharing, or else an edit of the task (or the one that made it).
            const bool ofList = c.member == u"isShared";
            ChangeLogEntry *row =
                outboxRow(ofList ? u"list"_s : u"task"_s, ofList ? list->id() : mine->id(), editedAt, false);
            if (!c.member.isEmpty())
                row->setFieldTimes(SyncFieldClock::fieldsAt({ c.member }, editedAt).toStored());
            if (c.edit == Edit::Sent) {
                row->setSynced(true);
                row->setSentAt(editedAt);
            }
        }
        RecordDTO::Task renamed = taskRecord(mine->id(), u"Fix the tap (washer)"_s);
        renamed.isShared = false;
        renamed.listID = list->id();
        const std::optional<QDateTime> caughtUpAt =
            c.sentSinceCaughtUp ? std::optional(editedAt.addSecs(*c.sentSinceCaughtUp ? -1 : 1)) : std::nullopt;
        ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
        ASSERT_TRUE(RemoteApplier(context(), me, outbox, m_settings, { partner }, caughtUpAt)
                        .applyBatch({ upsert(u"task", renamed, m_clock.now().addSecs(60), partner) })
                        .isOk());
        EXPECT_EQ(mine->title(), c.renamed ? u"Fix the tap (washer)"_s : u"Fix the tap"_s);
    }

    // An unshare made on another of the user's devices, which the server stored before the edit,
    // keeps it out; a share after it lets nothing in that came before.
    auto *list = context().insert(new TaskList(u"Garden"_s));
    list->setIsShared(true);
    TaskItem *mine = task(u"Mow"_s).in(list).build();
    startFromEmptyOutbox();
    const QDateTime t = m_clock.now().addSecs(60);
    const auto listAs = [&](bool shared, const QDateTime &at) {
        return upsert(u"list", listRecord(list->id(), u"Garden"_s, shared), at, me);
    };
    RecordDTO::Task renamed = taskRecord(mine->id(), u"Mow the lawn"_s);
    renamed.listID = list->id();
    apply({ listAs(false, t), upsert(u"task", renamed, t.addSecs(1), partner), listAs(true, t.addSecs(2)) });
    EXPECT_EQ(mine->title(), u"Mow"_s);
    EXPECT_TRUE(list->isShared());
}

// The user deleted a shared list here and sent the delete; a task filed into it on another of
// their devices arrives after it and waits for the list, in none meanwhile. A partner's edit of
// the task that the server stored before the delete reached it counts, as on the devices that
// held the task in the list then; so does one stored after her newer edit brought the list back
// shared, which an earlier change of the same batch brings here, before the task joins it.
TEST_F(RemoteApplierTest, APartnersEditOfATaskWaitingForAListDeletedHereCountsWhereTheServerHeldItShared)
{
    const struct {
        const char *name;
        bool deleteSentSinceCaughtUp;
        // Whether the batch brings the list back before the edit, and shared.
        std::optional<bool> backShared;
        bool renamed;
    } cases[] = {
        { "the delete sent since the last whole pull", true, std::nullopt, true },
        { "the delete sent before it", false, std::nullopt, false },
        { "the list back, shared, earlier in the batch", false, true, true },
        { "the list back, not shared, earlier in the batch", false, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *list = context().insert(new TaskList(u"Household"_s));
        list->setIsShared(true);
        const QUuid listID = list->id();
        startFromEmptyOutbox();
        context().remove(list);
        context().publishChanges();
        settle();
        const QDateTime deletedAt = m_clock.now();
        for (ChangeLogEntry *row : outbox.rowsOf(u"list"_s, listID)) {
            row->setSynced(true);
            row->setSentAt(deletedAt);
        }
        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Fix the tap"_s);
        filed.isShared = false;
        filed.listID = listID;
        const QDateTime filedAt = m_clock.now().addSecs(-30);
        RemoteChange filing = upsert(u"task", filed, filedAt, me);
        filing.payload = SyncFieldClock::wholeAt(filedAt).stamped(*filing.payload);
        apply({ filing });
        const TaskItem *mine = context().find<TaskItem>(filed.id);
        ASSERT_TRUE(mine);
        ASSERT_EQ(mine->list(), nullptr);

        RecordDTO::Task renamed = filed;
        renamed.title = u"Fix the tap (washer)"_s;
        const QDateTime renamedAt = m_clock.now().addSecs(-10);
        SyncFieldClock clock = SyncFieldClock::wholeAt(filedAt);
        clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, renamedAt));
        RemoteChange rename = upsert(u"task", renamed, renamedAt, partner);
        rename.payload = clock.stamped(*rename.payload);
        QList<RemoteChange> batch { rename };
        if (c.backShared) {
            // Made after the delete on another of her devices, stored before the partner's edit.
            const QDateTime backAt = deletedAt.addSecs(1);
            RemoteChange back = upsert(u"list", listRecord(listID, u"Household"_s, *c.backShared), backAt, me);
            back.payload = SyncFieldClock::wholeAt(backAt).stamped(*back.payload);
            back.updatedAt = renamedAt.addSecs(-1);
            batch.prepend(back);
        }
        const QDateTime caughtUpAt = deletedAt.addSecs(c.deleteSentSinceCaughtUp ? -1 : 1);
        ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
        ASSERT_TRUE(RemoteApplier(context(), me, outbox, m_settings, { partner }, caughtUpAt).applyBatch(batch).isOk());
        EXPECT_EQ(mine->title(), c.renamed ? u"Fix the tap (washer)"_s : u"Fix the tap"_s);
    }
}

// A partner's feed entry reaches the user's feed only about what the user follows: a task they
// hold shared, or one that went from here; not one the user never held, as a task the owner made
// in a list the user left.
TEST_F(RemoteApplierTest, APartnersEntryIsKeptOnlyAboutWhatTheUserFollows)
{
    TaskItem *shared = task(u"Fix the tap"_s).shared().build();
    TaskItem *kept = task(u"Gift for Ben"_s).build();
    startFromEmptyOutbox();
    const QDateTime t = m_clock.now();
    const auto entry = [&](const QUuid &subject, const QString &title) {
        return upsert(u"activity"_s,
                      RecordDTO::Activity {
                          QUuid::createUuid(), u"task"_s, subject, title, u"completed"_s, {}, partner, t, true },
                      t, partner);
    };
    apply({ entry(shared->id(), u"Fix the tap"_s), entry(kept->id(), u"Gift for Ben"_s),
            entry(QUuid::createUuid(), u"K13 after Ben left"_s) });

    QStringList titles;
    for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
        titles.append(event->entityTitle());
    EXPECT_EQ(titles, QStringList { u"Fix the tap"_s });
}

// A partner takes the user's task into a list of their own that the user does not share: it stays
// in the user's list with the partner's other edits, the name of their list never arrives, and
// the activity feed says so once. A delete on their side leaves it here too.
TEST_F(RemoteApplierTest, APartnerCannotTakeTheUsersTaskOutOfTheirSight)
{
    auto *household = context().insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    TaskItem *sink = task(u"Fix sink"_s).in(household).build();
    startFromEmptyOutbox();
    const auto kept = [this](const QUuid &id) {
        FetchDescriptor<ActivityEvent> notes;
        notes.predicate = [&id](const ActivityEvent &event) { return event.entityID() == id; };
        QStringList details;
        for (const ActivityEvent *event : context().fetch(notes).valueOr({})) {
            EXPECT_EQ(event->action(), u"kept"_s);
            EXPECT_EQ(event->authorID(), partner);
            EXPECT_FALSE(event->isShared());
            details.append(event->detail());
        }
        return details;
    };

    RecordDTO::Task moved = taskRecord(sink->id(), u"H2 fix sink"_s);
    moved.isShared = false;
    moved.listID = QUuid::createUuid();
    moved.listName = u"Ben's surprises"_s;
    apply({ upsert(u"task", moved, m_clock.now(), partner) });
    moved.priority = 3;
    apply({ upsert(u"task", moved, m_clock.now().addSecs(5), partner) });

    ASSERT_EQ(context().find<TaskItem>(sink->id()), sink);
    EXPECT_EQ(sink->title(), u"H2 fix sink"_s);
    EXPECT_EQ(sink->priority(), 3);
    EXPECT_EQ(sink->list(), household);
    EXPECT_EQ(context().fetch<TaskList>().valueOr({}), QList<TaskList *> { household });
    EXPECT_EQ(kept(sink->id()), QStringList { u"stays in “Household”; they moved it to a list you don’t share"_s });

    // Into a list the user has, it moves.
    auto *garden = context().insert(new TaskList(u"Garden"_s));
    garden->setIsShared(true);
    moved.listID = garden->id();
    apply({ upsert(u"task", moved, m_clock.now().addSecs(10), partner) });
    EXPECT_EQ(sink->list(), garden);

    apply({ deletion(u"task", sink->id(), m_clock.now().addSecs(20)),
            deletion(u"list", garden->id(), m_clock.now().addSecs(20)) });
    EXPECT_EQ(context().find<TaskItem>(sink->id()), sink);
    EXPECT_EQ(context().find<TaskList>(garden->id()), garden);
    EXPECT_EQ(sink->list(), garden);
    // They left the list with it: the list's entry says so for its tasks.
    EXPECT_EQ(kept(sink->id()), QStringList { u"stays in “Household”; they moved it to a list you don’t share"_s });
    EXPECT_EQ(kept(garden->id()), QStringList { u"left this list; it stays here with its tasks"_s });
    EXPECT_TRUE(conflicts().isEmpty());
}

// One task a partner shares out of a private list brings a stand-by of that list; the list's
// other tasks stay out until the list's own change says it is shared.
TEST_F(RemoteApplierTest, AStandByListLetsNoOtherTaskOfItsListIn)
{
    const QUuid listID = QUuid::createUuid();
    const auto inList = [&](const QString &title, bool shared) {
        RecordDTO::Task record = taskRecord(QUuid::createUuid(), title);
        record.isShared = shared;
        record.listID = listID;
        record.listName = u"Errands"_s;
        return record;
    };
    const RecordDTO::Task stamps = inList(u"Buy stamps"_s, true);
    const RecordDTO::Task parcel = inList(u"Return parcel"_s, false);
    apply({ upsert(u"task", stamps, m_clock.now(), partner) });
    apply({ upsert(u"task", parcel, m_clock.now().addSecs(1), partner) });
    ASSERT_TRUE(context().find<TaskItem>(stamps.id));
    ASSERT_TRUE(context().find<TaskList>(listID));
    EXPECT_EQ(context().find<TaskItem>(parcel.id), nullptr);

    const RecordDTO::List errands = listRecord(listID, u"Errands"_s, true);
    apply({ upsert(u"list", errands, m_clock.now().addSecs(2), partner) });
    apply({ upsert(u"task", parcel, m_clock.now().addSecs(3), partner) });
    EXPECT_TRUE(context().find<TaskItem>(parcel.id));
}

// Tags, folders, saved filters and templates are never shared themselves: one of theirs comes only
// with a shared record that uses it, and goes when none does; the user's own take a partner's edit,
// and the user's list stays in the user's folder.
TEST_F(RemoteApplierTest, ATagOrFolderOfTheirsComesOnlyWithASharedRecordThatUsesIt)
{
    auto *ownTag = context().insert(new Tag(u"outside"_s));
    auto *ownGroup = context().insert(new ListGroup(u"Life"_s, 0));
    auto *ownList = context().insert(new TaskList(u"Family"_s));
    ownList->setIsShared(true);
    ownList->setGroup(ownGroup);
    auto *ownFilter = context().insert(new SavedFilter(u"Soon"_s));
    auto *ownTemplate = context().insert(new TaskTemplate(u"Weekly"_s));
    startFromEmptyOutbox();
    const QDateTime t = m_clock.now();
    const auto tag = [&](const QUuid &id, const QString &name, qint64 secs) {
        return upsert(u"tag", RecordDTO::Tag { id, name, u"35C759"_s }, t.addSecs(secs), partner);
    };
    const auto group = [&](const QUuid &id, const QString &name, qint64 secs) {
        return upsert(u"group", RecordDTO::Group { id, name, 0, true }, t.addSecs(secs), partner);
    };
    const auto list = [&](const QUuid &id, const QString &name, std::optional<QUuid> groupID) {
        RecordDTO::List record = listRecord(id, name, true);
        record.groupID = groupID;
        record.groupName = u"Outdoors"_s;
        return upsert(u"list", record, t, partner);
    };
    const auto named = [](auto *record) { return record ? std::optional(record->name()) : std::nullopt; };
    const QUuid lonely = QUuid::createUuid();
    const QUuid garden = QUuid::createUuid();
    const QUuid secretFolder = QUuid::createUuid();
    const QUuid outdoors = QUuid::createUuid();
    RecordDTO::Task mow = taskRecord(QUuid::createUuid(), u"Mow"_s);
    mow.tagIDs = { garden };
    const RecordDTO::Filter theirFilter { QUuid::createUuid(), u"Theirs"_s, u"star"_s, u"AF52DE"_s, 0, {} };
    const RecordDTO::Template theirTemplate { QUuid::createUuid(), u"Theirs"_s, u"doc"_s, 0, {} };

    apply({ tag(lonely, u"secret"_s, 0), upsert(u"task", mow, t, partner), tag(garden, u"garden"_s, 1),
            group(secretFolder, u"Private"_s, 1), list(QUuid::createUuid(), u"Yard"_s, outdoors),
            group(outdoors, u"Outdoor life"_s, 2), tag(ownTag->id(), u"outdoors"_s, 3),
            group(ownGroup->id(), u"Home life"_s, 3), list(ownList->id(), u"Family"_s, outdoors),
            upsert(u"filter", RecordDTO::Filter { ownFilter->id(), u"This week"_s, u"star"_s, u"AF52DE"_s, 0, {} }, t,
                   partner),
            upsert(u"template", RecordDTO::Template { ownTemplate->id(), u"Monday"_s, u"doc"_s, 0, {} }, t, partner),
            upsert(u"filter", theirFilter, t, partner), upsert(u"template", theirTemplate, t, partner) });

    EXPECT_EQ(named(context().find<Tag>(lonely)), std::nullopt);
    EXPECT_EQ(named(context().find<Tag>(garden)), u"garden"_s);
    EXPECT_EQ(named(context().find<ListGroup>(secretFolder)), std::nullopt);
    EXPECT_EQ(named(context().find<ListGroup>(outdoors)), u"Outdoor life"_s);
    // The user's own tag, folder, filter and template are shared with nobody: a partner edits none.
    EXPECT_EQ(ownTag->name(), u"outside"_s);
    EXPECT_EQ(ownGroup->name(), u"Life"_s);
    EXPECT_EQ(ownList->group(), ownGroup);
    EXPECT_EQ(ownFilter->name(), u"Soon"_s);
    EXPECT_EQ(ownTemplate->name(), u"Weekly"_s);
    EXPECT_EQ(context().find<SavedFilter>(theirFilter.id), nullptr);
    EXPECT_EQ(context().find<TaskTemplate>(theirTemplate.id), nullptr);

    // Their task turns private; its tag goes with the tag's next change.
    mow.isShared = false;
    apply({ upsert(u"task", mow, t.addSecs(10), partner), tag(garden, u"garden jobs"_s, 11) });
    EXPECT_EQ(context().find<TaskItem>(mow.id), nullptr);
    EXPECT_EQ(context().find<Tag>(garden), nullptr);
}

TEST_F(RemoteApplierTest, APartnersOwnAccountRecordIsNoConflictWithTheCopyMadeFromTheirPair)
{
    struct Case {
        const char *name;
        qint64 remoteOffsetSecs; // the partner's record's edit time relative to the copy made here
        bool copySent;
    };
    const Case cases[] = {
        { "their record is older than the sent copy", -3600, true },
        { "their record is older than the unsent copy", -3600, false },
        { "their record is newer than the unsent copy", 60, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid ben = QUuid::createUuid();
        currentPartners.insert(ben);
        PartnerAccounts::upsertConnectionAccount({ ben, u"ben@example.org"_s, u"ben"_s }, context());
        settle();
        if (c.copySent) {
            for (ChangeLogEntry *row : outbox.rowsOf(u"account"_s, ben))
                row->setSynced(true);
        }
        const qsizetype conflictsBefore = conflicts().size();

        const RecordDTO::Account record { ben, u"ben@example.org"_s, u"Ben Ortiz"_s, u"E54B7A"_s, true };
        apply({ upsert(u"account", record, m_clock.now().addSecs(c.remoteOffsetSecs), ben) });

        EXPECT_EQ(conflicts().size(), conflictsBefore);
        EXPECT_EQ(context().find<UserAccount>(ben)->displayName(), u"Ben Ortiz"_s);
        EXPECT_FALSE(context().find<UserAccount>(ben)->isMe());
    }
}

TEST_F(RemoteApplierTest, ACommentCarriedByAPartnersChangeIsMarkedAsThePartners)
{
    const QDateTime t = m_clock.now();
    const RecordDTO::Comment mine { QUuid::createUuid(), u"From my laptop"_s, me, t, std::nullopt, false };
    const RecordDTO::Comment forged { QUuid::createUuid(), u"Signed as me"_s, me, t, std::nullopt, true };
    apply({ upsert(u"comment", mine, t, me), upsert(u"comment", forged, t, partner) });
    ASSERT_TRUE(context().find<TaskComment>(forged.id));
    EXPECT_FALSE(context().find<TaskComment>(mine.id)->receivedFromPartner());
    EXPECT_TRUE(context().find<TaskComment>(forged.id)->receivedFromPartner());

    // A later change from one of the user's own devices does not make it theirs again.
    apply({ upsert(u"comment", forged, t.addSecs(60), me) });
    EXPECT_TRUE(context().find<TaskComment>(forged.id)->receivedFromPartner());
}

TEST_F(RemoteApplierTest, AShadowBecomesABusyBlockOnlyForSomeoneElsesTask)
{
    const auto shadowOf = [this](const QUuid &source, std::optional<QDateTime> due) {
        RecordDTO::Task shadow = taskRecord(QUuid::createUuid(), u"Busy"_s);
        shadow.availabilityOnly = true;
        shadow.availabilitySourceID = source;
        shadow.dueDate = due;
        shadow.durationMinutes = 30;
        return shadow;
    };
    const RecordDTO::Task partners = shadowOf(QUuid::createUuid(), day(1, 9));
    const RecordDTO::Task mineElsewhere = shadowOf(QUuid::createUuid(), day(1, 11));
    TaskItem *local = task(u"Dentist"_s).build();
    const RecordDTO::Task mineHere = shadowOf(local->id(), day(1, 14));

    apply({ upsert(u"task", partners, m_clock.now(), partner), upsert(u"task", mineElsewhere, m_clock.now(), me),
            upsert(u"task", mineHere, m_clock.now(), partner) });

    SharedBusyBlock *block = context().find<SharedBusyBlock>(partners.id);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->start(), day(1, 9));
    EXPECT_EQ(block->ownerAccountID(), partner);
    EXPECT_EQ(context().find<SharedBusyBlock>(mineElsewhere.id), nullptr);
    EXPECT_EQ(context().find<SharedBusyBlock>(mineHere.id), nullptr);
    EXPECT_EQ(context().find<TaskItem>(partners.id), nullptr);

    RecordDTO::Task withdrawn = partners;
    withdrawn.dueDate.reset();
    apply({ upsert(u"task", withdrawn, m_clock.now(), partner) });
    EXPECT_EQ(context().find<SharedBusyBlock>(partners.id), nullptr);
}

TEST_F(RemoteApplierTest, AFailedSaveIsReportedSoTheCursorStays)
{
    context().failNextSave(u"disk full"_s);
    const StoreStatus saved =
        RemoteApplier(context(), me, outbox, m_settings, { partner })
            .applyBatch({ upsert(u"task", taskRecord(QUuid::createUuid(), u"T"_s), m_clock.now()) });
    EXPECT_FALSE(saved.isOk());
}

// A partner who trashes, stops sharing or deletes the user's record hides it from no one but
// themselves: here it stays as it was, and the feed says so once however often it comes.
TEST_F(RemoteApplierTest, APartnersTrashUnshareOrDeleteOfTheUsersRecordLeavesItAsItWas)
{
    struct Records {
        TaskList *household;
        TaskItem *sink;
        Habit *run;
    };
    enum class Act { TrashTask, UnshareTask, DeleteTask, UnshareList, DeleteList, UnshareHabit };
    const struct {
        const char *name;
        Act act;
    } cases[] = {
        { "trashes the task", Act::TrashTask },  { "stops sharing the task", Act::UnshareTask },
        { "deletes the task", Act::DeleteTask }, { "stops sharing the list", Act::UnshareList },
        { "deletes the list", Act::DeleteList }, { "stops sharing the habit", Act::UnshareHabit },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *household = context().insert(new TaskList(u"Household"_s));
        household->setIsShared(true);
        TaskItem *sink = task(u"Fix sink"_s).in(household).build();
        sink->setIsShared(true);
        auto *run = context().insert(new Habit(u"Run"_s));
        run->setIsShared(true);
        startFromEmptyOutbox();
        const QDateTime t = m_clock.now().addSecs(10);
        RecordDTO::Task theirs = taskRecord(sink->id(), u"Fix sink (theirs)"_s);
        theirs.listID = household->id();
        const RecordDTO::List list = listRecord(household->id(), u"Theirs now"_s, false);
        RecordDTO::Habit habit;
        habit.id = run->id();
        habit.name = u"Run (theirs)"_s;
        habit.createdAt = t;
        RemoteChange change;
        switch (c.act) {
        case Act::TrashTask:
            theirs.isInTrash = true;
            theirs.deletedAt = t;
            change = upsert(u"task", theirs, t, partner);
            break;
        case Act::UnshareTask:
            theirs.isShared = false;
            change = upsert(u"task", theirs, t, partner);
            break;
        case Act::DeleteTask:
            change = deletion(u"task", sink->id(), t);
            break;
        case Act::UnshareList:
            change = upsert(u"list", list, t, partner);
            break;
        case Act::DeleteList:
            change = deletion(u"list", household->id(), t);
            break;
        case Act::UnshareHabit:
            change = upsert(u"habit", habit, t, partner);
            break;
        }
        // Sent twice, as a copy that retries does: still one entry.
        apply({ change });
        apply({ change });

        ASSERT_EQ(context().find<TaskItem>(sink->id()), sink);
        EXPECT_EQ(sink->title(), u"Fix sink"_s);
        EXPECT_FALSE(sink->isInTrash());
        EXPECT_TRUE(sink->isShared());
        EXPECT_EQ(sink->list(), household);
        ASSERT_EQ(context().find<TaskList>(household->id()), household);
        EXPECT_EQ(household->name(), u"Household"_s);
        // Their leaving it leaves nobody else in it: it is shared with nobody.
        const bool left = c.act == Act::DeleteList;
        EXPECT_EQ(household->isShared(), !left);
        ASSERT_EQ(context().find<Habit>(run->id()), run);
        EXPECT_EQ(run->name(), u"Run"_s);
        EXPECT_TRUE(run->isShared());
        FetchDescriptor<ActivityEvent> notes;
        notes.predicate = [&change](const ActivityEvent &event) { return event.entityID() == change.entityID; };
        const QList<ActivityEvent *> kept = context().fetch(notes).valueOr({});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first()->action(), u"kept"_s);
        EXPECT_EQ(kept.first()->authorID(), partner);
        EXPECT_EQ(kept.first()->detail(),
                  left ? u"left this list; it stays here with its tasks"_s
                       : u"stays here; they removed it from their devices"_s);
    }
    EXPECT_TRUE(conflicts().isEmpty());
}

// Bob leaves Alice's list: his copy deletes the list and her tasks in it, and one entry says he
// left. With nobody else in it, it is shared with nobody, as her own edit made when he left, unless
// she shared it since or another partner is still in it.
TEST_F(RemoteApplierTest, APartnerLeavingTheUsersListIsOneEntryAndLeavesItSharedWithNobodyElse)
{
    const struct {
        const char *name;
        bool anotherPartner;
        bool sharedSince;
        bool sharedAfter;
    } cases[] = {
        { "their only partner left", false, false, false },
        { "another partner is in it", true, false, true },
        { "shared again since", false, true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *household = context().insert(new TaskList(u"Household"_s));
        household->setIsShared(true);
        const QUuid sinkID = task(u"Fix sink"_s).in(household).build()->id();
        const QUuid mopID = task(u"Mop the floor"_s).in(household).build()->id();
        startFromEmptyOutbox();
        const QDateTime leftAt = m_clock.now().addSecs(10);
        if (c.sharedSince) {
            ChangeLogEntry *row = outboxRow(u"list"_s, household->id(), leftAt.addSecs(5), true);
            row->setFieldTimes(SyncFieldClock::fieldsAt({ u"isShared"_s }, leftAt.addSecs(5)).toStored());
        }
        QSet<QUuid> partners { partner };
        if (c.anotherPartner)
            partners.insert(QUuid::createUuid());
        RemoteApplier applier(context(), me, outbox, m_settings, partners);
        {
            ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
            ASSERT_TRUE(applier
                            .applyBatch({ deletion(u"task", sinkID, leftAt), deletion(u"task", mopID, leftAt),
                                          deletion(u"list", household->id(), leftAt) })
                            .isOk());
        }

        EXPECT_EQ(household->isShared(), c.sharedAfter);
        const QList<RemoteApplier::LeftList> left = applier.listsLeft();
        ASSERT_EQ(left.size(), c.sharedAfter ? 0 : 1);
        if (!left.isEmpty()) {
            EXPECT_EQ(left.first().listID, household->id());
            EXPECT_EQ(left.first().leftAt, leftAt);
        }
        ASSERT_TRUE(context().find<TaskItem>(sinkID) && context().find<TaskItem>(mopID));
        FetchDescriptor<ActivityEvent> notes;
        notes.predicate = [&](const ActivityEvent &event) {
            return event.entityID() == sinkID || event.entityID() == mopID || event.entityID() == household->id();
        };
        const QList<ActivityEvent *> kept = context().fetch(notes).valueOr({});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.first()->entityID(), household->id());
        EXPECT_EQ(kept.first()->entityTitle(), u"Household"_s);
        EXPECT_EQ(kept.first()->detail(), u"left this list; it stays here with its tasks"_s);
    }
}

// A partner names and colours the user's shared list; whether a task is pinned is each one's own
// view of it. A partner's pin of her task changes nothing, and the owner's change of her task
// leaves the user's pin of it as it was.
TEST_F(RemoteApplierTest, APartnerNamesTheUsersSharedListButNeverPinsForTheUser)
{
    auto *household = context().insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    TaskItem *sink = task(u"Fix sink"_s).in(household).build();
    TaskItem *theirs = task(u"Buy bread"_s).shared().build();
    theirs->setReceivedFromPartner(true);
    theirs->setIsPinned(true);
    startFromEmptyOutbox();
    const QDateTime t = m_clock.now().addSecs(10);
    RecordDTO::List renamed = listRecord(household->id(), u"Ours"_s, true);
    renamed.colorHex = u"E03131"_s;
    renamed.icon = u"star"_s;
    RecordDTO::Task pinned = taskRecord(sink->id(), u"Fix sink today"_s);
    pinned.listID = household->id();
    pinned.isShared = false;
    pinned.isPinned = true;
    RecordDTO::Task ownersEdit = taskRecord(theirs->id(), u"Buy rye bread"_s);
    ownersEdit.isPinned = false;

    apply({ upsert(u"list", renamed, t, partner), upsert(u"task", pinned, t, partner),
            upsert(u"task", ownersEdit, t, partner) });

    EXPECT_EQ(household->name(), u"Ours"_s);
    EXPECT_EQ(household->colorHex(), u"E03131"_s);
    EXPECT_TRUE(household->isShared());
    EXPECT_EQ(sink->title(), u"Fix sink today"_s);
    EXPECT_FALSE(sink->isPinned());
    EXPECT_EQ(theirs->title(), u"Buy rye bread"_s);
    EXPECT_TRUE(theirs->isPinned());
}

// A payload that lacks what its kind needs, such as one that only names an id, makes no record of
// any kind; for a record the store holds it changes only the fields it has.
TEST_F(RemoteApplierTest, APayloadThatLacksWhatItsKindNeedsMakesNoRecord)
{
    const QString kinds[] = { u"task"_s,   u"list"_s,     u"group"_s,    u"tag"_s,          u"habit"_s,  u"comment"_s,
                              u"filter"_s, u"template"_s, u"activity"_s, u"focusSession"_s, u"account"_s };
    const auto recordCount = [this] {
        return context().fetchCount(FetchDescriptor<TaskItem> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<TaskList> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<ListGroup> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<Tag> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<Habit> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<TaskComment> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<SavedFilter> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<TaskTemplate> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<ActivityEvent> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<FocusSession> {}).valueOr(0)
            + context().fetchCount(FetchDescriptor<UserAccount> {}).valueOr(0);
    };
    startFromEmptyOutbox();
    const qsizetype before = recordCount();
    const QDateTime t = m_clock.now();
    for (const QString &kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        const QUuid id = QUuid::createUuid();
        const QByteArray onlyID = QJsonDocument(QJsonObject { { u"id"_s, id.toString(QUuid::WithoutBraces) } })
                                      .toJson(QJsonDocument::Compact);
        // The user's own other device sent it, so no sharing rule keeps it out.
        apply({ RemoteChange { kind, id, u"upsert"_s, onlyID, t, t, std::nullopt, me, std::nullopt } });
        EXPECT_EQ(recordCount(), before);
    }

    TaskItem *rent = task(u"Pay rent"_s).priority(2).build();
    rent->setNotes(u"By transfer"_s);
    startFromEmptyOutbox();
    const QByteArray titleOnly = QJsonDocument(QJsonObject { { u"id"_s, rent->id().toString(QUuid::WithoutBraces) },
                                                             { u"title"_s, u"Pay rent early"_s } })
                                     .toJson(QJsonDocument::Compact);
    const QDateTime later = t.addSecs(10);
    apply({ RemoteChange { u"task"_s, rent->id(), u"upsert"_s, titleOnly, later, later, std::nullopt, me,
                           std::nullopt } });
    EXPECT_EQ(rent->title(), u"Pay rent early"_s);
    EXPECT_EQ(rent->notes(), u"By transfer"_s);
    EXPECT_EQ(rent->priority(), 2);

    // A partner's payload without "isShared" says nothing of sharing: no unsharing to keep out.
    rent->setIsShared(true);
    startFromEmptyOutbox();
    const QByteArray retitled = QJsonDocument(QJsonObject { { u"id"_s, rent->id().toString(QUuid::WithoutBraces) },
                                                            { u"title"_s, u"Pay rent today"_s } })
                                    .toJson(QJsonDocument::Compact);
    const QDateTime latest = t.addSecs(20);
    apply({ RemoteChange { u"task"_s, rent->id(), u"upsert"_s, retitled, latest, latest, std::nullopt, partner,
                           std::nullopt } });
    EXPECT_EQ(rent->title(), u"Pay rent today"_s);
    EXPECT_TRUE(rent->isShared());
    EXPECT_TRUE(context().fetch<ActivityEvent>().valueOr({}).isEmpty());
}

namespace {
// Changes that say when each of their fields was edited, met by edits made here.
class RemoteApplierMergeTest : public RemoteApplierTest {
protected:
    // The change as a device of this version sends it.
    template<typename Record>
    [[nodiscard]] RemoteChange clocked(QStringView kind, const Record &record, const SyncFieldClock &clock,
                                       std::optional<QUuid> author = std::nullopt) const
    {
        RemoteChange change = upsert(kind, record, QDateTime::fromMSecsSinceEpoch(*clock.newest(), Qt::UTC), author);
        change.payload = clock.stamped(*change.payload);
        return change;
    }
    // The record as made an hour ago and synced then, with nothing in the outbox since.
    void madeAndSynced(const QUuid &id)
    {
        startFromEmptyOutbox();
        outboxRow(u"task"_s, id, made, true);
    }
    // A partner's list made an hour ago, shared with the user and unshared a minute later: gone
    // from here, as they hold it.
    [[nodiscard]] RecordDTO::List withdrawnList()
    {
        RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, true);
        apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made), partner) });
        list.isShared = false;
        SyncFieldClock unshared = SyncFieldClock::wholeAt(made);
        unshared.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(60)));
        apply({ clocked(u"list", list, unshared, partner) });
        return list;
    }
    // Lets the change recorder queue what was edited, at the clock's time.
    void record()
    {
        context().publishChanges();
        settle();
    }
    [[nodiscard]] QStringList resolutions() const
    {
        QStringList result;
        for (const SyncConflict *conflict : conflicts())
            result.append(conflict->resolution());
        return result;
    }

    const QDateTime made = m_clock.now().addSecs(-3600);
};
} // namespace

TEST_F(RemoteApplierMergeTest, EditsOfDifferentFieldsOfOneTaskBothStay)
{
    TaskItem *task = this->task(u"Plan"_s).shared().build();
    const QUuid id = task->id();
    madeAndSynced(id);
    task->setTitle(u"Plan the trip"_s);
    record();
    m_clock.advance(30);

    // The partner wrote notes later, from a copy that still had the old title.
    RecordDTO::Task theirs = RecordCopy::from(*task);
    theirs.title = u"Plan"_s;
    theirs.notes = u"bring the tent"_s;
    SyncFieldClock clock = SyncFieldClock::wholeAt(made);
    clock.merge(SyncFieldClock::fieldsAt({ u"notes"_s }, m_clock.now()));
    apply({ clocked(u"task", theirs, clock, partner) });

    EXPECT_EQ(task->title(), u"Plan the trip"_s);
    EXPECT_EQ(task->notes(), u"bring the tent"_s);
    EXPECT_EQ(resolutions(), QStringList());
    // Both edits stay in the record's times, for what it sends next.
    const SyncFieldClock held = outbox.historyOf(u"task"_s, id).clock;
    EXPECT_EQ(held.timeOf(u"notes"_s), m_clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(held.timeOf(u"title"_s), m_clock.now().addSecs(-30).toMSecsSinceEpoch());
}

TEST_F(RemoteApplierMergeTest, OfTwoEditsOfOneFieldTheNewerWinsAndTheConflictIsLogged)
{
    constexpr qint64 second = 1000;
    constexpr qint64 day = 24 * 3600 * second;
    struct Case {
        const char *name;
        qint64 remoteOffsetMSecs; // the remote edit of the title against the one made here
        bool sentHere;
        // When it was sent, against the edit here; none for a row sent before that was kept.
        std::optional<qint64> sentOffsetSecs;
        QString title;
        QStringList resolutions;
        // When the server stored theirs, against the edit here; by default when it was made.
        std::optional<qint64> storedOffsetSecs = std::nullopt;
    };
    // A sent edit met theirs only where it went after theirs was made, or after the server stored
    // it: they could not have seen it. One dated a millisecond after it was made where it was held.
    const Case cases[] = {
        { "newer there, unsent here", 20 * second, false, {}, u"Theirs"_s, { u"remoteWon"_s } },
        { "newer there, sent here before it was made", 20 * second, true, 10, u"Theirs"_s, {} },
        { "newer there, sent here after it was made", 20 * second, true, 30, u"Theirs"_s, { u"remoteWon"_s } },
        { "newer there, sent here at a time not kept", 20 * second, true, {}, u"Theirs"_s, {} },
        { "newer there by a millisecond, made where this one was held, its clock behind",
          1,
          true,
          30,
          u"Theirs"_s,
          {} },
        { "a day ahead there, stored before this one was sent", day, true, 10, u"Theirs"_s, { u"remoteWon"_s }, 5 },
        { "newer here", -20 * second, false, {}, u"Mine"_s, { u"localWon"_s } },
        { "newer here and sent", -20 * second, true, 10, u"Mine"_s, { u"localWon"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (SyncConflict *conflict : conflicts())
            context().remove(conflict);
        TaskItem *task = this->task(u"Plan"_s).shared().build();
        madeAndSynced(task->id());
        task->setTitle(u"Mine"_s);
        record();
        for (ChangeLogEntry *row : outbox.rowsOf(u"task"_s, task->id())) {
            if (c.sentHere && !row->synced()) {
                row->setSynced(true);
                if (c.sentOffsetSecs)
                    row->setSentAt(m_clock.now().addSecs(*c.sentOffsetSecs));
            }
        }
        RecordDTO::Task theirs = RecordCopy::from(*task);
        theirs.title = u"Theirs"_s;
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, m_clock.now().addMSecs(c.remoteOffsetMSecs)));
        RemoteChange change = clocked(u"task", theirs, clock, partner);
        if (c.storedOffsetSecs)
            change.updatedAt = m_clock.now().addSecs(*c.storedOffsetSecs);

        apply({ change });

        EXPECT_EQ(task->title(), c.title);
        EXPECT_EQ(resolutions(), c.resolutions);
    }
}

// What another device sends again without an edit of its own (its list was shared, a comment was
// written, it kept a newer field) carries its older values; none of them passes a newer edit.
TEST_F(RemoteApplierMergeTest, ARecordSentAgainCarriesNoOlderValueOverANewerEdit)
{
    TaskList *errands = context().insert(new TaskList(u"Errands"_s));
    TaskItem *task = this->task(u"stamps"_s).build();
    madeAndSynced(task->id());
    task->setList(errands);
    task->setPriority(3);
    record();
    const QDateTime editedHere = m_clock.now();
    m_clock.advance(600);

    RecordDTO::Task stale = RecordCopy::from(*task);
    stale.listID.reset();
    stale.listName.reset();
    stale.priority = 0;
    apply({ clocked(u"task", stale, SyncFieldClock::wholeAt(made)) });

    EXPECT_EQ(task->list(), errands);
    EXPECT_EQ(task->priority(), 3);
    EXPECT_EQ(resolutions(), QStringList());
    EXPECT_EQ(outbox.historyOf(u"task"_s, task->id()).clock.timeOf(u"priority"_s), editedHere.toMSecsSinceEpoch());
}

// A task's tags are a set that each store keeps in an order of its own: tags taken in another
// order date the record's tags all the same, so an edit of them made before loses.
TEST_F(RemoteApplierMergeTest, TagsTakenInAnotherOrderStandForTheEditThatSetThem)
{
    Tag *errands = context().insert(new Tag(u"errands"_s));
    Tag *urgent = context().insert(new Tag(u"urgent"_s));
    TaskItem *task = this->task(u"stamps"_s).build();
    task->setTags({ errands });
    madeAndSynced(task->id());
    const auto tagged = [&](const QList<Tag *> &tags, const QDateTime &at) {
        RecordDTO::Task copy = RecordCopy::from(*task);
        copy.tagIDs.clear();
        copy.tagNames = QStringList();
        for (const Tag *tag : tags) {
            copy.tagIDs.append(tag->id());
            copy.tagNames->append(tag->name());
        }
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"tagIDs"_s, u"tagNames"_s }, at));
        return clocked(u"task", copy, clock);
    };
    const QDateTime taggedAt = m_clock.now();

    apply({ tagged({ urgent, errands }, taggedAt) });
    ASSERT_EQ(task->tags().size(), 2);
    EXPECT_EQ(outbox.historyOf(u"task"_s, task->id()).clock.timeOf(u"tagIDs"_s), taggedAt.toMSecsSinceEpoch());
    apply({ tagged({ errands }, taggedAt.addSecs(-60)) });
    EXPECT_EQ(task->tags().size(), 2);
}

TEST_F(RemoteApplierMergeTest, ADeletedTaskComesBackOnlyWithAnEditNewerThanItsDelete)
{
    struct Case {
        const char *name;
        qint64 editAfterDeleteSecs;
        bool back;
    };
    const Case cases[] = {
        { "edited before the delete", -10, false },
        { "edited at the instant of the delete", 0, false },
        { "edited after the delete", 10, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *task = this->task(u"Old title"_s).build();
        const QUuid id = task->id();
        RecordDTO::Task theirs = RecordCopy::from(*task);
        startFromEmptyOutbox();
        m_clock.advance(60);
        task->setTitle(u"Renamed before the delete"_s);
        record();
        m_clock.advance(60);
        context().remove(task);
        record();

        theirs.notes = u"edited elsewhere"_s;
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"notes"_s }, m_clock.now().addSecs(c.editAfterDeleteSecs)));
        apply({ clocked(u"task", theirs, clock) });

        const TaskItem *back = context().find<TaskItem>(id);
        ASSERT_EQ(back != nullptr, c.back);
        if (!back)
            continue;
        // It comes back as the edit had it, with that edit's times, not those of what went.
        EXPECT_EQ(back->title(), u"Old title"_s);
        EXPECT_EQ(back->notes(), u"edited elsewhere"_s);
        EXPECT_EQ(outbox.historyOf(u"task"_s, id).clock, clock);
    }
}

// The user deletes a shared task here; the partner, who still had it, deletes it too. Neither makes
// it the partner's: the user's edit made on another device after both brings it back.
TEST_F(RemoteApplierMergeTest, APartnersDeleteOfWhatTheUserDeletedLeavesItTheirsToBringBack)
{
    TaskItem *task = this->task(u"Plan"_s).shared().build();
    const QUuid id = task->id();
    RecordDTO::Task theirs = RecordCopy::from(*task);
    madeAndSynced(id);
    context().remove(task);
    record();
    m_clock.advance(60);
    apply({ deletion(u"task", id, m_clock.now(), partner) });
    ASSERT_EQ(context().find<TaskItem>(id), nullptr);

    theirs.notes = u"edited on the phone"_s;
    SyncFieldClock clock = SyncFieldClock::wholeAt(made);
    clock.merge(SyncFieldClock::fieldsAt({ u"notes"_s }, m_clock.now().addSecs(60)));
    apply({ clocked(u"task", theirs, clock, me) });

    const TaskItem *back = context().find<TaskItem>(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->notes(), u"edited on the phone"_s);
}

// A partner's list that stopped being shared went from here; a task of theirs that names it brings
// it back as a stand-in, with the name that task carried, which may be older than the list's last
// rename. The stand-in stands for no edit: the list's own change, shared again and still dated by
// that rename, puts its name back, whichever name sorts first.
TEST_F(RemoteApplierMergeTest, AStandInForARecordThatWentHereGivesWayToTheRecordsOwnEdits)
{
    const QUuid listID = QUuid::createUuid();
    const QDateTime renamed = made.addSecs(60);
    const auto sharedAt = [&](const QDateTime &at) {
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"name"_s }, renamed));
        clock.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, at));
        return clock;
    };
    RecordDTO::List list = listRecord(listID, u"Errands"_s, true);
    apply({ clocked(u"list", list, sharedAt(made), partner) });
    list.isShared = false;
    apply({ clocked(u"list", list, sharedAt(renamed.addSecs(60)), partner) });
    ASSERT_EQ(context().find<TaskList>(listID), nullptr);

    RecordDTO::Task task = taskRecord(QUuid::createUuid(), u"Stamps"_s);
    task.listID = listID;
    task.listName = u"Weekend errands"_s;
    apply({ clocked(u"task", task, SyncFieldClock::wholeAt(renamed.addSecs(120)), partner) });
    ASSERT_TRUE(context().find<TaskList>(listID));
    EXPECT_FALSE(outbox.historyOf(u"list"_s, listID).clock.timeOf(u"name"_s));

    list.isShared = true;
    apply({ clocked(u"list", list, sharedAt(renamed.addSecs(180)), partner) });

    const TaskList *held = context().find<TaskList>(listID);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name(), u"Errands"_s);
    EXPECT_EQ(outbox.historyOf(u"list"_s, listID).clock.timeOf(u"name"_s), renamed.toMSecsSinceEpoch());
    EXPECT_EQ(context().find<TaskItem>(task.id)->list(), held);
}

// A subtask waits for its parent, which went; here it is put under another task, which then goes
// too. When the first parent comes back, the subtask stays waiting for the newer one, as on every
// device that never held the older link, and joins it when it comes back.
TEST_F(RemoteApplierMergeTest, AWaitingLinkGivesWayToANewerOneThatWaitsToo)
{
    TaskItem *first = this->task(u"Move"_s).build();
    TaskItem *second = this->task(u"Travel"_s).build();
    TaskItem *child = this->task(u"Pack"_s).subtaskOf(first).build();
    const QUuid firstID = first->id();
    const QUuid secondID = second->id();
    const RecordDTO::Task firstRecord = RecordCopy::from(*first);
    const RecordDTO::Task secondRecord = RecordCopy::from(*second);
    startFromEmptyOutbox();
    for (const TaskItem *made : { first, second, child })
        outboxRow(u"task"_s, made->id(), this->made, true);

    m_clock.advance(60);
    apply({ deletion(u"task", firstID, m_clock.now(), me) });
    ASSERT_EQ(child->parentTask(), nullptr);
    m_clock.advance(60);
    child->setParentTask(context().find<TaskItem>(secondID));
    record();
    for (ChangeLogEntry *row : outbox.rowsOf(u"task"_s, child->id()))
        row->setSynced(true);

    // One batch takes the second parent away and brings the first back with a newer edit.
    m_clock.advance(60);
    apply({ deletion(u"task", secondID, m_clock.now(), me),
            clocked(u"task", firstRecord, SyncFieldClock::wholeAt(m_clock.now().addMSecs(1)), me) });
    ASSERT_TRUE(context().find<TaskItem>(firstID));
    EXPECT_EQ(child->parentTask(), nullptr);

    m_clock.advance(60);
    apply({ clocked(u"task", secondRecord, SyncFieldClock::wholeAt(m_clock.now()), me) });
    ASSERT_TRUE(context().find<TaskItem>(secondID));
    EXPECT_EQ(child->parentTask(), context().find<TaskItem>(secondID));
}

// Another device put "Pack" under "Trip", which a newer link here had put under "Pack": the loop
// refuses that link and drops it as of 1 ms after it. A change later in the same pull that names
// an older parent of "Pack" loses to that drop, as it would have to the link, so "Pack" goes
// nowhere its newest edit did not put it; a newer one still wins.
TEST_F(RemoteApplierMergeTest, AnOlderParentLaterInThePullLosesToTheDropOfALoopsLink)
{
    const struct {
        const char *name;
        qint64 laterEditOffsetSecs; // the later change's edit of the parent, against the refused link
        bool underShelf;
    } cases[] = {
        { "older than the refused link", -60, false },
        { "newer than the refused link", 30, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *pack = this->task(u"Pack"_s).build();
        TaskItem *trip = this->task(u"Trip"_s).subtaskOf(pack).build();
        TaskItem *shelf = this->task(u"Shelf"_s).build();
        madeAndSynced(pack->id());
        // The link here is the loop's newest, a minute before now.
        outboxRow(u"task"_s, trip->id(), m_clock.now().addSecs(-60), true);
        const QDateTime refusedAt = m_clock.now().addSecs(-120);
        RecordDTO::Task underTrip = RecordCopy::from(*pack);
        underTrip.parentID = trip->id();
        SyncFieldClock refused = SyncFieldClock::wholeAt(made);
        refused.merge(SyncFieldClock::fieldsAt({ u"parentID"_s }, refusedAt));
        RecordDTO::Task underShelf = RecordCopy::from(*pack);
        underShelf.parentID = shelf->id();
        SyncFieldClock later = SyncFieldClock::wholeAt(made);
        later.merge(SyncFieldClock::fieldsAt({ u"parentID"_s }, refusedAt.addSecs(c.laterEditOffsetSecs)));

        // The server stored them in that order, whenever each was made.
        RemoteChange first = clocked(u"task", underTrip, refused, me);
        RemoteChange second = clocked(u"task", underShelf, later, me);
        first.updatedAt = m_clock.now().addSecs(-10);
        second.updatedAt = m_clock.now().addSecs(-5);
        apply({ first, second });

        EXPECT_EQ(trip->parentTask(), pack);
        EXPECT_EQ(pack->parentTask(), c.underShelf ? shelf : nullptr);
        // What it sends next is dated by the edit it shows.
        EXPECT_EQ(
            outbox.historyOf(u"task"_s, pack->id()).clock.timeOf(u"parentID"_s),
            (c.underShelf ? refusedAt.addSecs(c.laterEditOffsetSecs) : refusedAt.addMSecs(1)).toMSecsSinceEpoch());
    }
}

// Two devices put a task under different parents at the same millisecond, and the parent this
// copy chose went since: the link waits for it, and meets the other device's link as the value it
// names, not the nothing it shows, so both copies keep the link that outranks the other.
TEST_F(RemoteApplierMergeTest, AWaitingLinkMeetsAnEditOfTheSameInstantAsTheValueItNames)
{
    const QUuid low = QUuid::fromString(u"10000000-0000-4000-8000-000000000000"_s);
    const QUuid high = QUuid::fromString(u"F0000000-0000-4000-8000-000000000000"_s);
    const struct {
        const char *name;
        QUuid waiting;
        QUuid arriving;
    } cases[] = {
        { "the link that arrives outranks the one that waits", low, high },
        { "the link that waits outranks the one that arrives", high, low },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto parentWith = [this](const QUuid &id) {
            auto *parent = new TaskItem(u"Parent"_s);
            parent->setId(id);
            return context().insert(parent);
        };
        const QUuid goneID = parentWith(c.waiting)->id();
        TaskItem *other = parentWith(c.arriving);
        TaskItem *child = task(u"Pack"_s).build();
        startFromEmptyOutbox();
        for (const TaskItem *made : { context().find<TaskItem>(goneID), other, child })
            outboxRow(u"task"_s, made->id(), this->made, true);
        const QDateTime linkedAt = made.addSecs(60);
        SyncFieldClock linked = SyncFieldClock::wholeAt(made);
        linked.merge(SyncFieldClock::fieldsAt({ u"parentID"_s }, linkedAt));
        RecordDTO::Task record = RecordCopy::from(*child);
        record.parentID = goneID;
        apply({ clocked(u"task", record, linked, me) });
        ASSERT_EQ(child->parentTask(), context().find<TaskItem>(goneID));
        apply({ deletion(u"task", goneID, made.addSecs(120), me) });
        ASSERT_EQ(child->parentTask(), nullptr);

        record.parentID = other->id();
        apply({ clocked(u"task", record, linked, me) });

        const bool arrivingWins = c.arriving == high;
        EXPECT_EQ(child->parentTask(), arrivingWins ? other : nullptr);
        const SyncRecordHistory history = outbox.historyOf(u"task"_s, child->id());
        EXPECT_EQ(history.waitingLink(u"parentID"_s),
                  arrivingWins ? std::nullopt : std::optional<QJsonValue>(UuidText::format(goneID)));
        context().remove(other);
        context().remove(child);
    }
}

// Two devices put a task under different parents at the same millisecond, and the parent whose
// link wins the tie is not here yet: its link waits, though the link it beat here has its time,
// what this device sends names it, and the task is under it once it comes.
TEST_F(RemoteApplierMergeTest, ALinkThatWinsATieWaitsForItsParentOverTheLinkItBeat)
{
    const QUuid low = QUuid::fromString(u"10000000-0000-4000-8000-000000000000"_s);
    const QUuid high = QUuid::fromString(u"F0000000-0000-4000-8000-000000000000"_s);
    for (const bool beatenMadeHere : { false, true }) {
        SCOPED_TRACE(beatenMadeHere ? "the link it beat was made here" : "the link it beat was applied here");
        auto *held = new TaskItem(u"Held parent"_s);
        held->setId(low);
        context().insert(held);
        TaskItem *child = task(u"Pack"_s).build();
        RecordDTO::Task record = RecordCopy::from(*child);
        if (beatenMadeHere)
            child->setParentTask(held);
        startFromEmptyOutbox();
        outboxRow(u"task"_s, low, made, true);
        outboxRow(u"task"_s, child->id(), made, true);
        const QDateTime linkedAt = made.addSecs(60);
        SyncFieldClock linked = SyncFieldClock::wholeAt(made);
        linked.merge(SyncFieldClock::fieldsAt({ u"parentID"_s }, linkedAt));
        if (beatenMadeHere) {
            ChangeLogEntry *edit = outboxRow(u"task"_s, child->id(), linkedAt, true);
            edit->setIsLocalEdit(true);
            edit->setFieldTimes(SyncFieldClock::fieldsAt({ u"parentID"_s }, linkedAt).toStored());
        } else {
            record.parentID = low;
            apply({ clocked(u"task", record, linked, me) });
        }
        ASSERT_EQ(child->parentTask(), held);

        record.parentID = high;
        apply({ clocked(u"task", record, linked, me) });
        EXPECT_EQ(child->parentTask(), nullptr);
        const SyncRecordHistory history = outbox.historyOf(u"task"_s, child->id());
        EXPECT_EQ(history.waitingLink(u"parentID"_s), std::optional<QJsonValue>(UuidText::format(high)));
        const QByteArray sent = history.stamped(SyncJson::encode(RecordCopy::from(*child)).value_or(QByteArray()));
        EXPECT_EQ(SyncJson::decodeObject(sent).value_or(QJsonObject()).value(u"parentID"_s), UuidText::format(high));
        EXPECT_EQ(SyncFieldClock::ofPayload(sent).value_or(SyncFieldClock()).timeOf(u"parentID"_s),
                  linkedAt.toMSecsSinceEpoch());

        RecordDTO::Task parent = taskRecord(high, u"Parent"_s);
        apply({ clocked(u"task", parent, SyncFieldClock::wholeAt(made), me) });
        TaskItem *arrived = context().find<TaskItem>(high);
        ASSERT_NE(arrived, nullptr);
        EXPECT_EQ(child->parentTask(), arrived);
        for (TaskItem *each : { child, arrived, held })
            context().remove(each);
    }
}

// A task filed into a list and tagged with a tag another device deleted is in no list and lacks
// the tag here, whether the filing or the delete came first; when a newer edit elsewhere brings
// them back, the task is in the list and has the tag again, as on the device that brought them
// back, unless a newer edit took it out meanwhile.
TEST_F(RemoteApplierMergeTest, ATaskFiledIntoADeletedListOrTagRejoinsItWhenANewerEditBringsItBack)
{
    enum class Since { nothing, movedOut, putUnderATask };
    const struct {
        const char *name;
        bool filedBeforeTheDelete;
        Since since;
    } cases[] = {
        { "the delete arrives first", false, Since::nothing },
        { "the filing arrives first", true, Since::nothing },
        { "the filing arrives first, put under a task since", true, Since::putUnderATask },
        { "moved out of them since", false, Since::movedOut },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool movedOut = c.since == Since::movedOut;
        const TaskItem *parent = task(u"Town"_s).build();
        const QUuid listID = context().insert(new TaskList(u"Errands"_s))->id();
        const QUuid tagID = context().insert(new Tag(u"town"_s))->id();
        RecordDTO::List list = listRecord(listID, u"Errands"_s, false);
        RecordDTO::Tag tag;
        tag.id = tagID;
        tag.name = u"town"_s;
        tag.colorHex = u"35C759"_s;
        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Stamps"_s);
        filed.isShared = false;
        filed.listID = listID;
        filed.listName = u"Errands"_s;
        filed.tagIDs = { tagID };
        filed.tagNames = QStringList { u"town"_s };
        startFromEmptyOutbox();
        outboxRow(u"list"_s, listID, made, true);
        outboxRow(u"tag"_s, tagID, made, true);
        const QList<RemoteChange> filing { clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(120)), me) };
        const QList<RemoteChange> deletes { deletion(u"list", listID, made.addSecs(60), me),
                                            deletion(u"tag", tagID, made.addSecs(60), me) };
        apply(c.filedBeforeTheDelete ? filing : deletes);
        apply(c.filedBeforeTheDelete ? deletes : filing);
        const TaskItem *task = context().find<TaskItem>(filed.id);
        ASSERT_TRUE(task);
        ASSERT_EQ(task->list(), nullptr);
        ASSERT_TRUE(task->tags().isEmpty());
        if (movedOut) {
            SyncFieldClock moved = SyncFieldClock::wholeAt(made.addSecs(120));
            moved.merge(SyncFieldClock::fieldsAt({ u"listID"_s, u"tagIDs"_s }, made.addSecs(150)));
            RecordDTO::Task unfiled = filed;
            unfiled.listID.reset();
            unfiled.listName.reset();
            unfiled.tagIDs.clear();
            unfiled.tagNames = QStringList();
            apply({ clocked(u"task", unfiled, moved, me) });
        } else if (c.since == Since::putUnderATask) {
            SyncFieldClock moved = SyncFieldClock::wholeAt(made.addSecs(120));
            moved.merge(SyncFieldClock::fieldsAt({ u"parentID"_s }, made.addSecs(150)));
            RecordDTO::Task subtask = filed;
            subtask.parentID = parent->id();
            apply({ clocked(u"task", subtask, moved, me) });
            ASSERT_EQ(task->parentTask(), parent);
        }

        list.name = u"Saturday errands"_s;
        tag.name = u"in town"_s;
        apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made.addSecs(180)), me),
                clocked(u"tag", tag, SyncFieldClock::wholeAt(made.addSecs(180)), me) });

        TaskList *listBack = context().find<TaskList>(listID);
        Tag *tagBack = context().find<Tag>(tagID);
        ASSERT_TRUE(listBack);
        ASSERT_TRUE(tagBack);
        EXPECT_EQ(task->list(), movedOut ? nullptr : listBack);
        EXPECT_EQ(task->tags(), movedOut ? QList<Tag *>() : QList<Tag *> { tagBack });
        // Sent on, the task carries them with the time of the edit that set them.
        const SyncFieldClock clock = outbox.historyOf(u"task"_s, filed.id).clock;
        const qint64 setAt = made.addSecs(movedOut ? 150 : 120).toMSecsSinceEpoch();
        EXPECT_EQ(clock.timeOf(u"listID"_s), setAt);
        EXPECT_EQ(clock.timeOf(u"tagIDs"_s), setAt);
    }
}

// Another of the user's devices sent an edit of a task the user deleted since, made before the
// delete: the task stays deleted here, and where the user has a partner the delete goes again, as
// it was made, for a server may have shown them that late edit; not where a newer edit later in the
// batch brings the task back.
TEST_F(RemoteApplierMergeTest, AnOlderEditOfATaskTheUserDeletedSendsTheDeleteAgainWhereAPartnerMayHaveReadIt)
{
    const struct {
        const char *name;
        bool withPartner;
        bool broughtBack;
    } cases[] = {
        { "with a partner", true, false },
        { "without one", false, false },
        { "brought back later in the batch", true, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordDTO::Task task = taskRecord(QUuid::createUuid(), u"Dentist"_s);
        startFromEmptyOutbox();
        const QDateTime deletedAt = made.addSecs(60);
        apply({ clocked(u"task", task, SyncFieldClock::wholeAt(made), me), deletion(u"task", task.id, deletedAt, me) });
        ASSERT_EQ(context().find<TaskItem>(task.id), nullptr);

        RecordDTO::Task renamed = task;
        renamed.title = u"Dentist at three"_s;
        SyncFieldClock renamedAt = SyncFieldClock::wholeAt(made);
        renamedAt.merge(SyncFieldClock::fieldsAt({ u"title"_s }, made.addSecs(30)));
        QList<RemoteChange> batch { clocked(u"task", renamed, renamedAt, me) };
        if (c.broughtBack) {
            SyncFieldClock notedAt = SyncFieldClock::wholeAt(made);
            notedAt.merge(SyncFieldClock::fieldsAt({ u"notes"_s }, made.addSecs(90)));
            task.notes = u"Bring the card"_s;
            batch.append(clocked(u"task", task, notedAt, me));
        }
        RemoteApplier applier(context(), me, outbox, m_settings, c.withPartner ? currentPartners : QSet<QUuid>());
        {
            ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
            ASSERT_TRUE(applier.applyBatch(batch).isOk());
        }

        EXPECT_EQ(context().find<TaskItem>(task.id) != nullptr, c.broughtBack);
        const bool sentAgain = c.withPartner && !c.broughtBack;
        ASSERT_EQ(applier.deletedAgain().size(), sentAgain ? 1 : 0);
        if (sentAgain) {
            EXPECT_EQ(applier.deletedAgain().constFirst().id, task.id);
            EXPECT_EQ(applier.deletedAgain().constFirst().deletedAt, deletedAt);
        }
    }
}

// The owner of a shared list and tag, the user's partner, deleted them: their task here is in no
// list and without the tag, which stands for no edit of its list or tags, so that what this
// device sends of the task never takes them from a copy that holds them by the edit that set them.
TEST_F(RemoteApplierMergeTest, APartnersTaskThatLosesTheirDeletedListAndTagHoldsThatAsNoEdit)
{
    const RecordDTO::List list = listRecord(QUuid::createUuid(), u"Household"_s, true);
    RecordDTO::Tag tag;
    tag.id = QUuid::createUuid();
    tag.name = u"home"_s;
    tag.colorHex = u"35C759"_s;
    RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Fix the tap"_s);
    theirs.listID = list.id;
    theirs.tagIDs = { tag.id };
    startFromEmptyOutbox();
    apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made), partner),
            clocked(u"tag", tag, SyncFieldClock::wholeAt(made), partner),
            clocked(u"task", theirs, SyncFieldClock::wholeAt(made), partner) });
    const TaskItem *copy = context().find<TaskItem>(theirs.id);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(copy->list());
    ASSERT_EQ(copy->tags().size(), 1);

    QList<RemoteChange> deletes { deletion(u"list", list.id, made.addSecs(60), partner),
                                  deletion(u"tag", tag.id, made.addSecs(60), partner) };
    for (RemoteChange &deleted : deletes)
        deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
    apply(deletes);

    ASSERT_EQ(context().find<TaskItem>(theirs.id), copy);
    EXPECT_EQ(copy->list(), nullptr);
    EXPECT_TRUE(copy->tags().isEmpty());
    const SyncFieldClock clock = outbox.historyOf(u"task"_s, theirs.id).clock;
    EXPECT_EQ(clock.timeOf(u"listID"_s), 0);
    EXPECT_EQ(clock.timeOf(u"tagIDs"_s), 0);
}

// A subtask waits for its parent, which went here; the parent comes back under the subtask by an
// older edit made elsewhere. The two links close a loop when the waiting one is taken: the older
// link gives way, as on a device that met them in one change.
TEST_F(RemoteApplierMergeTest, AWaitingLinkThatClosesALoopWithItsReturningParentKeepsTheNewerLink)
{
    TaskItem *parent = this->task(u"Move"_s).build();
    TaskItem *child = this->task(u"Pack"_s).build();
    const QUuid parentID = parent->id();
    RecordDTO::Task parentRecord = RecordCopy::from(*parent);
    RecordDTO::Task childRecord = RecordCopy::from(*child);
    startFromEmptyOutbox();
    for (const TaskItem *made : { parent, child })
        outboxRow(u"task"_s, made->id(), this->made, true);
    const auto linkedAt = [&](qint64 secs) {
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"parentID"_s }, made.addSecs(secs)));
        return clock;
    };

    apply({ deletion(u"task", parentID, made.addSecs(60), me) });
    childRecord.parentID = parentID;
    apply({ clocked(u"task", childRecord, linkedAt(180), me) });
    ASSERT_EQ(child->parentTask(), nullptr);
    parentRecord.parentID = child->id();
    apply({ clocked(u"task", parentRecord, linkedAt(120), me) });

    const TaskItem *back = context().find<TaskItem>(parentID);
    ASSERT_TRUE(back);
    EXPECT_EQ(child->parentTask(), back);
    EXPECT_EQ(back->parentTask(), nullptr);
}

// A link waits for the parent or list another device deleted. A newer edit names the same record
// again, so the link is newest as of that edit; an edit made between the two loses here, as it does
// on a device that held the record when the newer edit came and took it as an edit.
TEST_F(RemoteApplierMergeTest, ALinkWaitingForItsRecordTakesTheTimeOfANewerEditThatNamesItAgain)
{
    const struct {
        const char *name;
        const char *link;
        const char *kind;
    } cases[] = {
        { "a subtask's parent", "parentID", "task" },
        { "a task's list", "listID", "list" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = QString::fromLatin1(c.link);
        const bool byParent = link == u"parentID";
        TaskItem *task = this->task(u"Pack"_s).build();
        const QUuid gone =
            byParent ? this->task(u"Move"_s).build()->id() : context().insert(new TaskList(u"Errands"_s))->id();
        const QUuid other =
            byParent ? this->task(u"Tidy"_s).build()->id() : context().insert(new TaskList(u"Chores"_s))->id();
        RecordDTO::Task record = RecordCopy::from(*task);
        startFromEmptyOutbox();
        for (const QUuid &id : { task->id(), gone, other })
            outboxRow(id == task->id() || byParent ? u"task"_s : u"list"_s, id, made, true);
        const auto linkedTo = [&](const QUuid &target, qint64 secs) {
            RecordDTO::Task linked = record;
            (byParent ? linked.parentID : linked.listID) = target;
            SyncFieldClock clock = SyncFieldClock::wholeAt(made);
            clock.merge(SyncFieldClock::fieldsAt({ link }, made.addSecs(secs)));
            return clocked(u"task", linked, clock, me);
        };

        apply({ linkedTo(gone, 60) });
        apply({ deletion(QString::fromLatin1(c.kind), gone, made.addSecs(120), me) });
        apply({ linkedTo(gone, 180) });
        EXPECT_EQ(outbox.historyOf(u"task"_s, task->id()).waiting.timeOf(link), made.addSecs(180).toMSecsSinceEpoch());
        apply({ linkedTo(other, 150) });

        EXPECT_EQ(task->parentTask(), nullptr);
        EXPECT_EQ(task->list(), nullptr);
        const std::optional<QJsonValue> waiting = outbox.historyOf(u"task"_s, task->id()).waitingLink(link);
        ASSERT_TRUE(waiting);
        EXPECT_EQ(QUuid::fromString(waiting->toString()), gone);
    }
}

// A partner's comment is the comment's own record: it notifies as a comment, and the task sent
// again beside it changes nothing and says nothing.
TEST_F(RemoteApplierMergeTest, APartnersCommentNotifiesAsACommentAndLeavesItsTaskAsItIs)
{
    m_settings.setNotificationsEnabled(true);
    m_settings.setNotifyPartnerActivity(true);
    TaskItem *task = this->task(u"Fix the sink"_s).shared().build();
    madeAndSynced(task->id());
    task->setTitle(u"Fix the kitchen sink"_s);
    record();
    m_clock.advance(1);

    RecordDTO::Task resent = RecordCopy::from(*task);
    resent.title = u"Fix the sink"_s;
    RecordDTO::Comment comment;
    comment.id = QUuid::createUuid();
    comment.text = u"I'll bring the wrench"_s;
    comment.authorID = partner;
    comment.createdAt = m_clock.now();
    comment.taskID = task->id();
    comment.isShared = true;
    apply({ clocked(u"task", resent, SyncFieldClock::wholeAt(made), partner),
            clocked(u"comment", comment, SyncFieldClock::wholeAt(m_clock.now()), partner) });

    EXPECT_EQ(task->title(), u"Fix the kitchen sink"_s);
    ASSERT_EQ(task->comments().size(), 1);
    QStringList bodies;
    for (const NotificationRequest &request : m_notifications.delivered())
        bodies.append(request.body);
    EXPECT_EQ(bodies, QStringList { u"Someone commented on 'Fix the kitchen sink': I'll bring the wrench"_s });
}

// A partner's pin of the user's shared task is his own view of it: it moves only when the task was
// last edited, which is no news, so nothing is announced; his rename after it is.
TEST_F(RemoteApplierMergeTest, APartnersPinOfTheUsersTaskAnnouncesNothingAndHisRenameDoes)
{
    m_settings.setNotificationsEnabled(true);
    m_settings.setNotifyPartnerActivity(true);
    TaskItem *task = this->task(u"Fix the sink"_s).shared().build();
    madeAndSynced(task->id());
    RecordDTO::Task theirs = RecordCopy::from(*task);
    SyncFieldClock clock = SyncFieldClock::wholeAt(made);
    const auto edit = [&](const QStringList &fields) {
        m_clock.advance(60);
        theirs.modifiedAt = m_clock.now();
        for (const QString &field : fields + QStringList { u"modifiedAt"_s })
            clock.set(field, m_clock.now().toMSecsSinceEpoch());
        apply({ clocked(u"task", theirs, clock, partner) });
    };
    const auto announced = [this] {
        QStringList bodies;
        for (const NotificationRequest &request : m_notifications.delivered())
            bodies.append(request.body);
        return bodies;
    };

    theirs.isPinned = true;
    edit({ u"isPinned"_s });
    EXPECT_FALSE(task->isPinned());
    EXPECT_EQ(announced(), QStringList());

    theirs.title = u"Fix the kitchen sink"_s;
    edit({ u"title"_s });
    EXPECT_EQ(task->title(), u"Fix the kitchen sink"_s);
    EXPECT_EQ(announced(), QStringList { u"Someone updated 'Fix the kitchen sink'"_s });
}

// A partner's comment on a task the user deleted waits for the task on every device, whether it came
// before the delete or after it, and joins the task when a newer edit elsewhere brings it back.
TEST_F(RemoteApplierMergeTest, APartnersCommentOnATaskTheUserDeletedWaitsForItWhicheverCameFirst)
{
    for (const bool commentFirst : { true, false }) {
        SCOPED_TRACE(commentFirst ? "the comment comes first" : "the delete comes first");
        TaskItem *task = this->task(u"Fix the sink"_s).build();
        const QUuid taskID = task->id();
        const RecordDTO::Task record = RecordCopy::from(*task);
        madeAndSynced(taskID);
        RecordDTO::Comment comment;
        comment.id = QUuid::createUuid();
        comment.text = u"I'll bring the wrench"_s;
        comment.authorID = partner;
        comment.createdAt = made.addSecs(60);
        comment.taskID = taskID;
        // As their device sends it for a task shared through its list.
        comment.isShared = false;
        const RemoteChange commented = clocked(u"comment", comment, SyncFieldClock::wholeAt(made.addSecs(60)), partner);
        const RemoteChange deleted = deletion(u"task", taskID, made.addSecs(120), me);
        apply({ commentFirst ? commented : deleted });
        apply({ commentFirst ? deleted : commented });

        const TaskComment *held = context().find<TaskComment>(comment.id);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->task(), nullptr);
        apply({ clocked(u"task", record, SyncFieldClock::wholeAt(made.addSecs(180)), me) });
        ASSERT_TRUE(context().find<TaskItem>(taskID));
        EXPECT_EQ(held->task(), context().find<TaskItem>(taskID));
    }
}

// A partner's task filed into their list while the list is away from here (they stopped sharing it,
// or an older delete of theirs took it) comes back with the list, however it comes: the device
// that shares it again may not hold that task. Not once they deleted the task or moved it to a list
// they keep to themselves, nor from a former partner, who brings back neither, nor once the user
// removed the list from her devices, after which nothing waits for it.
TEST_F(RemoteApplierMergeTest, APartnersTaskSentWhileItsListWasAwayComesBackWithIt)
{
    enum class Since { nothing, editedTwice, taskDeleted, movedToAPrivateList, partnerLeft, listRemovedByUser };
    const struct {
        const char *name;
        Since since;
        bool comesBack;
    } cases[] = {
        { "the list comes back", Since::nothing, true },
        { "they renamed it, then edited its notes from an older copy, since", Since::editedTwice, true },
        { "they deleted the task since", Since::taskDeleted, false },
        { "they moved it to a list they keep to themselves since", Since::movedToAPrivateList, false },
        { "they are no longer a partner", Since::partnerLeft, false },
        { "the user removed the list from her devices", Since::listRemovedByUser, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        currentPartners = { partner };
        RecordDTO::List list = withdrawnList();
        ASSERT_FALSE(context().find<TaskList>(list.id));

        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Milk"_s);
        filed.isShared = false;
        filed.listID = list.id;
        filed.listName = list.name;
        apply({ clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(120)), partner) });
        ASSERT_FALSE(context().find<TaskItem>(filed.id));
        if (c.since == Since::editedTwice) {
            // Each waits with the first, in one row: the newest edit of each field, whichever came last.
            RecordDTO::Task renamed = filed;
            renamed.title = u"Oat milk"_s;
            SyncFieldClock renamedAt = SyncFieldClock::wholeAt(made.addSecs(120));
            renamedAt.merge(SyncFieldClock::fieldsAt({ u"title"_s }, made.addSecs(140)));
            RecordDTO::Task noted = filed;
            noted.notes = u"two litres"_s;
            SyncFieldClock notedAt = SyncFieldClock::wholeAt(made.addSecs(120));
            notedAt.merge(SyncFieldClock::fieldsAt({ u"notes"_s }, made.addSecs(130)));
            apply({ clocked(u"task", renamed, renamedAt, partner) });
            apply({ clocked(u"task", noted, notedAt, partner) });
        }
        if (c.since == Since::taskDeleted) {
            apply({ deletion(u"task", filed.id, made.addSecs(150), partner) });
            // It can no longer come back: nothing waits for it.
            EXPECT_TRUE(outbox.keptAsideOf(u"task"_s, filed.id).isEmpty());
        }
        if (c.since == Since::movedToAPrivateList) {
            RecordDTO::Task moved = filed;
            moved.listID = QUuid::createUuid();
            moved.listName = u"Private"_s;
            SyncFieldClock movedAt = SyncFieldClock::wholeAt(made.addSecs(120));
            movedAt.merge(SyncFieldClock::fieldsAt({ u"listID"_s, u"listName"_s }, made.addSecs(150)));
            apply({ clocked(u"task", moved, movedAt, partner) });
        }
        if (c.since == Since::partnerLeft)
            currentPartners = { QUuid::createUuid() };
        if (c.since == Since::listRemovedByUser) {
            apply({ deletion(u"list", list.id, made.addSecs(150), me) });
            EXPECT_TRUE(outbox.keptAsideOf(u"task"_s, filed.id).isEmpty());
        }
        EXPECT_LE(outbox.keptAsideOf(u"task"_s, filed.id).size(), 1);

        list.isShared = true;
        SyncFieldClock sharedAgain = SyncFieldClock::wholeAt(made);
        sharedAgain.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(180)));
        apply({ clocked(u"list", list, sharedAgain, partner) });

        const TaskItem *task = context().find<TaskItem>(filed.id);
        ASSERT_EQ(task != nullptr, c.comesBack);
        EXPECT_TRUE(!task || task->list() == context().find<TaskList>(list.id));
        if (c.since == Since::editedTwice) {
            EXPECT_EQ(task->title(), u"Oat milk"_s);
            EXPECT_EQ(task->notes(), u"two litres"_s);
        }
        // Kept aside, it stood for no edit this device holds; moved, it waits for the list it is in now.
        const bool waitsOn = c.since == Since::movedToAPrivateList;
        const bool neverTaken = c.since == Since::partnerLeft || c.since == Since::listRemovedByUser;
        EXPECT_EQ(outbox.historyOf(u"task"_s, filed.id).latest.has_value(), !neverTaken && !waitsOn);
        EXPECT_EQ(outbox.keptAsideOf(u"task"_s, filed.id).size(), waitsOn ? 1 : 0);
    }
}

// The owner's delete of a shared list, older than their share of it held here, leaves it and their
// tasks read through it, as it does on their devices; so does an older copy of the list from before
// they shared it, and an older copy of a task in it. Their later delete of the task, or their
// unshare of the list, takes the task; what their copy names as the user's own edit of their task,
// made after their delete, never keeps it.
TEST_F(RemoteApplierMergeTest, AnOwnersOlderDeleteOfTheirSharedListLeavesItAndTheTasksReadThroughIt)
{
    enum class Since { nothing, taskDeleted, sentUnshared };
    const struct {
        const char *name;
        Since since;
        bool stays;
        bool namesUsersLaterEdit = false;
    } cases[] = {
        { "nothing since", Since::nothing, true },
        { "they deleted the task since", Since::taskDeleted, false },
        { "they deleted it before the user's edit their copy names", Since::taskDeleted, false, true },
        { "they unshared the list since", Since::sentUnshared, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, true);
        SyncFieldClock sharedAt = SyncFieldClock::wholeAt(made);
        sharedAt.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(240)));
        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Milk"_s);
        filed.isShared = false;
        filed.listID = list.id;
        filed.listName = list.name;
        RemoteChange olderTask = clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(100)), partner);
        if (c.namesUsersLaterEdit) {
            const SyncFieldClock usersEdit = SyncFieldClock::fieldsAt({ u"priority"_s }, made.addSecs(250));
            SyncFieldClock clock = SyncFieldClock::wholeAt(made.addSecs(100));
            clock.merge(usersEdit);
            olderTask.payload = usersEdit.stamped(clock.stamped(*olderTask.payload), SyncFieldClock::partnerPayloadKey);
        }
        RecordDTO::Comment note { QUuid::createUuid(), u"Oat"_s, partner, made, filed.id, false };
        apply({ clocked(u"list", list, sharedAt, partner), olderTask,
                clocked(u"comment", note, SyncFieldClock::wholeAt(made.addSecs(100)), partner) });

        RecordDTO::List unshared = list;
        unshared.isShared = false;
        RecordDTO::Task renamed = filed;
        renamed.title = u"Oat milk"_s;
        apply({ deletion(u"list", list.id, made.addSecs(120)),
                clocked(u"list", unshared, SyncFieldClock::wholeAt(made.addSecs(140)), partner),
                clocked(u"task", renamed, SyncFieldClock::wholeAt(made.addSecs(140)), partner) });
        apply({ olderTask });
        note.text = u"Oat, please"_s;
        apply({ clocked(u"comment", note, SyncFieldClock::wholeAt(made.addSecs(160)), partner) });
        ASSERT_TRUE(context().find<TaskList>(list.id));
        EXPECT_TRUE(context().find<TaskList>(list.id)->isShared());
        ASSERT_TRUE(context().find<TaskItem>(filed.id));
        EXPECT_EQ(context().find<TaskItem>(filed.id)->title(), u"Oat milk"_s);

        if (c.since == Since::taskDeleted)
            apply({ deletion(u"task", filed.id, made.addSecs(200)) });
        if (c.since == Since::sentUnshared) {
            SyncFieldClock unsharedAt = SyncFieldClock::wholeAt(made);
            unsharedAt.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(260)));
            apply({ clocked(u"list", unshared, unsharedAt, partner) });
        }

        const TaskItem *task = context().find<TaskItem>(filed.id);
        ASSERT_EQ(task != nullptr, c.stays);
        if (task) {
            EXPECT_EQ(task->list(), context().find<TaskList>(list.id));
            const TaskComment *comment = context().find<TaskComment>(note.id);
            ASSERT_TRUE(comment);
            EXPECT_EQ(comment->text(), note.text);
            EXPECT_EQ(comment->task(), task);
        }
    }
}

// A partner's comment on their task that waits aside for its list, as the task was sent while the
// list was away, waits with it and comes back on it.
TEST_F(RemoteApplierMergeTest, APartnersCommentOnATaskKeptAsideComesBackWithIt)
{
    for (const bool withTheList : { false, true }) {
        SCOPED_TRACE(withTheList ? "sent with the list" : "sent before the list");
        RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, true);
        apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made), partner) });
        list.isShared = false;
        SyncFieldClock unshared = SyncFieldClock::wholeAt(made);
        unshared.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(60)));
        apply({ clocked(u"list", list, unshared, partner) });

        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Milk"_s);
        filed.isShared = false;
        filed.listID = list.id;
        filed.listName = list.name;
        apply({ clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(120)), partner) });
        ASSERT_FALSE(context().find<TaskItem>(filed.id));

        const RecordDTO::Comment note { QUuid::createUuid(), u"Oat, please"_s, partner, made, filed.id, false };
        const RemoteChange commented = clocked(u"comment", note, SyncFieldClock::wholeAt(made.addSecs(150)), partner);
        list.isShared = true;
        SyncFieldClock sharedAgain = SyncFieldClock::wholeAt(made);
        sharedAgain.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(180)));
        const RemoteChange listShared = clocked(u"list", list, sharedAgain, partner);
        if (withTheList) {
            apply({ commented, listShared });
        } else {
            apply({ commented });
            ASSERT_FALSE(context().find<TaskComment>(note.id));
            apply({ listShared });
        }

        const TaskComment *comment = context().find<TaskComment>(note.id);
        ASSERT_TRUE(comment);
        ASSERT_TRUE(comment->task());
        EXPECT_EQ(comment->task()->id(), filed.id);
    }
}

// The owner of a shared list deleted it before another of their devices shared it again, and the
// server passed the delete on after an older copy of the list. Their tasks read only through the
// list go with it; they come back when the owner's device sends the list again shared with them,
// and stay away when it sends it no longer shared.
// Their comments on those tasks go with them when they delete the list: nothing else would remove
// them once the tasks are gone. An edit made here of such a task after the delete goes with it,
// and the feed here tells it once, as where the owner deletes the task itself.
TEST_F(RemoteApplierMergeTest, APartnersListThatGoesTakesAlongTheirTasksReadOnlyThroughIt)
{
    for (const bool sharedAgain : { true, false }) {
        SCOPED_TRACE(sharedAgain ? "sent again shared" : "sent again no longer shared");
        RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, true);
        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Milk"_s);
        filed.isShared = false;
        filed.listID = list.id;
        filed.listName = list.name;
        RecordDTO::Task sharedOnItsOwn = taskRecord(QUuid::createUuid(), u"Bread"_s);
        sharedOnItsOwn.listID = list.id;
        sharedOnItsOwn.listName = list.name;
        const RemoteChange sentList = clocked(u"list", list, SyncFieldClock::wholeAt(made.addSecs(60)), partner);
        const RemoteChange sentTask = clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(90)), partner);
        const RecordDTO::Comment theirs { QUuid::createUuid(), u"Oat milk"_s, partner, made, filed.id, true };
        apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made.addSecs(20)), partner), sentTask,
                clocked(u"task", sharedOnItsOwn, SyncFieldClock::wholeAt(made.addSecs(90)), partner),
                clocked(u"comment", theirs, SyncFieldClock::wholeAt(made.addSecs(100)), partner) });
        ASSERT_TRUE(context().find<TaskItem>(filed.id));
        ASSERT_TRUE(context().find<TaskComment>(theirs.id));
        // Renamed here after her delete, which takes the rename along: the feed here says so.
        context().find<TaskItem>(filed.id)->setTitle(u"Milk, 2 l"_s);
        record();

        RemoteChange deleted = deletion(u"list", list.id, made.addSecs(30), partner);
        deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
        deleted.updatedAt = made.addSecs(120);
        apply({ deleted });
        EXPECT_FALSE(context().find<TaskItem>(filed.id));
        EXPECT_FALSE(context().find<TaskComment>(theirs.id));
        const QList<ActivityEvent *> feed = context().fetch<ActivityEvent>().valueOr({});
        EXPECT_EQ(std::count_if(feed.cbegin(), feed.cend(),
                                [&](const ActivityEvent *event) {
                                    return event->entityID() == filed.id
                                        && event->detail() == u"deleted it; your later edit of it was dropped"_s;
                                }),
                  1);
        // Shared on its own, it is still theirs to show.
        ASSERT_TRUE(context().find<TaskItem>(sharedOnItsOwn.id));

        if (sharedAgain) {
            apply({ sentList, sentTask });
        } else {
            list.isShared = false;
            SyncFieldClock unshared = SyncFieldClock::wholeAt(made.addSecs(60));
            unshared.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(150)));
            apply({ clocked(u"list", list, unshared, partner) });
        }
        const TaskItem *task = context().find<TaskItem>(filed.id);
        ASSERT_EQ(task != nullptr, sharedAgain);
        EXPECT_TRUE(!task || task->list() == context().find<TaskList>(list.id));
    }
}

// A partner's older writer sends only the id of their task, and in the same pull they stop sharing
// the list it is read through: the task goes here. That change edits nothing, so the task's
// going stands at their newest edit of it, and the task sent again as it was, once the list is
// shared again, comes back.
TEST_F(RemoteApplierMergeTest, ATaskWithdrawnByAChangeThatNamesOnlyItsIdComesBackWhenSharedAgain)
{
    RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, true);
    RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Milk"_s);
    filed.isShared = false;
    filed.listID = list.id;
    filed.listName = list.name;
    const RemoteChange sentTask = clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(90)), partner);
    apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made.addSecs(20)), partner), sentTask });
    ASSERT_TRUE(context().find<TaskItem>(filed.id));

    const QByteArray onlyID = QJsonDocument(QJsonObject { { u"id"_s, UuidText::format(filed.id) } }).toJson();
    const RemoteChange named { u"task"_s,    filed.id,     u"upsert"_s, onlyID,      made.addSecs(120),
                               std::nullopt, std::nullopt, partner,     std::nullopt };
    list.isShared = false;
    SyncFieldClock unshared = SyncFieldClock::wholeAt(made.addSecs(20));
    unshared.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(150)));
    apply({ named, clocked(u"list", list, unshared, partner) });
    ASSERT_FALSE(context().find<TaskItem>(filed.id));

    list.isShared = true;
    SyncFieldClock sharedAgain = SyncFieldClock::wholeAt(made.addSecs(20));
    sharedAgain.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, made.addSecs(200)));
    RemoteChange resent = sentTask;
    resent.updatedAt = made.addSecs(210);
    apply({ clocked(u"list", list, sharedAgain, partner), resent });

    const TaskItem *task = context().find<TaskItem>(filed.id);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->list(), context().find<TaskList>(list.id));
}

// On a partner's device, her delete of her task and her newer edit that brings it back, stored
// before this device's rename of it: the rename, which the server may lack, stands after them in
// the server's order, as her devices take it, and stays here over her older title. One the server
// held before her delete goes with it, as one does that nothing brings back; each is told once.
TEST_F(RemoteApplierMergeTest, AnEditOfAPartnersTaskThatTheServerMayLackStandsAfterTheBatchThatDeletesIt)
{
    enum class Sent { No, SinceCaughtUp, Before };
    const struct {
        const char *name;
        bool broughtBack;
        Sent sent;
        // None where the task is gone.
        std::optional<QString> title;
        bool told;
    } cases[] = {
        { "brought back, the rename sent since the last whole pull", true, Sent::SinceCaughtUp, u"Milk and eggs"_s,
          false },
        { "brought back, the rename unsent", true, Sent::No, u"Milk and eggs"_s, false },
        { "brought back, the rename sent before the last whole pull", true, Sent::Before, u"Milk (2 l)"_s, true },
        { "not brought back, the rename sent since the last whole pull", false, Sent::SinceCaughtUp, std::nullopt,
          true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Milk"_s);
        apply({ clocked(u"task", theirs, SyncFieldClock::wholeAt(made), partner) });
        TaskItem *held = context().find<TaskItem>(theirs.id);
        ASSERT_TRUE(held);
        held->setTitle(u"Milk and eggs"_s);
        record();
        const QDateTime renamedAt = m_clock.now();
        for (ChangeLogEntry *row : outbox.rowsOf(u"task"_s, theirs.id)) {
            if (c.sent != Sent::No && !row->synced()) {
                row->setSynced(true);
                row->setSentAt(renamedAt);
            }
        }
        RemoteChange deleted = deletion(u"task", theirs.id, renamedAt.addSecs(-30), partner);
        deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
        RecordDTO::Task back = theirs;
        back.title = u"Milk (2 l)"_s;
        QList<RemoteChange> batch { deleted };
        if (c.broughtBack)
            batch.append(clocked(u"task", back, SyncFieldClock::wholeAt(renamedAt.addSecs(-20)), partner));
        const QDateTime caughtUpAt = renamedAt.addSecs(c.sent == Sent::Before ? 1 : -1);
        {
            ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
            ASSERT_TRUE(
                RemoteApplier(context(), me, outbox, m_settings, { partner }, caughtUpAt).applyBatch(batch).isOk());
        }
        const TaskItem *task = context().find<TaskItem>(theirs.id);
        ASSERT_EQ(task != nullptr, c.title.has_value());
        if (task) {
            EXPECT_EQ(task->title(), *c.title);
        }
        const QList<ActivityEvent *> feed = context().fetch<ActivityEvent>().valueOr({});
        EXPECT_EQ(std::count_if(feed.cbegin(), feed.cend(),
                                [&](const ActivityEvent *event) {
                                    return event->entityID() == theirs.id
                                        && event->detail() == u"deleted it; your later edit of it was dropped"_s;
                                }),
                  c.told ? 1 : 0);
    }
}

// On a partner's device, as on her own, her delete of her task takes her edits made before it,
// also once her newer edit brought the task back: a change of such an edit that one of her devices
// sends late is dropped, while one made after the delete counts.
TEST_F(RemoteApplierMergeTest, AnOwnersDeleteTakesHerEarlierEditsOnAPartnersDeviceAfterTheTaskCameBack)
{
    const struct {
        const char *name;
        // When her late rename was made, against her delete.
        int renamedAfterDeleteSecs;
        QString title;
    } cases[] = {
        { "renamed before her delete", -5, u"Milk"_s },
        { "renamed after her delete", 5, u"Milk (2 l)"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordDTO::Task theirs = taskRecord(QUuid::createUuid(), u"Milk"_s);
        apply({ clocked(u"task", theirs, SyncFieldClock::wholeAt(made), partner) });
        const QDateTime deletedAt = made.addSecs(600);
        RemoteChange deleted = deletion(u"task", theirs.id, deletedAt, partner);
        deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
        RecordDTO::Task back = theirs;
        back.dueDate = deletedAt.addDays(3);
        SyncFieldClock backClock = SyncFieldClock::wholeAt(made);
        backClock.merge(SyncFieldClock::fieldsAt({ u"dueDate"_s }, deletedAt.addSecs(10)));
        RecordDTO::Task late = theirs;
        late.title = u"Milk (2 l)"_s;
        SyncFieldClock lateClock = SyncFieldClock::wholeAt(made);
        lateClock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, deletedAt.addSecs(c.renamedAfterDeleteSecs)));
        RemoteChange renamed = clocked(u"task", late, lateClock, partner);
        renamed.updatedAt = deletedAt.addSecs(20);
        apply({ deleted, clocked(u"task", back, backClock, partner), renamed });
        const TaskItem *task = context().find<TaskItem>(theirs.id);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->title(), c.title);
        EXPECT_TRUE(task->dueDate().has_value());
    }
}

// An owner's share of her list made before her delete of it and sent after it counts for nothing
// on a partner's device, whichever pull brings it, as her devices drop it: the list her later
// rename brought back, still to herself, stays off their devices. A share made after the delete
// brings it shared.
TEST_F(RemoteApplierMergeTest, AnOwnersShareOlderThanHerDeleteOfTheListSharesNothingWithAPartner)
{
    const struct {
        const char *name;
        bool oneBatch;
        // When she shared the list, against her delete.
        int sharedAfterDeleteSecs;
        bool held;
    } cases[] = {
        { "made before her delete, in one pull with it", true, -90, false },
        { "made before her delete, pulled one by one", false, -90, false },
        { "made after her delete", true, 20, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, false);
        const QDateTime deletedAt = made.addSecs(150);
        RemoteChange deleted = deletion(u"list", list.id, deletedAt, partner);
        deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
        deleted.updatedAt = deletedAt.addSecs(10);
        RecordDTO::List renamed = list;
        renamed.name = u"Groceries for Sunday"_s;
        SyncFieldClock renamedAt = SyncFieldClock::wholeAt(made);
        renamedAt.merge(SyncFieldClock::fieldsAt({ u"name"_s }, deletedAt.addSecs(15)));
        RemoteChange rename = clocked(u"list", renamed, renamedAt, partner);
        rename.updatedAt = deletedAt.addSecs(30);
        RecordDTO::List shared = list;
        shared.isShared = true;
        SyncFieldClock sharedAt = SyncFieldClock::wholeAt(made);
        sharedAt.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, deletedAt.addSecs(c.sharedAfterDeleteSecs)));
        RemoteChange share = clocked(u"list", shared, sharedAt, partner);
        share.updatedAt = deletedAt.addSecs(60);
        if (c.oneBatch) {
            apply({ deleted, rename, share });
        } else {
            apply({ deleted });
            apply({ rename });
            apply({ share });
        }
        const TaskList *held = context().find<TaskList>(list.id);
        ASSERT_EQ(held != nullptr, c.held);
        EXPECT_TRUE(!held || (held->isShared() && held->name() == renamed.name));
    }
}

// An owner's filing of her task into a list, made before her delete of the task and sent after it
// while the list is away from a partner's device, waits for nothing there: her later edit brought
// the task back in no list, so once the list is shared again the partner still lacks the task, as
// her devices hold it.
TEST_F(RemoteApplierMergeTest, AnOwnersChangeOlderThanHerDeleteOfTheTaskWaitsForNoList)
{
    RecordDTO::List list = withdrawnList();
    ASSERT_FALSE(context().find<TaskList>(list.id));

    RecordDTO::Task task = taskRecord(QUuid::createUuid(), u"Milk"_s);
    task.isShared = false;
    const QDateTime deletedAt = made.addSecs(150);
    RemoteChange deleted = deletion(u"task", task.id, deletedAt, partner);
    deleted.payload = QJsonDocument(QJsonObject { { SyncDelete::removedKey.toString(), true } }).toJson();
    deleted.updatedAt = deletedAt.addSecs(10);
    RecordDTO::Task filed = task;
    filed.listID = list.id;
    filed.listName = list.name;
    SyncFieldClock filedAt = SyncFieldClock::wholeAt(made.addSecs(100));
    filedAt.merge(SyncFieldClock::fieldsAt({ u"listID"_s, u"listName"_s }, made.addSecs(140)));
    RemoteChange late = clocked(u"task", filed, filedAt, partner);
    late.updatedAt = deletedAt.addSecs(20);
    RecordDTO::Task noted = task;
    noted.notes = u"two litres"_s;
    SyncFieldClock notedAt = SyncFieldClock::wholeAt(made.addSecs(100));
    notedAt.merge(SyncFieldClock::fieldsAt({ u"notes"_s }, deletedAt.addSecs(30)));
    RemoteChange back = clocked(u"task", noted, notedAt, partner);
    back.updatedAt = deletedAt.addSecs(40);
    apply({ deleted, late, back });
    EXPECT_TRUE(outbox.keptAsideOf(u"task"_s, task.id).isEmpty());

    list.isShared = true;
    SyncFieldClock sharedAgain = SyncFieldClock::wholeAt(made);
    sharedAgain.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, deletedAt.addSecs(50)));
    apply({ clocked(u"list", list, sharedAgain, partner) });
    ASSERT_TRUE(context().find<TaskList>(list.id));
    EXPECT_FALSE(context().find<TaskItem>(task.id));
}

// An edit here says which fields it set and when; sharing the list sends its tasks again without
// dating any of their fields, so the older edits elsewhere still win over what they had.
TEST_F(RemoteApplierMergeTest, AnEditDatesOnlyItsFieldsAndSharingAListDatesNone)
{
    TaskList *errands = context().insert(new TaskList(u"Errands"_s));
    TaskItem *task = this->task(u"stamps"_s).in(errands).build();
    startFromEmptyOutbox();
    task->setTitle(u"stamps and envelopes"_s);
    task->setList(nullptr);
    record();
    const qint64 editedAt = m_clock.now().toMSecsSinceEpoch();
    m_clock.advance(600);
    task->setList(errands);
    record();
    const qint64 movedAt = m_clock.now().toMSecsSinceEpoch();
    m_clock.advance(600);
    errands->setIsShared(true);
    record();

    const SyncRecordHistory history = outbox.historyOf(u"task"_s, task->id());
    EXPECT_EQ(history.clock.timeOf(u"title"_s), editedAt);
    EXPECT_EQ(history.clock.timeOf(u"listID"_s), movedAt);
    EXPECT_EQ(history.clock.timeOf(u"notes"_s), std::nullopt);
    EXPECT_EQ(history.latest, QDateTime::fromMSecsSinceEpoch(movedAt, Qt::UTC));
    EXPECT_TRUE(history.hasUnsentEdit);
}

// A member a payload lacks keeps the stored value, whoever wrote it; an explicit null clears it. A
// copy from before explicit nulls left out what it cleared and named that edit in its field times.
TEST_F(RemoteApplierMergeTest, AMemberAPayloadLacksKeepsTheStoredValueAndOnlyANullClearsIt)
{
    const QStringList optionalMembers { u"dueDate"_s, u"listID"_s, u"parentID"_s, u"completedAt"_s, u"assigneeID"_s };
    enum class Form { IDOnly, WithoutFieldTimes, Nulls, LeftOutWithTheirEdits, LeftOutWithoutTheirEdits };
    struct Case {
        const char *name;
        Form form;
        QStringList cleared;
    };
    const Case cases[] = {
        { "only the id", Form::IDOnly, {} },
        { "an older copy's payload without field times", Form::WithoutFieldTimes, {} },
        { "a current copy's nulls", Form::Nulls, optionalMembers },
        { "left out, with an edit of each named", Form::LeftOutWithTheirEdits, { u"dueDate"_s, u"listID"_s } },
        { "left out, with no edit of their own", Form::LeftOutWithoutTheirEdits, {} },
    };
    TaskList *work = context().insert(new TaskList(u"Work"_s));
    TaskItem *quarter = task(u"Quarter"_s).build();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *report = task(u"Report"_s)
                               .due(m_clock.now().addDays(2))
                               .in(work)
                               .subtaskOf(quarter)
                               .completed()
                               .assignedTo(me)
                               .build();
        ASSERT_TRUE(report->completedAt());
        madeAndSynced(report->id());
        m_clock.advance(60);
        QJsonObject payload = *SyncJson::decodeObject(*SyncJson::encode(RecordCopy::from(*report)));
        payload.insert(u"title"_s, u"Report, final"_s);
        for (const QString &member : optionalMembers) {
            if (c.form == Form::Nulls)
                payload.insert(member, QJsonValue::Null);
            else
                payload.remove(member);
        }
        if (c.form == Form::IDOnly)
            payload = QJsonObject { { u"id"_s, UuidText::format(report->id()) } };
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, m_clock.now()));
        if (c.form == Form::Nulls)
            clock.merge(SyncFieldClock::fieldsAt(optionalMembers, m_clock.now()));
        if (c.form == Form::LeftOutWithTheirEdits)
            clock.merge(SyncFieldClock::fieldsAt({ u"dueDate"_s, u"listID"_s }, m_clock.now()));
        const bool timed = c.form != Form::IDOnly && c.form != Form::WithoutFieldTimes;
        const QByteArray bytes = *SyncJson::encode(payload);
        apply({ RemoteChange { u"task"_s, report->id(), u"upsert"_s, timed ? clock.stamped(bytes) : bytes,
                               m_clock.now(), m_clock.now(), std::nullopt, me, std::nullopt } });

        EXPECT_EQ(report->title(), c.form == Form::IDOnly ? u"Report"_s : u"Report, final"_s);
        EXPECT_EQ(!report->dueDate(), c.cleared.contains(u"dueDate"));
        EXPECT_EQ(!report->list(), c.cleared.contains(u"listID"));
        EXPECT_EQ(!report->parentTask(), c.cleared.contains(u"parentID"));
        EXPECT_EQ(!report->completedAt(), c.cleared.contains(u"completedAt"));
        EXPECT_EQ(!report->assigneeID(), c.cleared.contains(u"assigneeID"));
    }
}

// A copy from before field times sends its whole record: each member it carries is an edit made
// when the record was, so a newer edit of another field here stays and its own change is taken.
TEST_F(RemoteApplierMergeTest, APayloadWithoutFieldTimesIsMergedFieldByFieldAtItsEditTime)
{
    TaskItem *task = this->task(u"Plan"_s).build();
    madeAndSynced(task->id());
    RecordDTO::Task theirs = RecordCopy::from(*task);
    m_clock.advance(60);
    task->setNotes(u"Bring the tickets"_s);
    record();

    const QDateTime theirEdit = m_clock.now().addSecs(-30);
    theirs.title = u"Plan the trip"_s;
    theirs.modifiedAt = theirEdit;
    apply({ upsert(u"task", theirs, theirEdit, me) });

    EXPECT_EQ(task->title(), u"Plan the trip"_s);
    EXPECT_EQ(task->notes(), u"Bring the tickets"_s);
    // An older one of the same kind changes nothing newer here.
    RecordDTO::Task older = RecordCopy::from(*task);
    older.title = u"Plan"_s;
    older.notes.clear();
    apply({ upsert(u"task", older, theirEdit.addSecs(-10), me) });
    EXPECT_EQ(task->title(), u"Plan the trip"_s);
    EXPECT_EQ(task->notes(), u"Bring the tickets"_s);
}

// A change that lacks a newer edit held here sends the record again only where a device may lack
// that edit for good: its sender, where the record went there and came back from an older copy, or
// a partner, who read the edit only if the record was shared with them when it was stored, and
// whose device judges a change by whom it shares the record with: where their change lacks the
// edit, or a change and the record here differ in whom they share it with, the partner may have
// read an older copy, or none. Otherwise the server holds the edit, or will once it is sent, and
// every device gets it there.
TEST_F(RemoteApplierMergeTest, AMergeSendsTheRecordAgainOnlyWhereADeviceMayLackANewerEditForGood)
{
    struct Case {
        const char *name;
        bool sentHere;
        bool wentOnce;
        bool withPartner;
        // Who shares the task on its own, with the newer edit of that: none, the change, here, or
        // both alike, as the partner's change of it has it.
        enum { nobody, theirs, ours, partners } sharedBy;
        bool sentAgain;
    };
    const Case cases[] = {
        { "edit sent, never went", true, false, false, Case::nobody, false },
        { "edit unsent, never went", false, false, false, Case::nobody, false },
        { "edit sent, went and came back", true, true, false, Case::nobody, true },
        { "edit sent, never went, a partner", true, false, true, Case::nobody, false },
        { "edit sent, a partner, the change shares it", true, false, true, Case::theirs, true },
        { "edit sent, a partner, shared here", true, false, true, Case::ours, true },
        { "edit sent, no partner, the change shares it", true, false, false, Case::theirs, false },
        { "edit sent, the partner's change lacks it", true, false, true, Case::partners, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *task = this->task(u"Plan"_s).build();
        task->setIsShared(c.sharedBy == Case::partners);
        madeAndSynced(task->id());
        if (c.wentOnce) {
            ChangeLogEntry *gone = outboxRow(u"task"_s, task->id(), made.addSecs(-60), true);
            gone->setOperation(u"delete"_s);
            gone->setIsLocalEdit(false);
        }
        m_clock.advance(60);
        task->setNotes(u"Bring the tent"_s);
        task->setIsShared(c.sharedBy == Case::ours || c.sharedBy == Case::partners);
        record();
        if (c.sentHere) {
            for (ChangeLogEntry *row : outbox.rowsOf(u"task"_s, task->id()))
                row->setSynced(true);
        }
        RecordDTO::Task theirs = RecordCopy::from(*task);
        theirs.notes.clear();
        theirs.title = u"Plan the trip"_s;
        theirs.isShared = c.sharedBy == Case::theirs || c.sharedBy == Case::partners;
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, m_clock.now().addSecs(10)));
        if (c.sharedBy == Case::theirs)
            clock.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, m_clock.now().addSecs(10)));

        RemoteApplier applier(context(), me, outbox, m_settings, c.withPartner ? currentPartners : QSet<QUuid>());
        {
            ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
            const QUuid author = c.sharedBy == Case::partners ? partner : me;
            ASSERT_TRUE(applier.applyBatch({ clocked(u"task", theirs, clock, author) }).isOk());
        }

        EXPECT_EQ(task->title(), u"Plan the trip"_s);
        EXPECT_EQ(task->notes(), u"Bring the tent"_s);
        EXPECT_EQ(applier.newerHere().size(), c.sentAgain ? 1 : 0);
    }
}

// Each device that signs in writes the user's account record; an older copy of it that holds
// what the record holds here lost nothing, and logs no conflict. One that differs does.
TEST_F(RemoteApplierTest, AnOlderCopyThatLosesNothingLogsNoConflict)
{
    auto *account = context().insert(new UserAccount(u"me@example.org"_s, u"Me"_s, u"4772FA"_s, true));
    startFromEmptyOutbox();
    const QDateTime signedIn = m_clock.now();
    outboxRow(u"account"_s, account->id(), signedIn, false);
    RecordDTO::Account copy = RecordCopy::from(*account);

    apply({ upsert(u"account", copy, signedIn.addSecs(-60), me) });
    EXPECT_TRUE(conflicts().isEmpty());

    copy.displayName = u"Me, earlier"_s;
    apply({ upsert(u"account", copy, signedIn.addSecs(-30), me) });
    EXPECT_EQ(account->displayName(), u"Me"_s);
    ASSERT_EQ(conflicts().size(), 1);
    EXPECT_EQ(conflicts().constFirst()->resolution(), u"localWon"_s);
}

// Two of the user's devices share and stop sharing her list at one instant: not sharing wins, in
// whichever order the two arrive, in one batch or two, as on the servers.
TEST_F(RemoteApplierMergeTest, AtOneInstantNotSharingAListWins)
{
    for (const bool sharingFirst : { true, false }) {
        for (const bool oneBatch : { true, false }) {
            SCOPED_TRACE(std::string(sharingFirst ? "sharing first" : "not sharing first")
                         + (oneBatch ? ", one batch" : ", two batches"));
            RecordDTO::List list {
                QUuid::createUuid(), u"Household"_s, u"4772FA"_s, u"list.bullet"_s, 0, false, false, {}, {}
            };
            apply({ clocked(u"list", list, SyncFieldClock::wholeAt(made), me) });
            QList<RemoteChange> edits;
            for (const bool shared : { sharingFirst, !sharingFirst }) {
                list.isShared = shared;
                SyncFieldClock clock = SyncFieldClock::wholeAt(made);
                clock.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, m_clock.now()));
                edits.append(clocked(u"list", list, clock, me));
            }
            if (oneBatch) {
                apply(edits);
            } else {
                apply({ edits.first() });
                apply({ edits.last() });
            }
            ASSERT_TRUE(context().find<TaskList>(list.id));
            EXPECT_FALSE(context().find<TaskList>(list.id)->isShared());
        }
    }
}

// A link set at one instant to a record on one copy and to none on another ends at the record, in
// whichever order they meet: an older partner's copy that names no list, parent or tag, dated when
// the owner made her task, takes none of them away and tells of no move; and a copy that files
// the task wins over one that never held a link.
TEST_F(RemoteApplierMergeTest, AtOneInstantALinkWinsOverNone)
{
    const struct {
        const char *name;
        QString member;
        // Whether the task here holds the link and the partner's copy names none; else the task
        // here holds none and another of the user's copies names the link.
        bool heldHere;
    } cases[] = {
        { "a partner's copy in no list", u"listID"_s, true },
        { "a partner's copy under no parent", u"parentID"_s, true },
        { "a partner's copy without tags", u"tagIDs"_s, true },
        { "her other copy in the list", u"listID"_s, false },
        { "her other copy under the parent", u"parentID"_s, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *household = context().insert(new TaskList(u"Household"_s));
        household->setIsShared(true);
        TaskItem *parent = task(u"Kitchen"_s).in(household).build();
        auto *errands = context().insert(new Tag(u"errands"_s));
        TaskItem *sink = task(u"Fix sink"_s).in(household).tagged(errands).build();
        if (c.heldHere) {
            sink->setParentTask(parent);
        } else {
            sink->setList(nullptr);
            sink->setIsShared(true);
        }
        startFromEmptyOutbox();
        for (const TaskItem *each : { parent, sink })
            outboxRow(u"task"_s, each->id(), made, true);

        RecordDTO::Task theirs = RecordCopy::from(*sink);
        if (c.member == u"tagIDs") {
            theirs.tagIDs.clear();
            theirs.tagNames = QStringList();
        } else if (c.heldHere && c.member == u"listID") {
            theirs.listID.reset();
            theirs.listName.reset();
        } else if (c.heldHere) {
            theirs.parentID.reset();
        } else if (c.member == u"listID") {
            theirs.listID = household->id();
            theirs.listName = household->name();
        } else {
            theirs.parentID = parent->id();
        }
        theirs.title = u"Fix the sink"_s;
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, m_clock.now()));
        apply({ clocked(u"task", theirs, clock, c.heldHere ? partner : me) });

        EXPECT_EQ(sink->title(), u"Fix the sink"_s);
        if (c.member == u"listID")
            EXPECT_EQ(sink->list(), household);
        else if (c.member == u"parentID")
            EXPECT_EQ(sink->parentTask(), parent);
        else
            EXPECT_EQ(sink->tags(), QList<Tag *> { errands });
        for (const ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            EXPECT_NE(event->action(), u"kept"_s) << event->detail().toStdString();
        for (ActivityEvent *event : context().fetch<ActivityEvent>().valueOr({}))
            context().remove(event);
        context().remove(sink);
        context().remove(parent);
        context().remove(household);
        context().remove(errands);
    }
}

// Two of the user's copies tag a task at the same millisecond, each store keeping its tags in an
// order of its own: the tie goes the same way whichever copy holds which, as the tags are a set.
TEST_F(RemoteApplierMergeTest, AtOneInstantTwoTaggingsMeetAsSetsWhateverOrderAStoreKeeps)
{
    const auto tagged = [this](const QString &id, const QString &name) {
        auto *tag = new Tag(name);
        tag->setId(QUuid::fromString(id));
        return context().insert(tag);
    };
    Tag *first = tagged(u"10000000-0000-4000-8000-000000000000"_s, u"errands"_s);
    Tag *middle = tagged(u"C0000000-0000-4000-8000-000000000000"_s, u"kitchen"_s);
    Tag *last = tagged(u"F0000000-0000-4000-8000-000000000000"_s, u"weekend"_s);
    const struct {
        const char *name;
        QList<Tag *> here;
        QList<Tag *> theirs;
    } cases[] = {
        { "two tags here, the later first", { last, first }, { middle } },
        { "two tags in theirs, the later first", { middle }, { last, first } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem *sink = task(u"Fix sink"_s).build();
        sink->setTags(c.here);
        startFromEmptyOutbox();
        outboxRow(u"task"_s, sink->id(), made, true);

        RecordDTO::Task theirs = RecordCopy::from(*sink);
        theirs.tagIDs.clear();
        for (const Tag *tag : c.theirs)
            theirs.tagIDs.append(tag->id());
        theirs.tagNames.reset();
        apply({ clocked(u"task", theirs, SyncFieldClock::wholeAt(made), me) });

        EXPECT_EQ(sink->tags(), QList<Tag *> { middle });
        context().remove(sink);
    }
}

// A comment that arrives before its task, in one pull, joins it there: no copy went from here
// while it waited, so nothing goes again; one this device sent meanwhile lacked the task, and the
// comment goes again.
TEST_F(RemoteApplierMergeTest, ALinkTakenAfterWaitingSendsTheRecordAgainOnlyWhereItWentFromHere)
{
    for (const bool sentFromHere : { false, true }) {
        SCOPED_TRACE(sentFromHere ? "sent from here before" : "never sent from here");
        const QUuid taskID = QUuid::createUuid();
        RecordDTO::Comment comment;
        comment.id = QUuid::createUuid();
        comment.text = u"I'll bring the wrench"_s;
        comment.createdAt = made;
        comment.taskID = taskID;
        startFromEmptyOutbox();
        if (sentFromHere) {
            ChangeLogEntry *sent = outboxRow(u"comment"_s, comment.id, made, true);
            sent->setIsLocalEdit(true);
            sent->setSentAt(made);
        }
        RemoteChange commented = clocked(u"comment", comment, SyncFieldClock::wholeAt(made.addSecs(60)), me);
        RemoteChange filed = clocked(u"task", taskRecord(taskID, u"Fix sink"_s), SyncFieldClock::wholeAt(made), me);
        filed.updatedAt = commented.updatedAt.addMSecs(1);

        RemoteApplier applier(context(), me, outbox, m_settings, currentPartners);
        {
            ChangeSetRecorder::PullScope quiet(*m_engine.changeSetRecorder());
            ASSERT_TRUE(applier.applyBatch({ commented, filed }).isOk());
        }
        const TaskComment *held = context().find<TaskComment>(comment.id);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->task(), context().find<TaskItem>(taskID));
        const QList<RemoteApplier::Record> &again = applier.newerHere();
        EXPECT_EQ(std::any_of(again.cbegin(), again.cend(),
                              [&](const RemoteApplier::Record &record) { return record.id == comment.id; }),
                  sentFromHere);
    }
}

// Two of the owner's devices set her list's sharing at one instant, one unsharing it, one sharing
// it; not shared wins the tie on her devices and the servers. The partner's device meets the
// unshare in one pull, whether or not it held the list, and the share in a later one: the list and
// her task in it stay out, until her newer share brings them.
TEST_F(RemoteApplierMergeTest, AShareOfTheSameInstantAsAnUnshareInAnEarlierPullStaysOut)
{
    for (const bool heldBefore : { true, false }) {
        SCOPED_TRACE(heldBefore ? "the list was here before" : "the list was never here");
        RecordDTO::List list = listRecord(QUuid::createUuid(), u"Groceries"_s, false);
        const QDateTime tie = made.addSecs(60);
        if (heldBefore) {
            list = withdrawnList();
        } else {
            SyncFieldClock unshared = SyncFieldClock::wholeAt(made);
            unshared.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, tie));
            apply({ clocked(u"list", list, unshared, partner) });
        }
        ASSERT_EQ(context().find<TaskList>(list.id), nullptr);

        RecordDTO::Task filed = taskRecord(QUuid::createUuid(), u"Milk"_s);
        filed.isShared = false;
        filed.listID = list.id;
        filed.listName = list.name;
        const RemoteChange task = clocked(u"task", filed, SyncFieldClock::wholeAt(made.addSecs(30)), partner);
        list.isShared = true;
        const auto sharedAt = [&](const QDateTime &at) {
            SyncFieldClock clock = SyncFieldClock::wholeAt(made);
            clock.merge(SyncFieldClock::fieldsAt({ u"isShared"_s }, at));
            return clocked(u"list", list, clock, partner);
        };
        apply({ sharedAt(tie), task });
        EXPECT_EQ(context().find<TaskList>(list.id), nullptr);
        EXPECT_EQ(context().find<TaskItem>(filed.id), nullptr);

        apply({ sharedAt(tie.addMSecs(1)), task });
        const TaskList *back = context().find<TaskList>(list.id);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isShared());
        ASSERT_NE(context().find<TaskItem>(filed.id), nullptr);
        EXPECT_EQ(context().find<TaskItem>(filed.id)->list(), back);
    }
}
