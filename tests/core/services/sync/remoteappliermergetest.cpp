#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/records/recordcopy.h"
#include "core/services/sync/syncfieldclock.h"
#include "tests/core/services/sync/remoteapplierfixture.h"
#include "tests/support/printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Changes that say when each of their fields was edited, met by edits made here.
class RemoteApplierMergeTest : public RemoteApplierTest {
protected:
    // The change as a device of this version sends it.
    template<typename Record>
    [[nodiscard]] RemoteChange clocked(QStringView kind, const Record &record, const SyncFieldClock &clock,
                                       std::optional<QUuid> author = std::nullopt) const
    {
        RemoteChange change = upsert(kind, record, QDateTime::fromMSecsSinceEpoch(*clock.newest(), Qt::UTC),
                                     author);
        change.payload = clock.stamped(*change.payload);
        return change;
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
    TaskItem *task = this->task(u"Plan"_s).build();
    const QUuid id = task->id();
    startFromEmptyOutbox();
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
    struct Case {
        const char *name;
        qint64 remoteOffsetSecs; // the remote edit of the title against the one made here
        bool sentHere;
        QString title;
        QStringList resolutions;
    };
    const Case cases[] = {
        { "newer there, unsent here", 20, false, u"Theirs"_s, { u"remoteWon"_s } },
        { "newer there, sent here", 20, true, u"Theirs"_s, {} },
        { "newer here", -20, false, u"Mine"_s, { u"localWon"_s } },
        { "newer here and sent", -20, true, u"Mine"_s, { u"localWon"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (SyncConflict *conflict : conflicts())
            context().remove(conflict);
        TaskItem *task = this->task(u"Plan"_s).build();
        startFromEmptyOutbox();
        task->setTitle(u"Mine"_s);
        record();
        if (c.sentHere) {
            for (ChangeLogEntry *row : outbox.rowsOf(u"task"_s, task->id()))
                row->setSynced(true);
        }
        RecordDTO::Task theirs = RecordCopy::from(*task);
        theirs.title = u"Theirs"_s;
        SyncFieldClock clock = SyncFieldClock::wholeAt(made);
        clock.merge(SyncFieldClock::fieldsAt({ u"title"_s }, m_clock.now().addSecs(c.remoteOffsetSecs)));

        apply({ clocked(u"task", theirs, clock, partner) });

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
    startFromEmptyOutbox();
    task->setList(errands);
    task->setPriority(3);
    record();
    const QDateTime editedHere = m_clock.now();
    m_clock.advance(600);

    RecordDTO::Task stale = RecordCopy::from(*task);
    stale.listID.reset();
    stale.listName.reset();
    stale.priority = 0;
    stale.isShared = true;
    apply({ clocked(u"task", stale, SyncFieldClock::wholeAt(made), partner) });

    EXPECT_EQ(task->list(), errands);
    EXPECT_EQ(task->priority(), 3);
    EXPECT_EQ(resolutions(), QStringList());
    EXPECT_EQ(outbox.historyOf(u"task"_s, task->id()).clock.timeOf(u"priority"_s), editedHere.toMSecsSinceEpoch());
    // The shared flag was the one field it had newer than here; the kept ones go out again.
    EXPECT_TRUE(task->isShared());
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

// A partner's comment is the comment's own record: it notifies as a comment, and the task sent
// again beside it changes nothing and says nothing.
TEST_F(RemoteApplierMergeTest, APartnersCommentNotifiesAsACommentAndLeavesItsTaskAsItIs)
{
    m_settings.setNotificationsEnabled(true);
    m_settings.setNotifyPartnerActivity(true);
    TaskItem *task = this->task(u"Fix the sink"_s).shared().build();
    startFromEmptyOutbox();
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
    for (const NotificationRequest &request : m_notifications.pending())
        bodies.append(request.body);
    EXPECT_EQ(bodies, QStringList { u"Someone commented on 'Fix the kitchen sink': I'll bring the wrench"_s });
}
