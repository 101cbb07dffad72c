#pragma once

#include "core/services/records/recorddto.h"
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
class SyncOutboxIndex;
class Tag;
class TaskItem;
class TaskList;

// Brings one pulled batch into the store under the newest-edit-wins rule: each change is weighed
// against the record's outbox rows, applied or dropped, logged as a conflict where a local edit
// lost or won, and announced when a partner did something worth a notice. Nothing applied here
// reaches the outbox; the caller keeps the recorder quiet while it runs.
class RemoteApplier {
public:
    // The outbox index follows the same context; one that lives on serves later batches unrebuilt.
    // The settings say whether a partner's activity is announced.
    RemoteApplier(ModelContext &context, const QUuid &localAccountID, SyncOutboxIndex &outbox,
                  const SettingsStore &settings);

    // Applies the changes in server order and saves once; the save's outcome decides whether the
    // caller may move its cursor past them.
    [[nodiscard]] StoreStatus applyBatch(const QList<RemoteChange> &changes);

    // When the remote edit was made, none when its time text cannot be read. A time more than a
    // day ahead of now counts as now, so a peer's wrong clock cannot win every conflict.
    [[nodiscard]] static std::optional<QDateTime> clientEditTime(const RemoteChange &change);

    // A task whose parent link lost to a newer one that would have closed a loop with it: the link
    // was dropped here, and that must reach the others as an edit of this device made when the
    // newest link of the loop was, so that a later edit of the task, made anywhere, still wins.
    struct OverruledParent {
        QUuid taskID;
        QDateTime wonAt;
    };
    [[nodiscard]] const QList<OverruledParent> &overruledParents() const { return m_overruledParents; }

    // How many names and notes were longer than their bounds and were taken cut to them.
    [[nodiscard]] int textsCut() const { return m_cut.cutCount(); }

private:
    void process(const RemoteChange &change);

    // What a change from another account may do here. The user's own records take such edits by
    // the conflict rule but are never deleted, and never moved into a list or folder the user
    // does not have; a record of theirs is kept while it is shared with the user and goes when it
    // stops being; anything else stores nothing.
    enum class PartnerVerdict { Apply, KeepOut, Withdraw, KeepUsers };
    enum class Owner { Nobody, User, Partner };
    [[nodiscard]] PartnerVerdict judge(const RemoteChange &change);
    [[nodiscard]] Owner ownerOf(const QString &kind, const QUuid &id);
    // Whether a partner's upsert of the user's record trashes or unshares it.
    [[nodiscard]] bool hidesUsersRecord(const RemoteChange &change);
    // Whether the user deleted the record here last: their own, or a partner's they removed or left.
    [[nodiscard]] bool userRemoved(const QString &kind, const QUuid &id);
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
    // Whether the record it applied names a task that is not in the store.
    [[nodiscard]] bool applyChange(const RemoteChange &change, const QDateTime &editTime);
    // Keeps the applied edit's time in the record's history, on a row that is never sent; the row
    // it returns stands for that edit.
    ChangeLogEntry &remember(const RemoteChange &change, const QDateTime &editTime, ChangeLogEntry *sentRow);
    // The user removed a partner's record on another of their devices: here it is removed by the
    // user too, so that it stays away (userRemoved()).
    ChangeLogEntry &rememberRemoval(const RemoteChange &change, const QDateTime &editTime);
    void applyDelete(const QString &kind, const QUuid &id);
    [[nodiscard]] QString titleFor(const QString &kind, const QUuid &id) const;

    // Whether the subtask's parent is not in the store.
    [[nodiscard]] bool applyTask(const QByteArray &payload, const std::optional<QUuid> &authorID,
                                 const QDateTime &editTime);
    // Whether the task may take the parent its edit of that time names. A parent below it would close
    // a loop with links made or applied here; the oldest link of that loop is dropped (newest edit
    // wins, the lower id losing a tie) and its task noted in overruledParents().
    [[nodiscard]] bool admitParent(TaskItem &task, TaskItem &parent, const QDateTime &editTime);
    void applyBusyBlock(const RecordDTO::Task &shadow, const std::optional<QUuid> &authorID);
    void applyList(const QByteArray &payload);
    void applyGroup(const QByteArray &payload);
    void applyTag(const QByteArray &payload);
    void applyHabit(const QByteArray &payload);
    // Whether the comment's task is not in the store.
    [[nodiscard]] bool applyComment(const QByteArray &payload);
    void applyFilter(const QByteArray &payload);
    void applyTemplate(const QByteArray &payload);
    void applyActivity(const QByteArray &payload);
    void applyFocusSession(const QByteArray &payload);
    void applyAccount(const QByteArray &payload, const std::optional<QUuid> &authorID);

    // A subtask or comment whose task is not in the store keeps the payload that named the task on
    // its history row, which is never sent, so that whichever later batch brings the task, or
    // brings it back, links it again. The row counts only while no newer edit of the record came.
    void letGo(TaskItem &task);
    void linkWaitingRecords();
    [[nodiscard]] bool linkWaiting(const ChangeLogEntry &row);

    [[nodiscard]] TaskItem *resolveTask(const QUuid &id);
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
    QHash<QUuid, TaskItem *> m_taskCache;
    QHash<QUuid, TaskList *> m_listCache;
    QHash<QUuid, ListGroup *> m_groupCache;
    QHash<QUuid, Tag *> m_tagCache;
    QHash<QUuid, QString> m_accountNames;
    // Whether each list the batch changes is shared, by its last change in the batch.
    QHash<QUuid, bool> m_listsSharedInBatch;
    QSet<QUuid> m_groupsUsedInBatch;
    QSet<QUuid> m_tagsUsedInBatch;
    // The other account whose change is being applied; none for the user's own.
    std::optional<QUuid> m_partner;
    QList<OverruledParent> m_overruledParents;
    TextBounds::Cutter m_cut;
};
