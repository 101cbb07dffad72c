// The simulated partner of the demo cloud: once a launch it takes over and comments on, or
// completes, one of the owner's shared open tasks.
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/democloudstore.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/clock.h"
#include "platform/uuidtext.h"

#include <QHash>
#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {
// Builds an upsert authored by the partner. It carries no device id, so pull() judges it by its
// author and the owner's devices receive it. append() replaces the given time with the store's own
// and keeps it as the client time.
RemoteChange partnerChange(QStringView kind, const QUuid &id, const std::optional<QByteArray> &payload,
                           const QDateTime &at)
{
    RemoteChange change;
    change.entityKind = kind.toString();
    change.entityID = id;
    change.operation = SyncOperation::upsert.toString();
    change.payload = payload;
    change.updatedAt = at;
    change.authorID = DemoCloudStore::partnerID;
    return change;
}
} // namespace

// Replays the stored changes in order, later versions replacing earlier ones, to learn how the
// tasks stand now. It then picks one candidate by the day number and stores the partner's changes
// through append(). The result is false when the owner is unknown or unlinked, when no task
// qualifies and when storing fails.
bool DemoCloudStore::synthesizePartnerActivity(const SyncSession &owner)
{
    const QList<StoredAccount> accounts = loadAccounts();
    const auto account = std::find_if(accounts.cbegin(), accounts.cend(),
                                      [&](const StoredAccount &a) { return a.id == owner.accountID; });
    if (account == accounts.cend() || !account->partnerID)
        return false;
    const QUuid partner = *account->partnerID;

    // Leaves out author-only changes, so the partner acts just on what it could have read.
    const QList<RemoteChange> changes = readByOthers(loadChanges());
    QSet<QUuid> sharedLists;
    QMap<QString, RecordDTO::Task> tasks; // by id text, so candidates come out sorted
    // When the owner's copy last edited each field of the task, as its newest change said.
    QHash<QUuid, SyncFieldClock> editedAt;
    QSet<QUuid> deleted;
    QSet<QUuid> touched;
    for (const RemoteChange &change : changes) {
        const bool upsert = change.operation == SyncOperation::upsert && change.payload;
        if (change.entityKind == SyncKind::list && upsert) {
            const auto list = SyncJson::decode<RecordDTO::List>(*change.payload);
            if (list && list->isShared)
                sharedLists.insert(list->id);
        } else if (change.entityKind == SyncKind::task) {
            // Checked before the kind of operation: one earlier change by the partner rules the
            // task out, so it does not act on the same task twice.
            if (change.authorID == partner)
                touched.insert(change.entityID);
            if (change.operation == SyncOperation::remove)
                deleted.insert(change.entityID);
            else if (upsert) {
                if (const auto task = SyncJson::decode<RecordDTO::Task>(*change.payload)) {
                    // Task and clock are replaced together, so the field times belong to the
                    // version that is kept.
                    tasks.insert(UuidText::format(task->id), *task);
                    editedAt.insert(task->id, SyncFieldClock::ofPayload(*change.payload).value_or(SyncFieldClock()));
                }
            }
        }
    }
    QList<RecordDTO::Task> candidates;
    for (const RecordDTO::Task &task : std::as_const(tasks)) {
        // A task counts as shared by its own flag or through the list it is in.
        const bool shared = task.isShared || (task.listID && sharedLists.contains(*task.listID));
        if (!deleted.contains(task.id) && !task.isInTrash && !task.isCompleted && shared && !touched.contains(task.id))
            candidates.append(task);
    }
    if (candidates.isEmpty())
        return false;

    const QDateTime now = Clock::now().toUTC();
    // Whole days since the epoch, in UTC. The number picks the task and, by being odd or even, the
    // action, so the choice stays the same within a day while the candidates do.
    const qint64 day = now.toSecsSinceEpoch() / 86400;
    // Day 20001 with 4 candidates gives index 1, the second by id text. The added size matters for
    // a clock set before 1970: day -1 leaves remainder -1, and -1 + 4 gives index 3 instead of a
    // negative one.
    RecordDTO::Task task =
        candidates.at(qsizetype(((day % candidates.size()) + candidates.size()) % candidates.size()));
    // Starts out as an entry about the task; the branches below fill in the action, and the
    // comment branch also changes its kind.
    RecordDTO::Activity activity {
        QUuid::createUuid(), SyncKind::task.toString(), task.id, task.title, {}, {}, partner, now, true
    };
    // The partner edits only what it changes, as a partner's copy of this version says, after the
    // owner's edits it read; the rest keeps the times of those edits, so that none newer on another
    // of their devices is lost.
    const auto edited = [&task, &editedAt, &now](const QStringList &fields) {
        // The task is captured by reference, so this must be called after its fields are set. The
        // listed fields and modifiedAt get new times in the clock.
        SyncFieldClock clock = editedAt.value(task.id);
        clock.merge(SyncFieldClock::editAfter(clock, fields + QStringList { u"modifiedAt"_s }, now));
        const std::optional<QByteArray> payload = SyncJson::encode(task);
        return payload ? std::optional(clock.stamped(*payload)) : std::nullopt;
    };
    QList<RemoteChange> made;
    // Odd days comment and take the task, even days complete it. Comparing with 0 also holds for
    // negative odd days, whose remainder is -1.
    if (day % 2 != 0) {
        const QString text = u"Nice \u2014 I'll take this one"_s;
        const RecordDTO::Comment comment { QUuid::createUuid(), text, partner, now, task.id, std::nullopt };
        task.assigneeID = partner;
        task.modifiedAt = now;
        activity.entityKind = SyncKind::comment.toString();
        activity.action = u"commented"_s;
        activity.detail = text;
        // One millisecond apart, in the order comment, task, activity, so the client times keep
        // the sequence the list has.
        made = { partnerChange(SyncKind::comment, comment.id, SyncJson::encode(comment), now),
                 partnerChange(SyncKind::task, task.id, edited({ u"assigneeID"_s }), now.addMSecs(1)),
                 partnerChange(SyncKind::activity, activity.id, SyncJson::encode(activity), now.addMSecs(2)) };
    } else {
        task.isCompleted = true;
        task.completedAt = now;
        task.modifiedAt = now;
        activity.action = u"completed"_s;
        made = { partnerChange(SyncKind::task, task.id, edited({ u"isCompleted"_s, u"completedAt"_s }), now),
                 partnerChange(SyncKind::activity, activity.id, SyncJson::encode(activity), now.addMSecs(1)) };
    }
    return append(made).isOk();
}
