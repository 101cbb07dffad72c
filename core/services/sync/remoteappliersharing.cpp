// What RemoteApplier keeps of the changes other accounts make: only what they share with this
// user. A server may hand over more than that; a change that is not shared stores nothing, and a
// record of theirs that stops being shared goes.
#include "core/models/habit.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sync/remoteapplier.h"
#include "core/services/sync/syncfetch.h"
#include "core/services/sync/syncjson.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/log.h"
#include "platform/store/modelcontext.h"
#include "platform/uuidtext.h"

namespace {
bool isSharedTask(const TaskItem &task)
{
    return task.isShared() || (task.list() && task.list()->isShared());
}
} // namespace

void RemoteApplier::noteListsSharedIn(const QList<RemoteChange> &changes)
{
    for (const RemoteChange &change : changes) {
        if (change.entityKind != SyncKind::list || change.operation != SyncOperation::upsert || !change.payload)
            continue;
        if (const auto dto = SyncJson::decode<RecordDTO::List>(*change.payload); dto && dto->isShared)
            m_listsSharedInBatch.insert(dto->id);
    }
}

bool RemoteApplier::isSharedWithMe(const RemoteChange &change)
{
    if (!change.authorID || *change.authorID == m_me || change.operation != SyncOperation::upsert || !change.payload)
        return true;
    const QString &kind = change.entityKind;
    const QByteArray &payload = *change.payload;
    if (kind == SyncKind::task) {
        const auto dto = SyncJson::decode<RecordDTO::Task>(payload);
        // A task in a list that is here is in a list this user shares in or owns.
        return !dto || dto->isShared || dto->availabilityOnly.value_or(false)
            || (dto->listID && (m_listsSharedInBatch.contains(*dto->listID) || resolveExistingList(*dto->listID)));
    }
    if (kind == SyncKind::comment) {
        const auto dto = SyncJson::decode<RecordDTO::Comment>(payload);
        if (!dto || dto->isShared.value_or(false) || dto->authorID == m_me)
            return true;
        const TaskItem *task = dto->taskID ? resolveTask(*dto->taskID) : nullptr;
        return task && isSharedTask(*task);
    }
    if (kind == SyncKind::list) {
        // A private list of theirs never lands here, not even over the shared stand-by that one
        // of their shared tasks made; a list of the user's own takes their edit.
        const auto dto = SyncJson::decode<RecordDTO::List>(payload);
        const TaskList *here = dto ? resolveExistingList(dto->id) : nullptr;
        return !dto || dto->isShared || (here && !here->isShared());
    }
    if (kind == SyncKind::habit) {
        const auto dto = SyncJson::decode<RecordDTO::Habit>(payload);
        return !dto || dto->isShared || SyncFetch::byID<Habit>(dto->id, m_context);
    }
    if (kind == SyncKind::activity) {
        const auto dto = SyncJson::decode<RecordDTO::Activity>(payload);
        return !dto || dto->isShared;
    }
    // Someone's account reaches their partners only as they keep it themselves.
    if (kind == SyncKind::account)
        return change.entityID == *change.authorID;
    // Groups, tags, filters, templates and focus sessions are never shared.
    return false;
}

void RemoteApplier::dropUnshared(const RemoteChange &change)
{
    qCDebug(lcSync, "kept out %s %s: not shared with this user", qUtf8Printable(change.entityKind),
            qUtf8Printable(UuidText::format(change.entityID)));
    if (change.entityKind == SyncKind::task) {
        if (SyncFetch::byID<TaskItem>(change.entityID, m_context))
            applyDelete(change.entityKind, change.entityID);
    } else if (change.entityKind == SyncKind::comment) {
        if (TaskComment *comment = SyncFetch::byID<TaskComment>(change.entityID, m_context))
            m_context.remove(comment);
    }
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
