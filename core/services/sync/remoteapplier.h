#pragma once

#include "core/services/records/recordcopy.h"
#include "core/services/records/recorddto.h"
#include "core/services/sync/recordowner.h"
#include "core/services/sync/remotechange.h"
#include "platform/store/storeresult.h"
#include "platform/textbounds.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

class ChangeLogEntry;
class ListGroup;
class ModelContext;
class SettingsStore;
class SyncFieldClock;
class SyncOutboxIndex;
struct SyncRecordHistory;
class Tag;
class TaskItem;
class TaskList;

// Brings one pulled batch into the store under the newest-edit-wins rule, field by field where the
// change says when each field was edited: each change is weighed against the record's outbox rows,
// applied or dropped, logged as a conflict where a local edit lost or won, and announced when a
// partner did something worth a notice. Nothing applied here reaches the outbox; the caller keeps
// the recorder quiet while it runs.
class RemoteApplier {
public:
    // The outbox index follows the same context; one that lives on serves later batches unrebuilt.
    // The settings say whether a partner's activity is announced. Only the accounts the user is
    // actively paired with now change anything here. What this device sent at or after a pull last
    // reached the server's end, by its own clock, may stand after the batch's changes in the
    // server's order; with no such pull known, anything it sent may. By default only what waits
    // unsent may.
    RemoteApplier(ModelContext &context, const QUuid &localAccountID, SyncOutboxIndex &outbox,
                  const SettingsStore &settings, QSet<QUuid> currentPartners,
                  std::optional<QDateTime> caughtUpAt = QDateTime(QDate(9999, 12, 31), QTime(0, 0), Qt::UTC));

    // Applies the changes in server order and saves once; the save's outcome decides whether the
    // caller may move its cursor past them.
    [[nodiscard]] StoreStatus applyBatch(const QList<RemoteChange> &changes);

    // When the remote edit was made, none when its time text cannot be read. No edit counts as
    // made more than a day after the server stored it, so a peer's clock far ahead wins little,
    // and every device reads the same time, whatever its own clock says.
    [[nodiscard]] static std::optional<QDateTime> clientEditTime(const RemoteChange &change);
    // The change with its edit time and each of its field times held to that bound.
    [[nodiscard]] static RemoteChange boundedByServer(RemoteChange change);

    // A task whose parent link lost to a newer one that would have closed a loop with it: the link
    // was dropped here, and that must reach the others as an edit of the task's parent made 1 ms
    // after the dropped link, as a local edit of it would be (at the same instant the link would
    // outrank no parent), so that a later edit of it, made anywhere, still wins.
    struct OverruledParent {
        QUuid taskID;
        QDateTime droppedAt;
    };
    [[nodiscard]] const QList<OverruledParent> &overruledParents() const { return m_overruledParents; }

    // Records that kept a newer edit of a field than a change from elsewhere carried: the device
    // that sent it lacks that edit, and may have passed it over for good (it had deleted the record
    // and brought it back from an older copy), so this device sends the record again.
    struct Record {
        QString kind;
        QUuid id;
    };
    [[nodiscard]] const QList<Record> &newerHere() const { return m_newerHere; }

    // The user's lists that their only partner left: shared with nobody any more, they were
    // unshared here, and that must reach the others as the user's edit of the list's sharing made
    // when the partner left, so that sharing it again later, anywhere, still wins.
    struct LeftList {
        QUuid listID;
        QDateTime leftAt;
    };
    [[nodiscard]] const QList<LeftList> &listsLeft() const { return m_listsLeft; }

    // Records the user deleted that an older edit of theirs, sent late from another device, names
    // again: a server may have shown that edit to a partner, for whom the record was shared in the
    // server's eyes, so the delete goes again, as it was made, for the partner to drop it.
    struct DeletedRecord {
        QString kind;
        QUuid id;
        QDateTime deletedAt;
    };
    [[nodiscard]] const QList<DeletedRecord> &deletedAgain() const { return m_deletedAgain; }

    // How many names and notes were longer than their bounds and were taken cut to them.
    [[nodiscard]] int textsCut() const { return m_cut.cutCount(); }

private:
    // The latest a change's edits may be dated, by when the server stored it.
    [[nodiscard]] static QDateTime latestEditOf(const RemoteChange &change);
    // The newest edit a change carries: its own, a field's, or its owner's it names.
    [[nodiscard]] static qint64 newestEditOf(const RemoteChange &change, const QDateTime &editTime,
                                             const std::optional<qint64> &ownersEdit);
    void process(RemoteChange change);
    // Whether the upsert is no newer than the record's newest delete by someone who may delete it
    // (`SyncRecordHistory::deletedAt`): that delete took it.
    [[nodiscard]] static bool takenByDelete(const RemoteChange &change, const QDateTime &editTime,
                                            const std::optional<qint64> &ownersEdit,
                                            const std::optional<qint64> &deletedAt);
    // An upsert whose payload says when each of its fields was edited: takes the fields it has
    // newer edits of, or the whole record when it is newer than the record's delete here.
    // Of its field times, those the sender holds as a partner's edits of its record never bring
    // back what the record's owner deleted.
    // The owner's newest edit it tells of apart from its field times counts as one of hers.
    void merge(const RemoteChange &change, const SyncFieldClock &remote, const SyncRecordHistory &history,
               const SyncFieldClock &partnersEdits, const std::optional<qint64> &ownersEdit);
    // The fields the change names as a partner's edits of its sender's record, taken out of its
    // payload: from the user's devices, her partner's; from a partner's, the user's own.
    [[nodiscard]] SyncFieldClock takePartnersEdits(RemoteChange &change) const;
    // The owner's newest edit the change names apart from its field times, where its author may
    // speak for her.
    [[nodiscard]] std::optional<qint64> ownersEditOf(const RemoteChange &change);
    // Takes that member out of the change's payload.
    static void takeOwnersEdit(RemoteChange &change);
    // Whether a device sent the delete, not a server that withdrew the record from the user.
    [[nodiscard]] static bool isSentDelete(const RemoteChange &change);
    // Whether the change is a delete by someone who may delete the record: the user, or a partner
    // their own record.
    [[nodiscard]] bool deletesRecord(const RemoteChange &change);
    // How edits made here meet the change's edits of the same fields, among those whose values
    // differ: one newer here keeps its value; one that had not reached the change's device when
    // it made its edit (unsent yet, or sent after) lost to a newer one or to one of the same
    // instant that was taken.
    struct Meeting {
        bool localWon = false;
        bool remoteWon = false;
    };
    [[nodiscard]] Meeting meet(const RemoteChange &change, const SyncFieldClock &remote, const QSet<QString> &differing,
                               const QSet<QString> &taken);
    // Whether the record here holds every member the upsert carries as it carries it, or is gone
    // as the delete would leave it.
    [[nodiscard]] bool holdsWhatItCarries(const RemoteChange &change) const;
    // The upsert as the record would read once merged with the edits of the given times: a field
    // with a newer edit here keeps its value here. The payload as it is where it has no field
    // times or the record is not here.
    [[nodiscard]] QByteArray asMerged(const RemoteChange &change, const SyncFieldClock &here);

    // What a change from another account may do here. Only a current partner's counts. The user's
    // own tasks and habits take their edits by the conflict rule while shared with them, but are
    // never deleted, never moved into a list or folder the user does not have, never shared or
    // unshared and never pinned by them: those members leave the change here. The user's list they
    // only leave. Whether the user pinned a record of theirs stays the user's. A record of theirs is kept while it
    // is shared with the user and goes when it stops being; a record the user deleted, or removed
    // from their devices, stays away; anything else stores nothing.
    enum class PartnerVerdict { Apply, KeepOut, Withdraw, KeepUsers };
    using Owner = RecordOwner::Whose;
    [[nodiscard]] PartnerVerdict judge(RemoteChange &change);
    [[nodiscard]] Owner ownerOf(const QString &kind, const QUuid &id);
    // Whether the server may have held the user's record shared with their partner when it stored
    // the change now applied. The server judged it by the edits it had then, which are those this
    // copy holds, unless this device edited the record's sharing since: an edit still unsent came
    // later, and one sent since a pull last reached the server's end may have. The user's devices
    // thus answer alike, and as the server did, for any edit it passed on. Edits of anything else
    // waiting here change nothing of it.
    [[nodiscard]] bool mayHaveBeenShared(const QString &kind, const QUuid &id);
    // Whether this device edited whom the record is shared with, or deleted it, in an edit that may
    // stand after the change now applied. The edit that made the record is none: the server held
    // no copy of it to share before.
    [[nodiscard]] bool sharingEditedSinceCaughtUp(const QString &kind, const QUuid &id);
    // Whether the row is an edit made here that the server may not have held when it stored the
    // change now applied: unsent, or sent at or after a pull last reached the server's end.
    [[nodiscard]] bool serverMayLack(const ChangeLogEntry &row) const;
    // Whether a partner's entry is about what the user follows: a task or list they hold shared, or
    // one that went from here; entries about anything else always are.
    [[nodiscard]] bool followsSubject(const RecordDTO::Activity &entry);
    // Whether a partner's upsert of the user's record trashes or unshares it.
    [[nodiscard]] bool hidesUsersRecord(const RemoteChange &change);
    // Whether the upsert of a record that is not the user's shares it with the user.
    [[nodiscard]] bool isSharedWithUser(const RemoteChange &change);
    // Whether the user has the list: their own, or one shared with them by its own change; a
    // stand-by that a shared task made counts only once that change says it is shared.
    [[nodiscard]] bool userHasList(const QUuid &id);
    // A device sends a list after the tasks it made with it, so a task may come before the
    // list that shares it, and a tag or folder before the shared record that uses it.
    void noteSharingIn(const QList<RemoteChange> &changes);
    // Tells the user in the activity feed that a partner's change left their record as it was.
    void noteKept(const QString &kind, const QUuid &id, const QString &title, const QString &detail);
    // The same for a change whose author is not the one being applied.
    void noteKept(const QString &kind, const QUuid &id, const QString &title, const QString &detail,
                  const std::optional<QUuid> &author);
    // A partner's delete, trash or unshare of the user's record, which stays: one entry says so,
    // and one for a list they left says it for the tasks in it.
    void keepUsers(const RemoteChange &change, const QDateTime &editTime);
    // Whether the record it applied names a task that is not in the store. The parent's edit time
    // weighs a parent link against a loop.
    [[nodiscard]] bool applyChange(const RemoteChange &change, const QDateTime &parentEditTime,
                                   const RecordCopy::Fields &fields);
    // Keeps the applied edit's time, and those of its fields, in the record's history, on a row that
    // is never sent; the row it returns stands for that edit. A partner's edit of the user's record
    // keeps them on a row of its own, which never outranks her delete, and so do the fields another
    // of her devices names as a partner's edits. The row keeps the owner's newest edit the change
    // tells of, which a delete weighs though a partner's newer edit holds its field.
    ChangeLogEntry &remember(const RemoteChange &change, const QDateTime &editTime, const SyncRecordHistory &history,
                             const SyncFieldClock &fieldTimes, const SyncFieldClock &byPartner,
                             const std::optional<qint64> &ownersEdit);
    // The user's delete of her record takes it whatever a partner edited of it since: their edits
    // stand for nothing any more, and the feed says once that a later one was dropped.
    void dropPartnersEdits(const RemoteChange &change, const SyncRecordHistory &history, const QDateTime &deletedAt);
    // Tells once that a partner's edit of the user's record came after her delete and was dropped.
    void noteDroppedEdit(const QString &kind, const QUuid &id, const QString &title,
                         const std::optional<QUuid> &author);
    // Keeps the delete, and whether the user made it on another of their devices, which no
    // partner's change undoes, or a partner, whose record only their change brings back.
    ChangeLogEntry &noteDeleted(const RemoteChange &change, const QDateTime &editTime);
    // A partner's record that went as its owner deleted it or stopped sharing it comes back with
    // their next change of it, however the user's edits of it were dated: the servers kept those
    // edits from its owner once it was no longer shared.
    void forgetEditsOf(const QString &kind, const QUuid &id);
    // Before a partner's record goes here, the user's edits of it that the server may lack: they
    // stand after the batch in the server's order, so they count again where a later change of the
    // batch brings the record back. A delete tells once of an edit made after it that it drops.
    void setAsideOwnEdits(const QString &kind, const QUuid &id, const QDateTime &goneAt, bool deleted);
    // Applies those edits again over a record the batch brought back; tells of those it dropped.
    void takeOwnEditsBack();
    // Tells once that her delete took away an edit made here after it: the servers pass it to none
    // of her devices, so only this device can tell.
    void noteDroppedOwnEdit(const QString &kind, const QUuid &id, const QString &title);
    // The user's record whose delete lost to a newer edit here goes again, and with a shared list
    // the user's tasks in it: a partner who took the delete no longer reads them.
    void sendAgainWithWhatItShares(const QString &kind, const QUuid &id);
    // Keeps when a partner's record stopped being shared with the user, by its owner's edits alone.
    void noteWithdrawn(const RemoteChange &change, const QDateTime &editTime, const SyncFieldClock &named,
                       const std::optional<qint64> &ownersEdit);
    // The newest unshare of a partner's list that this device kept as the list went or stayed out
    // (a withdrawal row's payload): a share of the same instant loses to it, as everywhere else.
    [[nodiscard]] std::optional<qint64> unsharedAt(const QUuid &listID);
    // The payload a withdrawal of a partner's list keeps of the unshare the change carries, if any.
    [[nodiscard]] static std::optional<QByteArray> unshareIn(const RemoteChange &change, const SyncFieldClock &clock);
    // Keeps the unshare of a partner's list that is not here, newer than the one held, as a
    // withdrawal: nothing else would remember it.
    void keepUnshareOf(const RemoteChange &change, const QDateTime &editTime, const SyncFieldClock &named,
                       const std::optional<qint64> &ownersEdit);
    void applyDelete(const QString &kind, const QUuid &id);
    // A partner's list that stops being shared takes along their tasks the user read only through
    // it: the device that unshared it may not have had them all to send. One they delete takes
    // their comments on those tasks too, which nothing would remove once the tasks are gone.
    enum class TheirComments { Wait, Go };
    void withdrawTasksOf(const QString &kind, const QUuid &id, const QDateTime &goneAt,
                         TheirComments comments = TheirComments::Wait);
    [[nodiscard]] QString titleFor(const QString &kind, const QUuid &id) const;

    // Whether the subtask's parent, or a list or tag the user deleted here, is not in the store.
    [[nodiscard]] bool applyTask(const QByteArray &payload, const std::optional<QUuid> &authorID,
                                 const QDateTime &parentEditTime, const RecordCopy::Fields &fields);
    // Whether the task may take the parent its edit of that time names. A parent below it would close
    // a loop with links made or applied here; the oldest link of that loop is dropped (newest edit
    // wins, the lower id losing a tie) and its task noted in overruledParents().
    [[nodiscard]] bool admitParent(TaskItem &task, TaskItem &parent, const QDateTime &editTime);
    void applyBusyBlock(const RecordDTO::Task &shadow, const std::optional<QUuid> &authorID);
    void applyList(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyGroup(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyTag(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyHabit(const QByteArray &payload, const RecordCopy::Fields &fields);
    // Whether the comment's task is not in the store.
    [[nodiscard]] bool applyComment(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyFilter(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyTemplate(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyActivity(const QByteArray &payload);
    void applyFocusSession(const QByteArray &payload, const RecordCopy::Fields &fields);
    void applyAccount(const QByteArray &payload, const std::optional<QUuid> &authorID);

    // A subtask or comment whose task is not in the store keeps the payload that named the task on
    // its history row, which is never sent, so that whichever later batch brings the task, or
    // brings it back, links it again. The row counts only while no newer edit of the record came.
    void letGo(TaskItem &task);
    // So do the tasks filed into a list, or tagged with a tag, that the user deleted elsewhere: a
    // newer edit may bring it back. Those of a list or tag that goes from a partner do not wait
    // for it; what they show of it then stands for no edit, so that what this device sends of
    // them never takes it from the copies that hold it.
    void letGo(TaskList &list);
    void letGo(Tag &tag);
    void letGoOfFiling(const TaskItem &task, const QString &link);
    // The change's payload as the row of a record whose link waits keeps it. A task's list and tags
    // wait only for a list or tag the user deleted and only by the user's own change: the row
    // leaves them out where they were taken or refused.
    [[nodiscard]] QByteArray waitingPayload(const RemoteChange &change);
    // What the row of the record keeps once the merged change set those fields: the change's
    // payload where a link of it waits, and each link that waited before and that it did not set,
    // as the edit that set it had it; none where nothing waits.
    [[nodiscard]] std::optional<QByteArray> waitingAfter(const RemoteChange &change, bool waits,
                                                         const RecordCopy::Fields &set,
                                                         const SyncRecordHistory &before);
    // A partner's task kept out while the list it is filed into went from here (its owner
    // deleted it or stopped sharing it, and may bring it back), and every later change of one kept
    // so: the devices that send the list again may not hold every task filed into it meanwhile,
    // so this device keeps the change aside, as it came, until the list is here again.
    // So does an owner's comment on a task kept aside: its task is not here to take it.
    [[nodiscard]] bool waitsAside(const RemoteChange &change);
    // A partner's task that goes only as the list it is filed into, which stays here, looks
    // unshared: nothing sends it again once the list is shared again, so it waits aside too, as
    // merged with the owner's edits it had here, and so does a comment on a task that waits so.
    // None for any other withdrawal.
    [[nodiscard]] std::optional<RemoteChange> asideOnWithdrawal(const RemoteChange &change);
    [[nodiscard]] bool onTaskKeptAside(const QByteArray &commentPayload);
    [[nodiscard]] bool inListLookingUnshared(const QByteArray &taskPayload);
    // A delete takes the changes kept aside for its record that it is newer than.
    void dropKeptAside(const RemoteChange &deleted, const QDateTime &deletedAt);
    // Keeps the change aside, joined with the one kept for its record, if any.
    void keepAside(const RemoteChange &change);
    [[nodiscard]] static std::optional<RemoteChange> keptChangeOf(const ChangeLogEntry &row);
    // Two changes of one record from one author as one: each member as the one with its newer edit
    // has it, the later change's where they tie, dated as the later.
    [[nodiscard]] static RemoteChange joinedChanges(const RemoteChange &earlier, const RemoteChange &later);
    // Weighs again, in the order they came, the changes kept aside whose task is here now, or whose
    // list is shared with the user again, and after them those of comments on those tasks; of
    // those, only the ones waiting for a record the batch changed. One waiting for a list the user
    // removed from her devices goes: that list never comes back.
    void takeKeptAside(const QList<RemoteChange> &batch);
    void linkWaitingRecords();
    // Whether no link of the record waits any more.
    [[nodiscard]] bool linkWaiting(ChangeLogEntry &row);
    // Whether the task's list or tags ("listID", "tagIDs"), as the row's payload of that edit names
    // them, wait no more.
    [[nodiscard]] bool linkWaitingFiling(ChangeLogEntry &row, const QString &link, const SyncFieldClock &made,
                                         const SyncRecordHistory &history);

    // What the record held before it went here says nothing about the fields it comes back with,
    // whether its own change brings it back or another record's makes a stand-in for it: its
    // rows keep no field times, so that any edit of its fields wins over what it shows.
    void forgetFieldTimes(const QString &kind, const QUuid &id);
    // While a link waits, what the record shows of it stands for no edit: the waiting edit is the
    // link's newest, even over one of the same instant it beat here, and any newer edit wins.
    void forgetLinkTime(const QString &kind, const QString &link, const QUuid &id);
    // A link dropped here is this device's edit of it from then on: an older edit of the link later
    // in the batch loses to the drop, as it would have to the link.
    void holdLinkTime(const QString &kind, const QString &link, const QUuid &id, const QDateTime &at);
    [[nodiscard]] TaskItem *resolveTask(const QUuid &id);
    // Whether the list or tag is not here and its newest edit is the user's delete of it. A task
    // filed into it elsewhere meanwhile takes no stand-in for it: it is in no list, or goes without
    // the tag, as on the device that made the edit once the delete reaches it. So a task filed
    // into an Inbox that another device folded into the first one shows in the Inbox. Its link
    // waits, as on that device, for a newer edit elsewhere may bring the list or tag back.
    [[nodiscard]] bool wentByUser(const QString &kind, const QUuid &id);
    [[nodiscard]] TaskList *resolveList(const QUuid &id, const std::optional<QString> &name);
    // The list when it is here; never creates one.
    [[nodiscard]] TaskList *resolveExistingList(const QUuid &id);
    [[nodiscard]] ListGroup *resolveGroup(const QUuid &id, const std::optional<QString> &name);
    [[nodiscard]] Tag *resolveTag(const QUuid &id, const std::optional<QString> &name);

    void notifyIfPartnerActivity(const RemoteChange &change);
    [[nodiscard]] QString authorName(const std::optional<QUuid> &id);

    ModelContext &m_context;
    QUuid m_me;
    SyncOutboxIndex &m_outbox;
    const SettingsStore &m_settings;
    const QSet<QUuid> m_currentPartners;
    const std::optional<QDateTime> m_caughtUpAt;
    QHash<QUuid, TaskItem *> m_taskCache;
    QHash<QUuid, TaskList *> m_listCache;
    QHash<QUuid, ListGroup *> m_groupCache;
    QHash<QUuid, Tag *> m_tagCache;
    QHash<QUuid, QString> m_accountNames;
    // Whether each list the batch changes is shared, by its newest edit of that, and when that was.
    struct Sharing {
        qint64 editedAt = 0;
        bool isShared = false;
    };
    QHash<QUuid, Sharing> m_listsSharedInBatch;
    // The newest edit a partner makes of each list in the batch after their last delete of it there.
    QHash<QUuid, qint64> m_listsBackInBatch;
    QSet<QUuid> m_groupsUsedInBatch;
    QSet<QUuid> m_tagsUsedInBatch;
    // The user's lists a partner leaves in the batch.
    QSet<QUuid> m_listsLeftInBatch;
    // The other account whose change is being applied; none for the user's own.
    std::optional<QUuid> m_partner;
    // The owner the change names for a partner's record that one of the user's devices sends.
    std::optional<QUuid> m_namedOwner;
    QList<OverruledParent> m_overruledParents;
    QList<Record> m_newerHere;
    QList<LeftList> m_listsLeft;
    QList<DeletedRecord> m_deletedAgain;
    // The user's edits of partners' records gone in the batch, as changes of theirs to apply again,
    // and whether a delete dropped one made after it.
    struct OwnEdits {
        RemoteChange change;
        QString title;
        bool droppedLater = false;
    };
    QList<OwnEdits> m_ownEditsAside;
    TextBounds::Cutter m_cut;
};
