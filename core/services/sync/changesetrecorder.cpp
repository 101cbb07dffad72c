#include "core/services/sync/changesetrecorder.h"

#include "core/models/activityevent.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/sync/syncchangerecorder.h"
#include "core/services/sync/syncengine.h"
#include "platform/store/modelchanges.h"
#include "platform/store/modelcontext.h"

#include <QSet>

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
    return Change { event->entityKind(), *event->entityID(), u"upsert"_s };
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

// The user's own comments that a pull has just made readable to a partner: their task came into a
// shared list, its list was shared, or a comment let go of with its task was linked to it again.
// The partner has never read them, and nothing else sends them.
QList<const PersistentModel *> ownCommentsSharedBy(const ModelChanges &pulled)
{
    QList<const PersistentModel *> comments;
    const auto addIfShared = [&comments](const PersistentModel &record) {
        const auto *comment = qobject_cast<const TaskComment *>(&record);
        if (comment && !comment->receivedFromPartner() && comment->task() && comment->task()->isSharedWithPartner())
            comments.append(comment);
    };
    for (const EntityType *type : pulled.types()) {
        for (const ModelChanges::Update &update : pulled.updated(*type)) {
            if (update.properties.relations().contains("task"))
                addIfShared(*update.record);
            for (const PersistentModel *shared : recordsSharedWith(*update.record, update.properties))
                addIfShared(*shared);
        }
    }
    return comments;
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
    QSet<Change> seen;
    const auto queue = [&queued, &seen](const std::optional<Change> &change) {
        if (change && !seen.contains(*change)) {
            seen.insert(*change);
            queued.append(*change);
        }
    };
    // What a pull applied is the others' edits and goes nowhere, except what it shares of the user's.
    if (m_pullDepth > 0) {
        for (const PersistentModel *task : ownTasksOfRemovedLists(changes))
            queue(SyncChangeRecorder::upsertOf(*task));
        for (const PersistentModel *comment : ownCommentsSharedBy(changes))
            queue(SyncChangeRecorder::upsertOf(*comment));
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
                queue(SyncChangeRecorder::upsertOf(*update.record));
            for (const PersistentModel *shared : recordsSharedWith(*update.record, update.properties))
                queue(SyncChangeRecorder::upsertOf(*shared));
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
