// What RemoteApplier keeps of the changes other accounts make. A server may hand over more than
// is shared with this user, and a partner's device may send the user's own records back as the
// partner keeps them; the rule is one: who made the record, and whether it is shared with the user
// now.
#include "core/models/activityevent.h"
#include "core/models/changelogentry.h"
#include "core/models/habit.h"
#include "core/models/listgroup.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/records/recordfields.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/recordowner.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// The user's own task, or one of theirs that is shared: the user reads what hangs from it.
bool userSeesTask(const TaskItem &task)
{
    return !task.receivedFromPartner() || task.isSharedWithPartner();
}

// Whether the payload says its record is not shared; one read without the key says nothing.
template<typename Record> bool saysUnshared(const Record &record)
{
    return !record.isShared && !record.missingKeys.contains(u"isShared");
}

// The kinds of the user's records a partner may edit; the servers pass on only their edits of what
// the user shares with them.
bool partnerEdits(const QString &kind)
{
    return kind == SyncKind::task || kind == SyncKind::list || kind == SyncKind::habit;
}

// The title or name a payload carries, for a record that is not here.
QString titleIn(const QByteArray &payload)
{
    const QJsonObject object = SyncJson::decodeObject(payload).value_or(QJsonObject());
    return object.value(object.contains(u"title") ? u"title" : u"name").toString();
}

// The members that say whom a record is shared with: for a task, its list's sharing as well.
const QStringList sharingMembers { u"isShared"_s };
const QStringList taskSharingMembers { u"isShared"_s, u"listID"_s, u"availabilityOnly"_s };

// Whether a task is pinned is each user's own view of it, partner's record or not.
const QStringList usersViewMembers { u"isPinned"_s };

// The members of the user's record that only the user sets: whether and how it is shared, the
// folder of a list, and their view of it.
const QStringList usersOwnMembers =
    QStringList { u"isShared"_s, u"sharesAvailability"_s, u"availabilityOnly"_s, u"groupID"_s, u"groupName"_s }
    + usersViewMembers;

// What a partner edits of the user's list they share: its name, colour and symbol.
const QStringList partnersListMembers { u"name"_s, u"colorHex"_s, u"icon"_s };

// The payload with those members alone, and the times of their edits alone.
QByteArray withOnlyMembers(const QByteArray &payload, const QStringList &members)
{
    const std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object)
        return payload;
    QJsonObject kept;
    QJsonObject keptTimes;
    const QJsonObject editedAt = object->value(SyncFieldClock::payloadKey).toObject();
    for (const QString &member : members + QStringList { u"id"_s }) {
        if (object->contains(member))
            kept.insert(member, object->value(member));
    }
    for (const QString &member : members + QStringList { u"*"_s }) {
        if (editedAt.contains(member))
            keptTimes.insert(member, editedAt.value(member));
    }
    if (object->value(SyncFieldClock::payloadKey).isObject())
        kept.insert(SyncFieldClock::payloadKey, keptTimes);
    return QJsonDocument(kept).toJson(QJsonDocument::Compact);
}

// The payload without those members and the times of their edits: a member a change lacks keeps
// the stored value. Put back as held here, they would read as the author's edits of them in a
// payload without field times, and one that named only an id as an edit of the record.
QByteArray withoutMembers(const QByteArray &payload, const QStringList &members)
{
    std::optional<QJsonObject> object = SyncJson::decodeObject(payload);
    if (!object)
        return payload;
    QJsonObject editedAt = object->value(SyncFieldClock::payloadKey).toObject();
    for (const QString &member : members) {
        object->remove(member);
        editedAt.remove(member);
    }
    if (object->value(SyncFieldClock::payloadKey).isObject())
        object->insert(SyncFieldClock::payloadKey, editedAt);
    return QJsonDocument(*object).toJson(QJsonDocument::Compact);
}
} // namespace

void RemoteApplier::noteSharingIn(const QList<RemoteChange> &changes)
{
    // Each list is as its newest edit of sharing leaves it, applied here or in the batch; at the
    // same instant not sharing wins, as the merge and the servers order the two values.
    const auto newer = [](const Sharing &a, const Sharing &b) {
        return a.editedAt != b.editedAt ? a.editedAt > b.editedAt : !a.isShared && b.isShared;
    };
    // A delete takes the edits made before it, so a share or unshare that arrives after it counts
    // for nothing, as on the owner's devices, which drop it.
    QHash<QUuid, qint64> deletedInBatch;
    for (const RemoteChange &change : changes) {
        if (change.entityKind != SyncKind::list)
            continue;
        const std::optional<QDateTime> editedAt = clientEditTime(change);
        if (change.operation == SyncOperation::remove && editedAt && deletesRecord(change))
            deletedInBatch.insert(change.entityID,
                                  std::max(editedAt->toMSecsSinceEpoch(), deletedInBatch.value(change.entityID)));
        if (change.operation != SyncOperation::upsert || !change.payload)
            continue;
        const auto dto = SyncJson::decode<RecordDTO::List>(*change.payload);
        if (!dto || !editedAt)
            continue;
        const auto inBatch = deletedInBatch.constFind(change.entityID);
        const std::optional<qint64> deletedAt =
            std::max(m_outbox.historyOf(change.entityKind, change.entityID).deletedAt,
                     inBatch != deletedInBatch.cend() ? std::optional(*inBatch) : std::nullopt);
        if (takenByDelete(change, *editedAt, ownersEditOf(change), deletedAt))
            continue;
        const std::optional<SyncFieldClock> clock = SyncFieldClock::ofPayload(*change.payload);
        const std::optional<qint64> fieldTime = clock ? clock->timeOf(u"isShared"_s) : std::nullopt;
        const Sharing sharing { fieldTime.value_or(editedAt->toMSecsSinceEpoch()), dto->isShared };
        if (const auto known = m_listsSharedInBatch.constFind(dto->id);
            known == m_listsSharedInBatch.cend() || newer(sharing, *known))
            m_listsSharedInBatch.insert(dto->id, sharing);
        if (dto->isShared && dto->groupID)
            m_groupsUsedInBatch.insert(*dto->groupID);
    }
    // A partner's list that went as they deleted it comes back only by their newer edit.
    for (const RemoteChange &change : changes) {
        if (change.entityKind != SyncKind::list || !change.authorID || !m_currentPartners.contains(*change.authorID))
            continue;
        const std::optional<SyncFieldClock> clock =
            change.payload ? SyncFieldClock::ofPayload(*change.payload) : std::nullopt;
        const std::optional<QDateTime> editedAt = clientEditTime(change);
        const std::optional<qint64> newest =
            clock ? clock->newest() : (editedAt ? std::optional(editedAt->toMSecsSinceEpoch()) : std::nullopt);
        if (change.operation == SyncOperation::remove)
            m_listsBackInBatch.remove(change.entityID);
        else if (newest)
            m_listsBackInBatch.insert(change.entityID, std::max(*newest, m_listsBackInBatch.value(change.entityID)));
    }
    for (const RemoteChange &change : changes) {
        if (change.entityKind == SyncKind::list && change.operation == SyncOperation::remove && change.authorID
            && m_currentPartners.contains(*change.authorID)
            && ownerOf(change.entityKind, change.entityID) == Owner::User)
            m_listsLeftInBatch.insert(change.entityID);
    }
    for (auto it = m_listsSharedInBatch.begin(); it != m_listsSharedInBatch.end(); ++it) {
        const TaskList *held = resolveExistingList(it.key());
        if (const std::optional<qint64> unshared = held ? std::nullopt : unsharedAt(it.key());
            unshared && newer({ *unshared, false }, *it)) {
            *it = { *unshared, false };
            continue;
        }
        const std::optional<qint64> heldAt =
            held ? m_outbox.historyOf(SyncKind::list.toString(), it.key()).applied.timeOf(u"isShared"_s) : std::nullopt;
        // An edit held of the same instant is the one the batch sends again: the batch says what it
        // set, where the user's own edit of a partner's list may have changed the field since.
        if (heldAt && *heldAt > it->editedAt)
            *it = { *heldAt, held->isShared() };
    }
    // Only a partner's change of a tag needs this, so the user's own tasks, which make up most of a
    // large batch, are not read twice.
    for (const RemoteChange &change : changes) {
        if (change.entityKind != SyncKind::task || change.operation != SyncOperation::upsert || !change.payload
            || !change.authorID || *change.authorID == m_me)
            continue;
        const auto dto = SyncJson::decode<RecordDTO::Task>(*change.payload);
        if (dto && (dto->isShared || (dto->listID && userHasList(*dto->listID))))
            m_tagsUsedInBatch.unite(QSet<QUuid>(dto->tagIDs.cbegin(), dto->tagIDs.cend()));
    }
}

std::optional<qint64> RemoteApplier::unsharedAt(const QUuid &listID)
{
    std::optional<qint64> newest;
    for (const ChangeLogEntry *row : m_outbox.rowsOf(SyncKind::list.toString(), listID)) {
        if (row->operation() != SyncOperation::remove || !row->payloadData())
            continue;
        const auto dto = SyncJson::decode<RecordDTO::List>(*row->payloadData());
        const SyncFieldClock clock = SyncFieldClock::ofPayload(*row->payloadData()).value_or(SyncFieldClock());
        if (dto && saysUnshared(*dto) && clock.timeOf(u"isShared"_s))
            newest = std::max(newest.value_or(0), *clock.timeOf(u"isShared"_s));
    }
    return newest;
}

std::optional<QByteArray> RemoteApplier::unshareIn(const RemoteChange &change, const SyncFieldClock &clock)
{
    const auto dto = change.entityKind == SyncKind::list && change.payload
        ? SyncJson::decode<RecordDTO::List>(*change.payload)
        : std::nullopt;
    const std::optional<qint64> at = clock.timeOf(u"isShared"_s);
    if (!dto || !saysUnshared(*dto) || !at)
        return std::nullopt;
    const QJsonObject unshare { { u"id"_s, UuidText::format(change.entityID) }, { u"isShared"_s, false } };
    return SyncFieldClock::fieldsAt({ u"isShared"_s }, QDateTime::fromMSecsSinceEpoch(*at, Qt::UTC))
        .stamped(QJsonDocument(unshare).toJson(QJsonDocument::Compact));
}

void RemoteApplier::keepUnshareOf(const RemoteChange &change, const QDateTime &editTime, const SyncFieldClock &named,
                                  const std::optional<qint64> &ownersEdit)
{
    if (change.entityKind != SyncKind::list || change.operation != SyncOperation::upsert || !change.payload
        || !m_partner || !m_currentPartners.contains(*m_partner)
        || ownerOf(change.entityKind, change.entityID) != Owner::Nobody)
        return;
    const SyncRecordHistory history = m_outbox.historyOf(change.entityKind, change.entityID);
    if (history.deletedByUser || takenByDelete(change, editTime, ownersEdit, history.deletedAt))
        return;
    const SyncFieldClock clock = SyncFieldClock::carriedBy(*change.payload, editTime);
    const std::optional<qint64> at = unshareIn(change, clock) ? clock.timeOf(u"isShared"_s) : std::nullopt;
    if (at && *at > unsharedAt(change.entityID).value_or(*at - 1))
        noteWithdrawn(change, editTime, named, ownersEdit);
}

RemoteApplier::Owner RemoteApplier::ownerOf(const QString &kind, const QUuid &id)
{
    return RecordOwner::of(kind, id, m_context);
}

RemoteApplier::PartnerVerdict RemoteApplier::judge(RemoteChange &change)
{
    // A partner's record that is not here, as they deleted it or stopped sharing it or as the user
    // removed it, is theirs to bring back: the user's other devices may still send it, and what
    // they send of it names whose it is, so that it never becomes hers here.
    if (!change.authorID || *change.authorID == m_me) {
        const bool partnersGone = change.operation == SyncOperation::upsert
            && ownerOf(change.entityKind, change.entityID) == Owner::Nobody
            && ((m_namedOwner && *m_namedOwner != m_me)
                || m_outbox.historyOf(change.entityKind, change.entityID).deletedByPartner);
        return partnersGone ? PartnerVerdict::KeepOut : PartnerVerdict::Apply;
    }
    // A former partner, or a stranger a server let through, changes nothing here.
    if (!m_currentPartners.contains(*change.authorID))
        return PartnerVerdict::KeepOut;
    const QString &kind = change.entityKind;
    const bool isDelete = change.operation == SyncOperation::remove;
    // Someone's account reaches their partners only as they keep it themselves.
    if (kind == SyncKind::account)
        return change.entityID == *change.authorID ? PartnerVerdict::Apply : PartnerVerdict::KeepOut;
    // Entries are never edited; only their author takes one back.
    if (kind == SyncKind::activity) {
        if (isDelete) {
            const ActivityEvent *event = SyncFetch::byID<ActivityEvent>(change.entityID, m_context);
            return event && event->authorID() == change.authorID ? PartnerVerdict::Apply : PartnerVerdict::KeepOut;
        }
        const auto dto = change.payload ? SyncJson::decode<RecordDTO::Activity>(*change.payload) : std::nullopt;
        if (!dto)
            return PartnerVerdict::Apply;
        return dto->isShared && followsSubject(*dto) ? PartnerVerdict::Apply : PartnerVerdict::KeepOut;
    }
    // What the change would leave of the record: an older trash, unshare or move it carries along
    // is not its edit.
    const auto merged = [&](const SyncFieldClock &here) {
        RemoteChange result = change;
        result.payload = asMerged(change, here);
        return result;
    };
    const SyncRecordHistory history = m_outbox.historyOf(kind, change.entityID);
    switch (ownerOf(kind, change.entityID)) {
    case Owner::User:
        // What the user does not share with them is not theirs to change.
        if (partnerEdits(kind) && !mayHaveBeenShared(kind, change.entityID))
            return PartnerVerdict::KeepOut;
        // Trashing or unsharing the user's record would hide it as a delete would.
        if (isDelete || (change.payload && hidesUsersRecord(merged(history.clock))))
            return PartnerVerdict::KeepUsers;
        // Only its author changes a comment, and nobody but the user their tags, folders, filters,
        // templates and focus sessions, which they share with no one.
        if (!partnerEdits(kind))
            return PartnerVerdict::KeepOut;
        if (change.payload)
            change.payload = kind == SyncKind::list ? withOnlyMembers(*change.payload, partnersListMembers)
                                                    : withoutMembers(*change.payload, usersOwnMembers);
        return PartnerVerdict::Apply;
    case Owner::Partner: {
        if (isDelete || !change.payload)
            return PartnerVerdict::Apply;
        // Whether it is still shared with the user is its owner's to say: the user's own edits of
        // it do not count.
        if (!isSharedWithUser(merged(history.applied)))
            return PartnerVerdict::Withdraw;
        change.payload = withoutMembers(*change.payload, usersViewMembers);
        return PartnerVerdict::Apply;
    }
    case Owner::Nobody:
        // What the user deleted, theirs or a partner's they removed from their devices, no
        // partner brings back, and no partner's delete makes theirs: the user's edit made
        // elsewhere after their delete still brings it back. A partner's edit made after it is
        // dropped, and the feed says so.
        if (history.deletedByUser) {
            const std::optional<SyncFieldClock> edited =
                change.payload ? SyncFieldClock::ofPayload(*change.payload) : std::nullopt;
            const std::optional<qint64> editedAt = edited ? edited->newest() : std::nullopt;
            if (!isDelete && partnerEdits(kind) && editedAt && history.latest
                && *editedAt > history.latest->toMSecsSinceEpoch())
                noteDroppedEdit(kind, change.entityID, titleIn(*change.payload), m_partner);
            return PartnerVerdict::KeepOut;
        }
        break;
    }
    // A delete of what is not here may still take a partner's busy block with it.
    if (isDelete || !change.payload || isSharedWithUser(change))
        return PartnerVerdict::Apply;
    return PartnerVerdict::KeepOut;
}

bool RemoteApplier::sharingEditedSinceCaughtUp(const QString &kind, const QUuid &id)
{
    const QStringList &members = kind == SyncKind::task ? taskSharingMembers : sharingMembers;
    const QList<ChangeLogEntry *> rows = m_outbox.rowsOf(kind, id);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ChangeLogEntry &row = *rows.at(i);
        if (!serverMayLack(row))
            continue;
        if (row.operation() == SyncOperation::remove)
            return true;
        const SyncFieldClock clock = SyncFieldClock::ofRow(row);
        const QStringList own = clock.ownFields();
        // A row of the whole record stands for an edit of each field, unless it made the record.
        if (std::any_of(members.cbegin(), members.cend(),
                        [&](const QString &member) { return own.contains(member) || (i > 0 && clock.timeOf(member)); }))
            return true;
    }
    return false;
}

bool RemoteApplier::serverMayLack(const ChangeLogEntry &row) const
{
    return SyncRecordHistory::isLocalEdit(row)
        && (!row.synced() || !m_caughtUpAt || (row.sentAt() && *row.sentAt() >= *m_caughtUpAt));
}

bool RemoteApplier::mayHaveBeenShared(const QString &kind, const QUuid &id)
{
    if (sharingEditedSinceCaughtUp(kind, id))
        return true;
    if (kind == SyncKind::task) {
        const TaskItem *task = resolveTask(id);
        if (!task || task->isSharedWithPartner())
            return true;
        // A task whose list went here waits for it, filed in it as the server holds it: shared
        // where the list is here again by an earlier change of the batch, or where the server may
        // hold it still.
        std::optional<QUuid> listID = task->list() ? std::optional(task->list()->id()) : std::nullopt;
        if (const std::optional<QJsonValue> waiting =
                listID ? std::nullopt : m_outbox.historyOf(kind, id).waitingLink(u"listID"_s);
            waiting && waiting->isString()) {
            listID = QUuid::fromString(waiting->toString());
            if (const TaskList *list = resolveExistingList(*listID); list && list->isShared())
                return true;
        }
        return listID && sharingEditedSinceCaughtUp(SyncKind::list.toString(), *listID);
    }
    if (kind == SyncKind::list) {
        const TaskList *list = resolveExistingList(id);
        return !list || list->isShared();
    }
    const Habit *habit = kind == SyncKind::habit ? SyncFetch::byID<Habit>(id, m_context) : nullptr;
    return !habit || habit->isShared();
}

bool RemoteApplier::isSharedWithUser(const RemoteChange &change)
{
    const QString &kind = change.entityKind;
    const QByteArray &payload = *change.payload;
    if (kind == SyncKind::task) {
        const auto dto = SyncJson::decode<RecordDTO::Task>(payload);
        if (!dto)
            return true;
        // A member the payload lacks, as an older writer's, keeps the value held here.
        const TaskItem *held = resolveTask(change.entityID);
        const bool isShared = RecordFields::carries(*dto, u"isShared") ? dto->isShared : held && held->isShared();
        const TaskList *heldList = held ? held->list() : nullptr;
        const std::optional<QUuid> listID = RecordFields::carries(*dto, u"listID")
            ? dto->listID
            : (heldList ? std::optional(heldList->id()) : std::nullopt);
        return isShared || dto->availabilityOnly.value_or(false) || (listID && userHasList(*listID));
    }
    if (kind == SyncKind::list) {
        // Its owner's newest edit of sharing in the batch decides for each change of it, not
        // sharing winning a tie: an unshare that a newer share undoes takes nothing away (its
        // tasks, and the user's edits of them, stay as they are), and a share that an unshare of
        // the same instant overrules brings nothing.
        const auto dto = SyncJson::decode<RecordDTO::List>(payload);
        if (const auto inBatch = m_listsSharedInBatch.constFind(change.entityID);
            inBatch != m_listsSharedInBatch.cend())
            return inBatch->isShared;
        return !dto || dto->isShared;
    }
    if (kind == SyncKind::habit) {
        const auto dto = SyncJson::decode<RecordDTO::Habit>(payload);
        return !dto || dto->isShared;
    }
    if (kind == SyncKind::comment) {
        const auto dto = SyncJson::decode<RecordDTO::Comment>(payload);
        if (!dto || dto->isShared.value_or(false))
            return true;
        if (!dto->taskID)
            return false;
        if (const TaskItem *task = resolveTask(*dto->taskID))
            return userSeesTask(*task);
        // A task the user deleted may come back by a newer edit made elsewhere: the comment waits
        // for it here as it does where it came before the delete, so every device holds it alike.
        return m_outbox.historyOf(SyncKind::task.toString(), *dto->taskID).deletedByUser;
    }
    // A tag or folder of theirs comes with the shared records that use it, and only with them.
    if (kind == SyncKind::tag) {
        if (m_tagsUsedInBatch.contains(change.entityID))
            return true;
        const Tag *tag = SyncFetch::byID<Tag>(change.entityID, m_context);
        const QList<TaskItem *> tasks = tag ? tag->tasks() : QList<TaskItem *>();
        return std::any_of(tasks.cbegin(), tasks.cend(), [](const TaskItem *task) { return userSeesTask(*task); });
    }
    if (kind == SyncKind::group) {
        if (m_groupsUsedInBatch.contains(change.entityID))
            return true;
        const ListGroup *group = SyncFetch::byID<ListGroup>(change.entityID, m_context);
        const QList<TaskList *> lists = group ? group->lists() : QList<TaskList *>();
        return std::any_of(lists.cbegin(), lists.cend(),
                           [](const TaskList *list) { return !list->receivedFromPartner() || list->isShared(); });
    }
    // Saved filters, templates and focus sessions are never shared.
    return false;
}

bool RemoteApplier::userHasList(const QUuid &id)
{
    const TaskList *list = resolveExistingList(id);
    if (list && !list->receivedFromPartner())
        return true;
    const SyncRecordHistory history = m_outbox.historyOf(SyncKind::list.toString(), id);
    if (!list && history.deletedByUser)
        return false;
    // Its owner's delete took it, whatever sharing the batch overruled with it, unless their newer
    // edit later in the batch brings it back: a device that holds a task's filing into it while
    // the filing waits still names it.
    if (!list && history.deletedByPartner && !history.withdrawn
        && m_listsBackInBatch.value(id) <= history.latest.value_or(QDateTime()).toMSecsSinceEpoch())
        return false;
    if (const auto inBatch = m_listsSharedInBatch.constFind(id); inBatch != m_listsSharedInBatch.cend())
        return inBatch->isShared;
    return list && list->isShared() && history.latest;
}

bool RemoteApplier::followsSubject(const RecordDTO::Activity &entry)
{
    const bool aboutTask = entry.entityKind == SyncKind::task;
    if (!entry.entityID || (!aboutTask && entry.entityKind != SyncKind::list))
        return true;
    const QUuid &id = *entry.entityID;
    if (aboutTask) {
        if (const TaskItem *task = resolveTask(id))
            return task->isSharedWithPartner();
    } else if (const TaskList *list = resolveExistingList(id)) {
        return list->isShared();
    }
    // Gone from here as its owner deleted it or stopped sharing it: the entry says what became of
    // it. One the user never held, or removed from their devices, is no news of theirs.
    const SyncRecordHistory history = m_outbox.historyOf(entry.entityKind, id);
    return history.latest && !history.deletedByUser;
}

bool RemoteApplier::hidesUsersRecord(const RemoteChange &change)
{
    if (!change.payload)
        return false;
    const QString &kind = change.entityKind;
    if (kind == SyncKind::task) {
        const TaskItem *task = resolveTask(change.entityID);
        const auto dto = SyncJson::decode<RecordDTO::Task>(*change.payload);
        return task && dto && ((dto->isInTrash && !task->isInTrash()) || (saysUnshared(*dto) && task->isShared()));
    }
    if (kind == SyncKind::list) {
        const TaskList *list = resolveExistingList(change.entityID);
        const auto dto = SyncJson::decode<RecordDTO::List>(*change.payload);
        return list && dto && saysUnshared(*dto) && list->isShared();
    }
    if (kind == SyncKind::habit) {
        const Habit *habit = SyncFetch::byID<Habit>(change.entityID, m_context);
        const auto dto = SyncJson::decode<RecordDTO::Habit>(*change.payload);
        return habit && dto && saysUnshared(*dto) && habit->isShared();
    }
    return false;
}

void RemoteApplier::keepUsers(const RemoteChange &change, const QDateTime &editTime)
{
    const QString &kind = change.entityKind;
    const QUuid &id = change.entityID;
    if (kind == SyncKind::list && change.operation == SyncOperation::remove) {
        noteKept(kind, id, titleFor(kind, id),
                 QCoreApplication::translate("RemoteApplier", "left this list; it stays here with its tasks"));
        // Nobody else is in it now: it is shared with no one, unless the user shared it since.
        TaskList *list = resolveExistingList(id);
        const std::optional<qint64> sharedAt = m_outbox.historyOf(kind, id).clock.timeOf(u"isShared"_s);
        if (list && list->isShared() && m_currentPartners.size() == 1
            && sharedAt.value_or(0) < editTime.toMSecsSinceEpoch()) {
            list->setIsShared(false);
            m_listsLeft.append({ id, editTime });
        }
        return;
    }
    // The list they left says it for its tasks.
    if (kind == SyncKind::task && change.operation == SyncOperation::remove) {
        const TaskItem *task = resolveTask(id);
        if (task && task->list() && m_listsLeftInBatch.contains(task->list()->id()))
            return;
    }
    if (kind == SyncKind::task || kind == SyncKind::list || kind == SyncKind::habit) {
        noteKept(kind, id, titleFor(kind, id),
                 QCoreApplication::translate("RemoteApplier", "stays here; they removed it from their devices"));
    }
}

void RemoteApplier::noteDroppedEdit(const QString &kind, const QUuid &id, const QString &title,
                                    const std::optional<QUuid> &author)
{
    noteKept(kind, id, title,
             QCoreApplication::translate("RemoteApplier", "edited it after you deleted it; it stays deleted"), author);
}

void RemoteApplier::noteKept(const QString &kind, const QUuid &id, const QString &title, const QString &detail)
{
    noteKept(kind, id, title, detail, m_partner);
}

void RemoteApplier::noteKept(const QString &kind, const QUuid &id, const QString &title, const QString &detail,
                             const std::optional<QUuid> &author)
{
    // Each later edit that would do the same again tells nothing new.
    FetchDescriptor<ActivityEvent> newest;
    newest.predicate = [&id](const ActivityEvent &event) { return event.entityID() == id; };
    newest.sortBy = { SortDescriptor<ActivityEvent>::by(&ActivityEvent::createdAt, Qt::DescendingOrder) };
    newest.limit = 1;
    const QList<ActivityEvent *> last = m_context.fetch(newest).valueOr({});
    if (!last.isEmpty() && last.first()->action() == ActivityLogger::Action::kept && last.first()->detail() == detail
        && last.first()->authorID() == author)
        return;
    m_context.insert(new ActivityEvent(kind, id, title, ActivityLogger::Action::kept, detail, author));
}

TaskList *RemoteApplier::resolveExistingList(const QUuid &id)
{
    if (TaskList *cached = m_listCache.value(id))
        return cached;
    TaskList *list = SyncFetch::byID<TaskList>(id, m_context);
    if (list)
        m_listCache.insert(id, list);
    return list;
}
