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

    // The tasks whose parent link lost to a newer one that would have closed a loop with it: the
    // link was dropped here, and the task's state must reach the others as an edit of this device.
    [[nodiscard]] const QList<QUuid> &overruledParents() const { return m_overruledParents; }

    // How many names and notes were longer than their bounds and were taken cut to them.
    [[nodiscard]] int textsCut() const { return m_cut.cutCount(); }

private:
    void process(const RemoteChange &change);
    // A device sends a list after the tasks it made with it, so a task may come before the
    // list that shares it.
    void noteListsSharedIn(const QList<RemoteChange> &changes);
    // Whether the change is the user's own, a delete, or shared with the user by its author.
    [[nodiscard]] bool isSharedWithMe(const RemoteChange &change);
    // Stores nothing of a change that is not shared, and removes the record it names when that
    // was someone else's and shared before.
    void dropUnshared(const RemoteChange &change);
    // Whether the record it applied names a task that is not in the store.
    [[nodiscard]] bool applyChange(const RemoteChange &change, const QDateTime &editTime);
    // Keeps the applied edit's time in the record's history, on a row that is never sent; the row
    // it returns stands for that edit.
    ChangeLogEntry &remember(const RemoteChange &change, const QDateTime &editTime, ChangeLogEntry *sentRow);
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
    [[nodiscard]] bool applyComment(const QByteArray &payload, const std::optional<QUuid> &authorID);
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
    QSet<QUuid> m_listsSharedInBatch;
    QList<QUuid> m_overruledParents;
    TextBounds::Cutter m_cut;
};
