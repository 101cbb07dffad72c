/*
 * Keeps records in one table per entity type and turns edits into change sets for observers and
 * batches for the store writer. An edited record queues itself once in m_changed; a removed one
 * that has a row adds it to m_pendingDeletes. Both post a publication to the event loop and start
 * the autosave timer. save() hands both lists to the writer and empties them only on success, so a
 * failed batch goes out again with whatever was added since. Deleted records stay alive, marked
 * m_deleted, until the context goes.
 */
#include "platform/store/modelcontext.h"

#include "platform/log.h"
#include "platform/store/schema.h"
#include "platform/store/storewriter.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int defaultAutosaveDelayMs = 500;
} // namespace

ModelContext::ModelContext(const Schema &schema, std::unique_ptr<StoreWriter> writer, TimerSource &timers,
                           QObject *parent)
    : QObject(parent)
    , m_schema(schema)
    , m_writer(std::move(writer))
    , m_records(schema.types().size())
    , m_autosaveTimer(timers.createTimer())
    , m_autosaveDelayMs(defaultAutosaveDelayMs)
    , m_retry(std::chrono::milliseconds(defaultAutosaveDelayMs))
{
    m_autosaveTimer->setSingleShot(true);
    m_autosaveTimer->setInterval(std::chrono::milliseconds(m_autosaveDelayMs));
    connect(m_autosaveTimer.get(), &Timer::timeout, this, [this] { (void)save(); });
}

ModelContext::~ModelContext()
{
    // The writer is still alive at this point. After closeStore() autosave is off, so no save is
    // tried without a writer.
    if (m_autosaveEnabled && hasChanges())
        (void)save();
    // Records die together with the context (their parent), each freeing only its own links.
    // Records outside it must first let go of the ones that go.
    for (PersistentModel *record : std::as_const(m_linkedOutside)) {
        const std::vector<RelationDescriptor> &relations = record->m_type.relations;
        for (size_t r = 0; r < relations.size(); ++r) {
            for (PersistentModel *other : record->linked(r)) {
                if (other->m_context != this)
                    other->detach(size_t(relations[r].inverseIndex), record);
            }
        }
    }
}

// Fills the tables without going through recordChanged(), so loading neither queues a save nor
// publishes a change. Each record needs its id and store key before it comes here. nextKey ends
// one past the greatest key seen: loading keys 3, 7 and 5 into an empty table leaves it at 8.
void ModelContext::adoptLoaded(const LoadingTag &, const EntityType &type,
                               std::vector<std::unique_ptr<PersistentModel>> loaded)
{
    TypeRecords &records = recordsOf(type);
    const qsizetype total = records.live.size() + qsizetype(loaded.size());
    records.live.reserve(total);
    records.byID.reserve(total);
    // Ids fall anywhere in the index, so its slots are asked for a few records ahead.
    constexpr size_t lookAhead = 8;
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (i + lookAhead < loaded.size())
            records.byID.prefetch(loaded[i + lookAhead]->m_id);
        PersistentModel *record = loaded[i].release();
        record->setParent(this);
        record->m_context = this;
        record->m_persisted = true;
        records.live.append(record);
        records.byID.insert(record->m_id, record);
        // The key a record inserted next takes for now; the save gives it its row's key.
        if (record->m_storeKey < std::numeric_limits<qint64>::max())
            records.nextKey = std::max(records.nextKey, record->m_storeKey + 1);
    }
}

void ModelContext::setAutosaveDelay(int milliseconds)
{
    m_autosaveDelayMs = milliseconds;
    m_retry.setFirstDelay(std::chrono::milliseconds(milliseconds));
    // While a retry is backing off the timer keeps its interval; save() applies the new delay once
    // it succeeds.
    if (!m_retry.isBackingOff())
        m_autosaveTimer->setInterval(std::chrono::milliseconds(milliseconds));
}

void ModelContext::setAutosaveEnabled(bool enabled)
{
    m_autosaveEnabled = enabled;
    if (!enabled)
        m_autosaveTimer->stop();
    else if (hasChanges())
        scheduleAutosave();
}

ModelContext::TypeRecords &ModelContext::recordsOf(const EntityType &type) const
{
    Q_ASSERT(type.registrationIndex >= 0 && size_t(type.registrationIndex) < m_records.size());
    return m_records[size_t(type.registrationIndex)];
}

const QList<PersistentModel *> &ModelContext::records(const EntityType &type) const
{
    TypeRecords &records = recordsOf(type);
    // Removals only count themselves in forgetRecord(), so deleting 1000 records costs one sweep
    // here rather than 1000. The sweep edits the very list that callers hold by reference.
    if (records.removedSinceCompaction > 0) {
        records.live.removeIf([](PersistentModel *record) { return record->m_deleted; });
        records.removedSinceCompaction = 0;
    }
    return records.live;
}

PersistentModel *ModelContext::findRecord(const EntityType &type, const QUuid &id) const
{
    return recordsOf(type).byID.first(id);
}

std::optional<QString> ModelContext::takeFetchFailure() const
{
    if (m_nextFetchFailure.isEmpty())
        return std::nullopt;
    return std::exchange(m_nextFetchFailure, QString());
}

void ModelContext::insertRecord(PersistentModel *record)
{
    if (!record || record->m_deleted || record->m_context == this)
        return;
    Q_ASSERT_X(!record->m_context, "ModelContext::insert", "record belongs to another context");
    adopt(record);
}

void ModelContext::adopt(PersistentModel *record)
{
    // Uninserted records it points at go in with it, at any depth: the walk keeps its own stack,
    // since a chain of subtasks can be far deeper than the call stack.
    struct Step {
        PersistentModel *record;
        size_t relation = 0;
        qsizetype next = 0;
    };
    std::vector<Step> path;
    const auto enter = [this, &path](PersistentModel *added) {
        if (added->m_context || added->m_deleted)
            return;
        // Set before any link is followed: both ends of a link point at each other, and this stops
        // the walk from entering a record twice.
        added->m_context = this;
        added->setParent(this);
        qint64 &nextKey = recordsOf(added->m_type).nextKey;
        // Keys follow the walk: with nextKey at 4, a parent gets 4 and its two new children of the
        // same type 5 and 6. At the largest qint64 the counter stays put instead of overflowing.
        added->m_storeKey = nextKey;
        if (nextKey < std::numeric_limits<qint64>::max())
            ++nextKey;
        if (added->m_type.uniqueID)
            takeOverUniqueRow(added);
        registerRecord(added);
        added->m_dirty = true;
        added->m_joinDirty = true;
        m_unpublished.recordInserted(added);
        recordChanged(added, nullptr);
        path.push_back({ added });
    };
    enter(record);
    while (!path.empty()) {
        Step &step = path.back();
        if (step.relation == step.record->m_type.relations.size()) {
            path.pop_back();
            continue;
        }
        const std::span<PersistentModel *const> linked = step.record->linked(step.relation);
        if (step.next == qsizetype(linked.size())) {
            ++step.relation;
            step.next = 0;
            continue;
        }
        // Copied out because enter() pushes onto path, which can move its elements and leave step
        // dangling. step.next is advanced before that push for the same reason.
        PersistentModel *owner = step.record;
        const size_t relation = step.relation;
        PersistentModel *other = linked[size_t(step.next++)];
        // Inserted ones write their side of the link again, since they may have saved it while
        // this record had no key yet.
        if (other->m_context) {
            if (other->m_context != this)
                owner->noteLinkOutside(*other);
            owner->relinked(relation, other);
        } else {
            enter(other);
        }
    }
}

void ModelContext::registerRecord(PersistentModel *record)
{
    TypeRecords &records = recordsOf(record->m_type);
    records.live.append(record);
    records.byID.insert(record->m_id, record);
}

void ModelContext::forgetRecord(PersistentModel *record)
{
    TypeRecords &records = recordsOf(record->m_type);
    ++records.removedSinceCompaction;
    records.byID.remove(record->m_id, record);
}

// Called with the record's id set but not yet indexed. Example: a saved record with key 9 takes
// the id of a saved one with key 5. Row 9 is queued for deletion, the record takes key 5, and the
// next save updates row 5. A record never saved has no row to delete and just takes the key.
void ModelContext::takeOverUniqueRow(PersistentModel *record)
{
    PersistentModel *existing = findRecord(record->m_type, record->m_id);
    if (!existing || existing == record || existing->m_deleted)
        return;
    // The newcomer replaces the existing row: same key, so saving updates it in place.
    if (record->m_persisted && record->m_storeKey != existing->m_storeKey)
        m_pendingDeletes.append({ &record->m_type, record->m_storeKey });
    record->m_storeKey = existing->m_storeKey;
    record->m_persisted = existing->m_persisted;
    // No deletion is queued for the old record, since its row lives on under the newcomer. The
    // mark also keeps it out of the batch that save() builds.
    existing->m_deleted = true;
    forgetRecord(existing);
    m_unpublished.recordDeleted(existing);
    schedulePublication();
}

// Marks on the way down and unlinks on the way up. If T cascades to A and A to B, the marks go T,
// A, B and unlinkRemoved() runs for B, A, T. Only to-many relations with the cascade rule are
// followed; other linked records merely lose the link.
void ModelContext::remove(PersistentModel *record)
{
    if (!record || record->m_deleted || record->m_context != this)
        return;
    // The cascade keeps its own stack, since a chain of subtasks can be far deeper than the call
    // stack; each record goes after the records it takes along, as a recursive walk would.
    struct Step {
        PersistentModel *record;
        QList<PersistentModel *> dependents;
        qsizetype next = 0;
    };
    std::vector<Step> path;
    const auto enter = [&path](PersistentModel *removed) {
        removed->m_deleted = true;
        // A copy, since unlinking a dependent takes it out of the very relation being walked.
        QList<PersistentModel *> dependents;
        const std::vector<RelationDescriptor> &relations = removed->m_type.relations;
        for (size_t r = 0; r < relations.size(); ++r) {
            if (relations[r].kind == RelationKind::ToMany && relations[r].deleteRule == DeleteRule::Cascade)
                for (PersistentModel *dependent : removed->toMany(int(r)))
                    dependents.append(dependent);
        }
        path.push_back({ removed, std::move(dependents) });
    };
    enter(record);
    while (!path.empty()) {
        Step &step = path.back();
        if (step.next < step.dependents.size()) {
            PersistentModel *dependent = step.dependents.at(step.next++);
            if (!dependent->m_deleted && dependent->m_context == this)
                enter(dependent);
            continue;
        }
        PersistentModel *done = step.record;
        path.pop_back();
        unlinkRemoved(done);
    }
    schedulePublication();
    scheduleAutosave();
}

void ModelContext::unlinkRemoved(PersistentModel *record)
{
    const std::vector<RelationDescriptor> &relations = record->m_type.relations;
    for (size_t r = 0; r < relations.size(); ++r) {
        const size_t inverse = size_t(relations[r].inverseIndex);
        const QList<PersistentModel *> targets = record->takeLinked(r);
        for (PersistentModel *target : targets) {
            target->detach(inverse, record);
            if (target->m_deleted)
                continue;
            // The join rows belong to the target's side here, so it is the target that must write
            // them again.
            if (relations[r].isManyToMany() && !relations[r].persistsLink)
                target->m_joinDirty = true;
            target->markRelinked(inverse);
        }
    }
    forgetRecord(record);
    // A record inserted and removed between two saves has no row, so nothing is queued, and save()
    // skips it in m_changed.
    if (record->m_persisted)
        m_pendingDeletes.append({ &record->m_type, record->m_storeKey });
    m_unpublished.recordDeleted(record);
}

void ModelContext::removeAll()
{
    for (const EntityType *type : m_schema.types()) {
        // A copy, because remove() makes linked records emit changed(), and a handler that calls
        // records() would compact the list mid-loop.
        const QList<PersistentModel *> all = records(*type);
        for (PersistentModel *record : all)
            remove(record);
    }
}

bool ModelContext::hasChanges() const
{
    return !m_changed.isEmpty() || !m_pendingDeletes.isEmpty();
}

StoreStatus ModelContext::save()
{
    m_autosaveTimer->stop();
    // Tested before the writer, so with nothing pending this succeeds even after closeStore().
    if (!hasChanges())
        return {};
    QList<PersistentModel *> changed;
    changed.reserve(m_changed.size());
    for (PersistentModel *record : std::as_const(m_changed)) {
        if (!record->m_deleted)
            changed.append(record);
    }
    StoreStatus status = !m_writer    ? StoreStatus::failure(u"the store is closed"_s)
        : m_nextSaveFailure.isEmpty() ? m_writer->write(changed, m_pendingDeletes)
                                      : StoreStatus::failure(std::exchange(m_nextSaveFailure, QString()));
    if (!status.isOk()) {
        // Everything stays pending for the next try; saving into a damaged file is pointless.
        qCWarning(lcStore) << "save failed, changes kept:" << status.error();
        if (m_autosaveEnabled && !isDamage(status.errorKind()))
            m_autosaveTimer->start(m_retry.failed());
        Q_EMIT saveFailed(status.error(), status.errorKind());
        return status;
    }
    m_retry.succeeded();
    m_autosaveTimer->setInterval(std::chrono::milliseconds(m_autosaveDelayMs));
    for (PersistentModel *record : std::as_const(m_changed)) {
        record->m_queuedDirty = false;
        record->m_dirty = false;
        record->m_joinDirty = false;
        record->m_persisted = !record->m_deleted;
    }
    m_changed.clear();
    m_pendingDeletes.clear();
    // Emitted after the lists are emptied, so a handler that edits records starts a new batch
    // instead of losing its edit.
    Q_EMIT saved();
    return status;
}

StoreStatus ModelContext::closeStore()
{
    StoreStatus saved = save();
    // Also stops the retry that a failed save has just timed, which would find no writer.
    setAutosaveEnabled(false);
    // Its prepared statements go with it, so the database can close at once.
    m_writer.reset();
    return saved;
}

void ModelContext::recordChanged(PersistentModel *record, const char *property)
{
    if (record->m_deleted)
        return;
    m_unpublished.recordUpdated(record, property);
    queueChanged(record);
}

void ModelContext::recordRelinked(PersistentModel *record, size_t relation)
{
    if (record->m_deleted)
        return;
    m_unpublished.recordRelinked(record, record->m_type.relations[relation].name.toUtf8());
    queueChanged(record);
}

void ModelContext::queueChanged(PersistentModel *record)
{
    if (!record->m_queuedDirty) {
        record->m_queuedDirty = true;
        m_changed.append(record);
    }
    schedulePublication();
    scheduleAutosave();
}

void ModelContext::recordIdChanged(PersistentModel *record, const QUuid &previous)
{
    if (record->m_deleted)
        return;
    TypeRecords &records = recordsOf(record->m_type);
    // The record already carries its new id, so the old entry is found by previous. The takeover
    // runs before the insert, while the new id can only lead to another holder.
    records.byID.remove(previous, record);
    if (record->m_type.uniqueID)
        takeOverUniqueRow(record);
    records.byID.insert(record->m_id, record);
}

void ModelContext::schedulePublication()
{
    if (m_publicationPending)
        return;
    m_publicationPending = true;
    QMetaObject::invokeMethod(this, &ModelContext::publishChanges, Qt::QueuedConnection);
}

void ModelContext::publishChanges()
{
    // After a direct call, the call already posted still runs; it then finds only later edits, or
    // an empty set for which it emits nothing.
    m_publicationPending = false;
    // Taken first: observers that edit records start the next change set.
    const ModelChanges changes = m_unpublished.take();
    if (!changes.isEmpty())
        Q_EMIT changesPublished(changes);
}

void ModelContext::scheduleAutosave()
{
    // A running timer is not restarted: with the default delay, edits at 0 and 400 ms are both
    // saved at 500, and steady editing cannot put the save off.
    if (m_autosaveEnabled && !m_autosaveTimer->isActive())
        m_autosaveTimer->start();
}
