#pragma once

#include "core/services/sync/syncfieldclock.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <optional>

class ChangeLogEntry;

// What the outbox rows of one record say. The rows that keep the time of edits applied from
// elsewhere mark when the record was last synced; only an edit made here after that is a local
// edit, the one thing a remote change can meet in a conflict. A row that sends the record again
// without an edit of its own (its sharing changed, or another device lacked a newer field) is no
// edit: it neither dates the record nor meets a remote change. One that dates a delete does.
struct SyncRecordHistory {
    // The newest edit the record has had, made here or applied, by someone who may bring it back
    // once deleted: a partner's edit of the user's record is none.
    std::optional<QDateTime> latest;
    // Whether its newest edit is a delete the user made, here or on another of their devices.
    bool deletedByUser = false;
    // Whether its newest edit is a partner's delete of their record, or its withdrawal from the
    // user: only that partner's change brings it back.
    bool deletedByPartner = false;
    // Whether that is a withdrawal, not a delete a device sent: the record stopped being shared
    // with the user, which its owner undoes by sending it as it was, shared again.
    bool withdrawn = false;
    // When it was last deleted by someone who may delete it, as this device knows, also where a
    // newer edit kept it or brought it back: the user, on any of their devices, or a partner their
    // own record (a withdrawal is no delete). A change made before that is one the delete took.
    std::optional<qint64> deletedAt;
    // Whether the record went at some point, as this device knows: deleted here or elsewhere, or
    // withdrawn from the user. A device that brought it back may lack edits the server holds.
    bool wentOnce = false;
    // The newest edit of the record by its owner that a change from elsewhere told of, apart from
    // its field times: it counts in `latest`, and on a partner's device it is all of her edits that
    // weighs against her delete.
    std::optional<qint64> ownerEdited;
    // The newest edit that is no delete, of those `latest` weighs.
    std::optional<qint64> newestEdit;
    // The newest local edit made since the last applied one.
    std::optional<QDateTime> localEdit;
    // Whether a local edit made since the last applied one waits unsent.
    bool hasUnsentLocalEdit = false;
    // Whether any edit waits unsent.
    bool hasUnsentEdit = false;
    // When this device last sent the record again without an edit of its own, as it was then.
    std::optional<QDateTime> resent;
    // The newest row sent or applied: it stands for the last edit the others have.
    ChangeLogEntry *sentRow = nullptr;
    // The newest of those applied from elsewhere.
    ChangeLogEntry *appliedRow = nullptr;
    // The row that keeps the times of a partner's edits of the user's record.
    ChangeLogEntry *partnerRow = nullptr;
    // When each field was last edited, here or elsewhere.
    SyncFieldClock clock;
    // Of those, the fields whose newest edit is a partner's edit of the user's record: whose edit a
    // time stands for goes with it wherever the record is sent.
    SyncFieldClock byPartner;
    // When each field was last edited elsewhere, of the edits applied here.
    SyncFieldClock applied;
    // When a link that waits for its record (a subtask's parent, a task's list or tags, a
    // comment's task) was set, and what it names. The record shows no link meanwhile, but an older edit of the
    // link must not take its place, and what this device sends of the record carries that edit as
    // it was made.
    SyncFieldClock waiting;
    QJsonObject waitingLinks;

    // The rows in the order they were recorded.
    [[nodiscard]] static SyncRecordHistory of(const QList<ChangeLogEntry *> &rows);
    // Whether the row stands for an edit made here.
    [[nodiscard]] static bool isLocalEdit(const ChangeLogEntry &row);
    // The payload keys of the links a record of the kind may wait with, its owning record's
    // first; none for other kinds.
    [[nodiscard]] static QStringList waitingLinksOf(const QString &kind);
    // What the link names while it waits: set by an edit newer than the record shows.
    [[nodiscard]] std::optional<QJsonValue> waitingLink(const QString &link) const;
    // The record's payload as this device sends it: with when each field was edited, and with a
    // link that waits as the edit that set it had it.
    [[nodiscard]] QByteArray stamped(const QByteArray &payload) const;
    // The owner's newest edit, as what this device sends of the record names it: on her own
    // devices every edit of hers, on a partner's what her changes told of.
    [[nodiscard]] std::optional<qint64> ownersNewestEdit(bool usersOwn) const;
};
