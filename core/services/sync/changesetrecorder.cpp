#include "core/services/sync/changesetrecorder.h"

#include "core/models/activityevent.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sync/syncchangerecorder.h"
#include "core/services/sync/syncengine.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
using Change = SyncChangeRecorder::Change;

// Activity entries are the user's own history; only those of shared items are synchronised.
bool staysLocal(const PersistentModel &record)
{
    const auto *event = qobject_cast<const ActivityEvent *>(&record);
    return event && !event->isShared();
}

// An entry names the record whose edit it logs; that record goes too, even where the edit
// left nothing in this context's change set.
std::optional<Change> loggedRecordOf(const PersistentModel &record)
{
    const auto *event = qobject_cast<const ActivityEvent *>(&record);
    if (!event || !event->entityID() || !SyncChangeRecorder::isSynchronised(event->entityKind()))
        return std::nullopt;
    return Change { event->entityKind(), *event->entityID(), u"upsert"_s, QStringList() };
}

// A comment's payload says whether its task or the task's list is shared, so the comments under a
// task go again when its sharing may have changed: its own flag turned, or it moved to another
// list, which may be shared where the last was not. Who may read a task follows its list, so
// sharing a list sends its tasks again. Only these count: adding a comment also touches the task,
// and taking that for a change of sharing would queue every comment of a task each time. A
// partner's task or comment is theirs to send: sent again from here, it would read as the user's
// edit of it, a move of their task into a list they no longer have.
QList<const PersistentModel *> recordsSharedWith(const PersistentModel &record, const ChangedProperties &properties)
{
    QList<const PersistentModel *> records;
    const auto addCommentsOf = [&records](const TaskItem &task) {
        for (const TaskComment *comment : task.comments()) {
            if (!comment->receivedFromPartner())
                records.append(comment);
        }
    };
    if (const auto *task = qobject_cast<const TaskItem *>(&record)) {
        if (properties.named("isShared") || properties.relations().contains("list"))
            addCommentsOf(*task);
    } else if (const auto *list = qobject_cast<const TaskList *>(&record)) {
        if (!properties.named("isShared"))
            return records;
        for (const TaskItem *task : list->tasks()) {
            if (!task->receivedFromPartner())
                records.append(task);
            addCommentsOf(*task);
        }
    }
    return records;
}

// The user's own tasks and comments that a pull has just made readable to a partner: their list
// was shared, a comment's task came into a shared list, or a comment let go of with its task was
// linked to it again. A task this device made while another shared its list was sent before the
// partner could read it, and the device that shared the list did not have it to send: the partner
// has never read them, and nothing else sends them.
QList<const PersistentModel *> ownRecordsSharedBy(const ModelChanges &pulled)
{
    QList<const PersistentModel *> records;
    const auto addIfShared = [&records](const PersistentModel &record) {
        const auto *comment = qobject_cast<const TaskComment *>(&record);
        const auto *task = qobject_cast<const TaskItem *>(&record);
        if (comment && !comment->receivedFromPartner() && comment->task() && comment->task()->isSharedWithPartner())
            records.append(comment);
        else if (task && !task->receivedFromPartner() && task->isSharedWithPartner())
            records.append(task);
    };
    for (const EntityType *type : pulled.types()) {
        for (const ModelChanges::Update &update : pulled.updated(*type)) {
            if (update.properties.relations().contains("task"))
                addIfShared(*update.record);
            for (const PersistentModel *shared : recordsSharedWith(*update.record, update.properties))
                addIfShared(*shared);
        }
    }
    return records;
}

// The user's own tasks that a pull took out of a list it removed: a partner stopped sharing the
// list they were in. They now stand in the user's Inbox, private, and the partner, who held them
// only because that list was shared, must drop them.
QList<const PersistentModel *> ownTasksOfRemovedLists(const ModelChanges &pulled)
{
    QList<const PersistentModel *> tasks;
    if (pulled.deleted(TaskList::staticEntityType()).isEmpty())
        return tasks;
    for (const ModelChanges::Update &update : pulled.updated(TaskItem::staticEntityType())) {
        const auto *task = qobject_cast<const TaskItem *>(update.record);
        if (task && !task->receivedFromPartner() && !task->list() && update.properties.relations().contains("list"))
            tasks.append(task);
    }
    return tasks;
}
} // namespace

ChangeSetRecorder::ChangeSetRecorder(ModelContext &context, SyncEngine &engine, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_engine(engine)
{
    connect(&context, &ModelContext::changesPublished, this, &ChangeSetRecorder::record);
}

void ChangeSetRecorder::record(const ModelChanges &changes)
{
    QList<Change> queued;
    QHash<std::pair<QString, QUuid>, qsizetype> seen;
    const auto queue = [&queued, &seen](const std::optional<Change> &change) {
        if (!change)
            return;
        const auto key = std::pair(change->kind + u' ' + change->operation, change->entityID);
        if (const auto found = seen.constFind(key); found != seen.cend()) {
            queued[*found].join(*change);
            return;
        }
        seen.insert(key, queued.size());
        queued.append(*change);
    };
    // What a pull applied is the others' edits and goes nowhere, except what it shares of the user's.
    if (m_pullDepth > 0) {
        for (const PersistentModel *task : ownTasksOfRemovedLists(changes))
            queue(SyncChangeRecorder::resendOf(*task));
        for (const PersistentModel *record : ownRecordsSharedBy(changes))
            queue(SyncChangeRecorder::resendOf(*record));
        m_engine.recordChanges(queued);
        return;
    }
    // The records the user's edits were logged for go first, as the edits themselves came first.
    for (const PersistentModel *event : changes.inserted(ActivityEvent::staticEntityType()))
        queue(loggedRecordOf(*event));
    const QList<const EntityType *> types = changes.types();
    for (const EntityType *type : types) {
        for (const PersistentModel *record : changes.inserted(*type)) {
            if (!staysLocal(*record))
                queue(SyncChangeRecorder::upsertOf(*record));
        }
        for (const ModelChanges::Update &update : changes.updated(*type)) {
            if (!staysLocal(*update.record) && SyncChangeRecorder::changesPayload(*update.record, update.properties))
                queue(SyncChangeRecorder::upsertOf(*update.record, update.properties));
            // Sharing sends what was there again; it edits none of their fields.
            for (const PersistentModel *shared : recordsSharedWith(*update.record, update.properties))
                queue(SyncChangeRecorder::resendOf(*shared));
        }
    }
    // Deletions go last: a record logged as it was deleted must end deleted.
    for (const EntityType *type : types) {
        for (const ModelChanges::Deletion &deletion : changes.deleted(*type)) {
            if (const auto change = SyncChangeRecorder::deletionOf(*deletion.record))
                queue(Change { change->kind, deletion.id, change->operation });
        }
    }
    m_engine.recordChanges(queued);
}

ChangeSetRecorder::PullScope::PullScope(ChangeSetRecorder &recorder)
    : m_recorder(recorder)
{
    m_recorder.m_context.publishChanges();
    ++m_recorder.m_pullDepth;
}

ChangeSetRecorder::PullScope::~PullScope()
{
    m_recorder.m_context.publishChanges();
    --m_recorder.m_pullDepth;
}
