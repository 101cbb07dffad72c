// The links of RemoteApplier that wait: subtasks and comments whose task is not in the store, and
// tasks whose list or tag is not, down to a partner's task that waits whole for its list.
#include "core/models/changelogentry.h"
#include "core/models/tag.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/records/recordfields.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Marks the record's link as waiting, with when it was set, on the row of its last sent or applied
// edit. The link it loses here is still its newest edit elsewhere: what this device sends of it
// must not pass for a newer one, and an older edit of it must not pass for one here.
template<typename T>
void keepWaiting(const QString &kind, const T &record, SyncOutboxIndex &outbox, const ModelContext &context)
{
    const SyncRecordHistory history = outbox.historyOf(kind, record.id());
    const std::optional<QByteArray> snapshot = RecordSnapshot::of(kind, record.id(), context);
    if (history.sentRow && snapshot)
        history.sentRow->setPayloadData(history.stamped(*snapshot));
}

// Whether this device has sent the record: only a copy sent from here while a link waited lacks
// it, so a record that came and was linked before it went anywhere need not go again.
bool sentFromHere(const QList<ChangeLogEntry *> &rows)
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const ChangeLogEntry *row) { return row->sentAt().has_value(); });
}
} // namespace

void RemoteApplier::forgetLinkTime(const QString &kind, const QString &link, const QUuid &id)
{
    for (ChangeLogEntry *row : m_outbox.rowsOf(kind, id)) {
        SyncFieldClock clock = SyncFieldClock::ofRow(*row);
        if (clock.isEmpty())
            continue;
        clock.set(link, 0);
        row->setFieldTimes(clock.toStored());
    }
}

void RemoteApplier::holdLinkTime(const QString &kind, const QString &link, const QUuid &id, const QDateTime &at)
{
    const SyncRecordHistory history = m_outbox.historyOf(kind, id);
    ChangeLogEntry *row = history.sentRow ? history.sentRow : history.appliedRow;
    if (!row) {
        row = m_context.insert(new ChangeLogEntry(kind, id, SyncOperation::upsert.toString(), std::nullopt));
        row->setSynced(true);
        row->setTimestamp(at);
        row->setFieldTimes(SyncFieldClock().toStored());
    }
    SyncFieldClock clock = SyncFieldClock::ofRow(*row);
    clock.merge(SyncFieldClock::fieldsAt({ link }, at));
    row->setFieldTimes(clock.toStored());
}

void RemoteApplier::letGo(TaskItem &task)
{
    const QString taskKind = SyncKind::task.toString();
    const QString commentKind = SyncKind::comment.toString();
    for (TaskItem *subtask : task.subtasks()) {
        keepWaiting(taskKind, *subtask, m_outbox, m_context);
        forgetLinkTime(taskKind, u"parentID"_s, subtask->id());
        subtask->setParentTask(nullptr);
    }
    for (TaskComment *comment : task.comments()) {
        keepWaiting(commentKind, *comment, m_outbox, m_context);
        forgetLinkTime(commentKind, u"taskID"_s, comment->id());
        comment->setTask(nullptr);
    }
}

void RemoteApplier::letGo(TaskList &list)
{
    for (TaskItem *task : list.tasks()) {
        letGoOfFiling(*task, u"listID"_s);
        task->setList(nullptr);
    }
}

void RemoteApplier::letGo(Tag &tag)
{
    for (const TaskItem *task : tag.tasks())
        letGoOfFiling(*task, u"tagIDs"_s);
}

void RemoteApplier::letGoOfFiling(const TaskItem &task, const QString &link)
{
    const QString kind = SyncKind::task.toString();
    if (!m_partner)
        keepWaiting(kind, task, m_outbox, m_context);
    forgetLinkTime(kind, link, task.id());
}

QByteArray RemoteApplier::waitingPayload(const RemoteChange &change)
{
    std::optional<QJsonObject> object =
        change.payload && change.entityKind == SyncKind::task ? SyncJson::decodeObject(*change.payload) : std::nullopt;
    if (!object)
        return change.payload.value_or(QByteArray());
    const auto went = [&](const QString &kind, const QJsonValue &id) {
        return !m_partner && id.isString() && wentByUser(kind, QUuid::fromString(id.toString()));
    };
    if (!went(SyncKind::list.toString(), object->value(u"listID"))) {
        object->remove(u"listID"_s);
        object->remove(u"listName"_s);
    }
    const QJsonArray tags = object->value(u"tagIDs").toArray();
    if (std::none_of(tags.cbegin(), tags.cend(),
                     [&](const QJsonValue &id) { return went(SyncKind::tag.toString(), id); })) {
        object->remove(u"tagIDs"_s);
        object->remove(u"tagNames"_s);
    }
    // A payload that names a member's edit but lacks the member reads as clearing it: what waits
    // names only the edits of what it carries.
    for (const QLatin1StringView times : { SyncFieldClock::payloadKey, SyncFieldClock::partnerPayloadKey }) {
        QJsonObject edited = object->value(times).toObject();
        if (edited.isEmpty())
            continue;
        for (const QString &member : edited.keys()) {
            if (member != u"*" && !object->contains(member))
                edited.remove(member);
        }
        object->insert(times, edited);
    }
    return SyncJson::encode(*object).value_or(*change.payload);
}

std::optional<QByteArray> RemoteApplier::waitingAfter(const RemoteChange &change, bool waits,
                                                      const RecordCopy::Fields &set, const SyncRecordHistory &before)
{
    const std::optional<QByteArray> payload = waits ? std::optional(waitingPayload(change)) : std::nullopt;
    QJsonObject object = (payload ? SyncJson::decodeObject(*payload) : std::nullopt)
                             .value_or(QJsonObject { { u"id"_s, UuidText::format(change.entityID) } });
    SyncFieldClock clock = (payload ? SyncFieldClock::ofPayload(*payload) : std::nullopt).value_or(SyncFieldClock());
    bool anyWaits = waits;
    for (const QString &link : SyncRecordHistory::waitingLinksOf(change.entityKind)) {
        const std::optional<QJsonValue> waiting = before.waitingLink(link);
        if (!waiting || set.has(link))
            continue;
        object.insert(link, *waiting);
        clock.set(link, before.waiting.timeOf(link).value_or(0));
        anyWaits = true;
    }
    if (!anyWaits)
        return std::nullopt;
    return clock.stamped(SyncJson::encode(object).value_or(QByteArray()));
}

bool RemoteApplier::waitsAside(const RemoteChange &change)
{
    if (!m_partner || !m_currentPartners.contains(*m_partner) || change.operation != SyncOperation::upsert
        || !change.payload || m_outbox.historyOf(change.entityKind, change.entityID).deletedByUser)
        return false;
    if (change.entityKind == SyncKind::comment) {
        return !SyncFetch::byID<TaskComment>(change.entityID, m_context)
            && (!m_outbox.keptAsideOf(change.entityKind, change.entityID).isEmpty()
                || onTaskKeptAside(*change.payload));
    }
    if (change.entityKind != SyncKind::task || resolveTask(change.entityID))
        return false;
    // A later change of one kept aside waits with it, wherever it files the task: taken without
    // it, the earlier one would show the task where its newer edit took it out of sight.
    if (!m_outbox.keptAsideOf(change.entityKind, change.entityID).isEmpty())
        return true;
    const auto dto = SyncJson::decode<RecordDTO::Task>(*change.payload);
    if (!dto || !dto->listID || resolveExistingList(*dto->listID))
        return false;
    // Not one the user removed from their devices: no partner brings that back.
    const SyncRecordHistory list = m_outbox.historyOf(SyncKind::list.toString(), *dto->listID);
    return list.wentOnce && !list.deletedByUser;
}

bool RemoteApplier::onTaskKeptAside(const QByteArray &commentPayload)
{
    const auto dto = SyncJson::decode<RecordDTO::Comment>(commentPayload);
    return dto && dto->taskID && !resolveTask(*dto->taskID)
        && !m_outbox.keptAsideOf(SyncKind::task.toString(), *dto->taskID).isEmpty();
}

bool RemoteApplier::inListLookingUnshared(const QByteArray &taskPayload)
{
    const auto dto = SyncJson::decode<RecordDTO::Task>(taskPayload);
    const TaskList *list = dto && !dto->isShared && dto->listID ? resolveExistingList(*dto->listID) : nullptr;
    return list && list->receivedFromPartner() && !list->isShared();
}

std::optional<RemoteChange> RemoteApplier::asideOnWithdrawal(const RemoteChange &change)
{
    const bool isTask = change.entityKind == SyncKind::task;
    if (!change.payload || (!isTask && change.entityKind != SyncKind::comment))
        return std::nullopt;
    const SyncRecordHistory history = m_outbox.historyOf(change.entityKind, change.entityID);
    RemoteChange aside = change;
    aside.payload = asMerged(change, history.applied);
    if (isTask ? !inListLookingUnshared(*aside.payload) : !onTaskKeptAside(*aside.payload))
        return std::nullopt;
    // The owner's newer edits held here go with it: no one may send them again.
    if (std::optional<SyncFieldClock> clock = SyncFieldClock::ofPayload(*change.payload)) {
        clock->merge(history.applied);
        aside.payload = clock->stamped(*aside.payload);
    }
    return aside;
}

void RemoteApplier::keepAside(const RemoteChange &change)
{
    // One row for each record: a later change joins the one kept, each member at its newest edit.
    // A store of an earlier release may hold several; they join here too. The row is recorded anew,
    // so that the outbox's index reads what the joined change waits for.
    std::optional<RemoteChange> earlier;
    for (ChangeLogEntry *each : m_outbox.keptAsideOf(change.entityKind, change.entityID)) {
        if (const std::optional<RemoteChange> keptChange = keptChangeOf(*each))
            earlier = earlier ? joinedChanges(*earlier, *keptChange) : *keptChange;
        m_context.remove(each);
    }
    const RemoteChange joined = earlier ? joinedChanges(*earlier, change) : change;
    auto *row =
        m_context.insert(new ChangeLogEntry(change.entityKind, change.entityID, change.operation, std::nullopt));
    row->setSynced(true);
    row->setIsLocalEdit(false);
    row->setKeptAside(true);
    row->setFieldTimes(SyncFieldClock().toStored());
    row->setOperation(joined.operation);
    row->setPayloadData(QJsonDocument(joined.toJson()).toJson(QJsonDocument::Compact));
    row->setTimestamp(joined.updatedAt);
}

void RemoteApplier::dropKeptAside(const RemoteChange &deleted, const QDateTime &deletedAt)
{
    // What was edited after the delete may still come back with its list.
    for (ChangeLogEntry *row : m_outbox.keptAsideOf(deleted.entityKind, deleted.entityID)) {
        const std::optional<RemoteChange> kept = keptChangeOf(*row);
        const std::optional<SyncFieldClock> clock =
            kept && kept->payload ? SyncFieldClock::ofPayload(*kept->payload) : std::nullopt;
        const std::optional<QDateTime> keptAt = kept ? clientEditTime(*kept) : std::nullopt;
        const qint64 editedAt = clock ? clock->newest().value_or(0) : keptAt.value_or(QDateTime()).toMSecsSinceEpoch();
        if (editedAt <= deletedAt.toMSecsSinceEpoch())
            m_context.remove(row);
    }
}

std::optional<RemoteChange> RemoteApplier::keptChangeOf(const ChangeLogEntry &row)
{
    const std::optional<QJsonObject> object =
        row.payloadData() ? SyncJson::decodeObject(*row.payloadData()) : std::nullopt;
    return object ? RemoteChange::fromJson(*object) : std::nullopt;
}

RemoteChange RemoteApplier::joinedChanges(const RemoteChange &earlier, const RemoteChange &later)
{
    const std::optional<QJsonObject> before = earlier.payload ? SyncJson::decodeObject(*earlier.payload) : std::nullopt;
    const std::optional<QJsonObject> after = later.payload ? SyncJson::decodeObject(*later.payload) : std::nullopt;
    const std::optional<QDateTime> beforeAt = clientEditTime(earlier);
    const std::optional<QDateTime> afterAt = clientEditTime(later);
    if (earlier.operation != SyncOperation::upsert || later.operation != SyncOperation::upsert || !before || !after
        || !beforeAt || !afterAt)
        return later;
    const SyncFieldClock beforeClock = SyncFieldClock::carriedBy(*earlier.payload, *beforeAt);
    const SyncFieldClock afterClock = SyncFieldClock::carriedBy(*later.payload, *afterAt);
    QJsonObject merged = *before;
    for (auto it = after->constBegin(); it != after->constEnd(); ++it) {
        const std::optional<qint64> afterTime = afterClock.timeOf(it.key());
        const std::optional<qint64> beforeTime = beforeClock.timeOf(it.key());
        if (!beforeTime || (afterTime && *afterTime >= *beforeTime))
            merged.insert(it.key(), it.value());
    }
    merged.remove(SyncFieldClock::partnerPayloadKey);
    SyncFieldClock clock = beforeClock;
    clock.merge(afterClock);
    // A field either names as a partner's edit stays one where that edit is the one joined.
    SyncFieldClock named;
    for (const RemoteChange *change : { &earlier, &later })
        named.merge(
            SyncFieldClock::ofPayload(*change->payload, SyncFieldClock::partnerPayloadKey).value_or(SyncFieldClock()));
    named = clock.split(named).named;
    RemoteChange joined = later;
    joined.clientUpdatedAt = std::max(*beforeAt, *afterAt);
    joined.payload = clock.stamped(SyncJson::encode(merged).value_or(*later.payload));
    if (!named.isEmpty())
        joined.payload = named.stamped(*joined.payload, SyncFieldClock::partnerPayloadKey);
    // The owner's newest edit either tells of, as the newer change may not.
    const std::optional<qint64> ownersBefore = SyncFieldClock::ownerEditOf(*earlier.payload);
    if (const std::optional<qint64> ownersAfter = SyncFieldClock::ownerEditOf(*later.payload);
        ownersBefore && (!ownersAfter || *ownersAfter < *ownersBefore))
        joined.payload = SyncFieldClock::withOwnerEdit(*joined.payload, *ownersBefore);
    return joined;
}

void RemoteApplier::takeKeptAside(const QList<RemoteChange> &batch)
{
    struct Kept {
        ChangeLogEntry *row;
        std::optional<RemoteChange> change;
        // The task it waits for: its own, or the one a comment is on.
        std::optional<QUuid> taskID;
    };
    // Only what the batch changed can make a kept change due: the list it waits for, or its task,
    // came or changed. The others are not read: the kept rows may be many, the batch's few.
    QList<ChangeLogEntry *> touched;
    QSet<ChangeLogEntry *> seen;
    const auto consider = [&](const QList<ChangeLogEntry *> &rows) {
        for (ChangeLogEntry *row : rows) {
            if (!seen.contains(row)) {
                seen.insert(row);
                touched.append(row);
            }
        }
    };
    for (const RemoteChange &change : batch) {
        consider(m_outbox.keptAsideFor(change.entityID));
        if (change.entityKind == SyncKind::task)
            consider(m_outbox.keptAsideOf(change.entityKind, change.entityID));
    }
    QList<Kept> rows;
    QSet<QUuid> due;
    for (ChangeLogEntry *row : std::as_const(touched)) {
        const std::optional<RemoteChange> change = keptChangeOf(*row);
        if (row->entityKind() == SyncKind::comment) {
            const auto dto =
                change && change->payload ? SyncJson::decode<RecordDTO::Comment>(*change->payload) : std::nullopt;
            rows.append({ row, change, dto ? dto->taskID : std::nullopt });
            continue;
        }
        const auto dto = change && change->payload ? SyncJson::decode<RecordDTO::Task>(*change->payload) : std::nullopt;
        // One that waits for a list the user removed from her devices waits for what never comes back.
        if (dto && dto->listID && wentByUser(SyncKind::list.toString(), *dto->listID)) {
            m_context.remove(row);
            continue;
        }
        // One that cannot be read is dropped; one that files the task nowhere waits with the rest.
        if (!dto || (dto->listID && userHasList(*dto->listID)) || resolveTask(dto->id))
            due.insert(row->entityID());
        rows.append({ row, change, row->entityID() });
    }
    // And the comments on a task that is due, which wait for it.
    for (const QUuid &taskID : std::as_const(due)) {
        for (ChangeLogEntry *row : m_outbox.keptAsideFor(taskID)) {
            if (row->entityKind() == SyncKind::comment && !seen.contains(row)) {
                seen.insert(row);
                rows.append({ row, keptChangeOf(*row), taskID });
            }
        }
    }
    // In the order they came.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Kept &a, const Kept &b) { return a.row->timestamp() < b.row->timestamp(); });
    // A task's later changes, which may move it out of sight again, go with the one that is due,
    // and the comments on it after them, for it to take them.
    QList<RemoteChange> taken;
    for (const bool comments : { false, true }) {
        for (const Kept &kept : std::as_const(rows)) {
            if ((kept.row->entityKind() == SyncKind::comment) != comments
                || (kept.change && !(kept.taskID && (due.contains(*kept.taskID) || resolveTask(*kept.taskID)))))
                continue;
            if (kept.change)
                taken.append(*kept.change);
            m_context.remove(kept.row);
        }
    }
    // The judge weighs each as it would have, by who sent it and what is shared now.
    for (const RemoteChange &change : std::as_const(taken))
        process(change);
}

void RemoteApplier::linkWaitingRecords()
{
    FetchDescriptor<ChangeLogEntry> waiting;
    waiting.predicate = [](const ChangeLogEntry &e) {
        return e.synced() && e.payloadData() && !e.keptAside()
            && (e.entityKind() == SyncKind::task || e.entityKind() == SyncKind::comment);
    };
    for (ChangeLogEntry *row : m_context.fetch(waiting).valueOr({})) {
        if (linkWaiting(*row))
            row->setPayloadData(std::nullopt);
    }
}

bool RemoteApplier::linkWaiting(ChangeLogEntry &row)
{
    // A newer edit of the link, made here or applied, has said where it belongs since, even one
    // that waits itself for a record that is not here. Edits of other fields do not: they leave
    // the link waiting. A payload without field times stands for its whole record, as of the row
    // it waits on.
    const QByteArray payload = row.payloadData().value_or(QByteArray());
    const bool isTask = row.entityKind() == SyncKind::task;
    const QString link = SyncRecordHistory::waitingLinksOf(row.entityKind()).constFirst();
    const std::optional<SyncFieldClock> made = SyncFieldClock::ofPayload(payload);
    const SyncRecordHistory history = m_outbox.historyOf(row.entityKind(), row.entityID());
    // Both are weighed, so that each link that can be taken is.
    const bool listLinked = !isTask || !made || linkWaitingFiling(row, u"listID"_s, *made, history);
    const bool tagsLinked = !isTask || !made || linkWaitingFiling(row, u"tagIDs"_s, *made, history);
    const bool filed = listLinked && tagsLinked;
    const bool timed = made && made->timeOf(link).has_value();
    const qint64 madeAt = timed ? made->timeOf(link).value_or(0) : 0;
    const qint64 newestLink =
        std::max(history.clock.timeOf(link).value_or(0), history.waiting.timeOf(link).value_or(0));
    // The payload may wait for the list or tags alone: a link the record holds as of that edit, or
    // newer, has nothing to wait for.
    const bool held = timed && history.clock.timeOf(link).value_or(0) >= madeAt;
    if (held || (timed ? newestLink > madeAt : history.latest && *history.latest > row.timestamp()))
        return filed;
    TaskItem *task = nullptr;
    bool linked = true;
    if (isTask) {
        TaskItem *subtask = resolveTask(row.entityID());
        const auto dto = SyncJson::decode<RecordDTO::Task>(payload);
        if (!subtask || !dto || !dto->parentID)
            return filed;
        task = resolveTask(*dto->parentID);
        // The parent may have come back under the subtask meanwhile: the loop is weighed as one
        // met in a change, by when each of its links was made.
        linked = task && task != subtask
            && admitParent(*subtask, *task, timed ? QDateTime::fromMSecsSinceEpoch(madeAt, Qt::UTC) : row.timestamp());
        if (linked)
            subtask->setParentTask(task);
    } else {
        TaskComment *comment = SyncFetch::byID<TaskComment>(row.entityID(), m_context);
        const auto dto = SyncJson::decode<RecordDTO::Comment>(payload);
        if (!comment || !dto || !dto->taskID)
            return true;
        task = resolveTask(*dto->taskID);
        if (task)
            comment->setTask(task);
    }
    if (!task)
        return false;
    // Held as the edit that made it had it at last, the link takes that edit's time, which it
    // could not while it waited; what this device sent of the record meanwhile lacked it, so the
    // record goes again. A link that lost to a loop's newer link goes as that loop's edit.
    if (timed && linked) {
        SyncFieldClock clock = SyncFieldClock::ofRow(row);
        clock.merge(SyncFieldClock::fieldsAt({ link }, QDateTime::fromMSecsSinceEpoch(madeAt, Qt::UTC)));
        row.setFieldTimes(clock.toStored());
        if (sentFromHere(m_outbox.rowsOf(row.entityKind(), row.entityID())))
            m_newerHere.append({ row.entityKind(), row.entityID() });
    }
    return filed;
}

bool RemoteApplier::linkWaitingFiling(ChangeLogEntry &row, const QString &link, const SyncFieldClock &made,
                                      const SyncRecordHistory &history)
{
    // Only a link the task lacks waits: one it holds at that edit's time or newer does not, nor one
    // that another edit, waiting too, set since.
    const std::optional<qint64> madeAt = made.timeOf(link);
    if (!madeAt || history.clock.timeOf(link).value_or(0) >= *madeAt
        || history.waiting.timeOf(link).value_or(0) > *madeAt)
        return true;
    TaskItem *task = resolveTask(row.entityID());
    const auto dto = SyncJson::decode<RecordDTO::Task>(*row.payloadData());
    if (!task || !dto || !RecordFields::carries(*dto, link))
        return true;
    if (link == u"listID") {
        TaskList *list = dto->listID ? resolveExistingList(*dto->listID) : nullptr;
        if (dto->listID && !list)
            return false;
        task->setList(list);
    } else {
        // The tags that are here show meanwhile; the link waits for the rest.
        QList<Tag *> tags;
        for (const QUuid &id : dto->tagIDs) {
            if (Tag *tag = SyncFetch::byID<Tag>(id, m_context))
                tags.append(tag);
        }
        if (tags != task->tags())
            task->setTags(tags);
        if (tags.size() < dto->tagIDs.size())
            return false;
    }
    SyncFieldClock clock = SyncFieldClock::ofRow(row);
    clock.merge(SyncFieldClock::fieldsAt({ link }, QDateTime::fromMSecsSinceEpoch(*madeAt, Qt::UTC)));
    row.setFieldTimes(clock.toStored());
    m_newerHere.append({ row.entityKind(), row.entityID() });
    return true;
}
