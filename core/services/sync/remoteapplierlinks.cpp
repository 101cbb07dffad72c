// The links of RemoteApplier that wait: subtasks and comments whose task is not in the store.
#include "core/models/changelogentry.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncfieldclock.h"
#include "core/services/sync/syncoutboxindex.h"
#include "core/services/sync/syncrecordhistory.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

namespace {
// Marks the record's link as waiting, with when it was set, on the row of its last sent or applied
// edit. The link it loses here is still its newest edit elsewhere: what this device sends of it
// must not pass for a newer one, and an older edit of it must not pass for one here.
template<typename T>
void keepWaiting(const QString &kind, const T &record, SyncOutboxIndex &outbox, const ModelContext &context)
{
    const QString link = SyncRecordHistory::waitingLinkOf(kind);
    const SyncRecordHistory history = outbox.historyOf(kind, record.id());
    const std::optional<QByteArray> snapshot = RecordSnapshot::of(kind, record.id(), context);
    if (history.sentRow && snapshot)
        history.sentRow->setPayloadData(history.clock.stamped(*snapshot));
    for (ChangeLogEntry *row : outbox.rowsOf(kind, record.id())) {
        SyncFieldClock clock = SyncFieldClock::ofRow(*row);
        if (clock.isEmpty())
            continue;
        clock.set(link, 0);
        row->setFieldTimes(clock.toStored());
    }
}
} // namespace

void RemoteApplier::letGo(TaskItem &task)
{
    const QString taskKind = SyncKind::task.toString();
    const QString commentKind = SyncKind::comment.toString();
    for (TaskItem *subtask : task.subtasks()) {
        keepWaiting(taskKind, *subtask, m_outbox, m_context);
        subtask->setParentTask(nullptr);
    }
    for (TaskComment *comment : task.comments()) {
        keepWaiting(commentKind, *comment, m_outbox, m_context);
        comment->setTask(nullptr);
    }
}

void RemoteApplier::linkWaitingRecords()
{
    FetchDescriptor<ChangeLogEntry> waiting;
    waiting.predicate = [](const ChangeLogEntry &e) {
        return e.synced() && e.payloadData()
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
    const QByteArray &payload = *row.payloadData();
    const bool isTask = row.entityKind() == SyncKind::task;
    const QString link = SyncRecordHistory::waitingLinkOf(row.entityKind());
    const std::optional<SyncFieldClock> made = SyncFieldClock::ofPayload(payload);
    const bool timed = made && made->timeOf(link).has_value();
    const qint64 madeAt = timed ? made->timeOf(link).value_or(0) : 0;
    const SyncRecordHistory history = m_outbox.historyOf(row.entityKind(), row.entityID());
    const qint64 newestLink =
        std::max(history.clock.timeOf(link).value_or(0), history.waiting.timeOf(link).value_or(0));
    if (timed ? newestLink > madeAt : history.latest && *history.latest > row.timestamp())
        return true;
    TaskItem *task = nullptr;
    bool linked = true;
    if (isTask) {
        TaskItem *subtask = resolveTask(row.entityID());
        const auto dto = SyncJson::decode<RecordDTO::Task>(payload);
        if (!subtask || !dto || !dto->parentID)
            return true;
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
        m_newerHere.append({ row.entityKind(), row.entityID() });
    }
    return true;
}
