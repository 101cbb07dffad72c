#pragma once

#include "platform/retrybackoff.h"
#include "platform/store/changecollector.h"
#include "platform/store/fetchdescriptor.h"
#include "platform/store/modelchanges.h"
#include "platform/store/persistentmodel.h"
#include "platform/store/recordsbyid.h"
#include "platform/store/storeresult.h"
#include "platform/store/storewriter.h"
#include "platform/timer.h"

#include <QHash>
#include <QObject>
#include <algorithm>
#include <memory>
#include <vector>

class Schema;

// The main context: every record of the store lives here (one object per record, each a child of
// the context), fetches run in memory, and save() writes what changed in one transaction. Unsaved
// inserts and deletes are visible to fetches at once. Unsorted fetches come back in insertion order.
class ModelContext : public QObject {
    Q_OBJECT
public:
    // Autosave waits on the given timers.
    ModelContext(const Schema &schema, std::unique_ptr<StoreWriter> writer, TimerSource &timers,
                 QObject *parent = nullptr);
    ~ModelContext() override;

    // Takes ownership of the record and of every uninserted record related to it. This is the
    // only way into the context: initialisers and relation setters never insert.
    template<typename T> T *insert(T *record)
    {
        insertRecord(record);
        return record;
    }
    // Deletes the record with its delete rules; deleting a deleted record does nothing. The object
    // stays readable until the context goes away.
    void remove(PersistentModel *record);
    // Deletes every record of every type.
    void removeAll();

    StoreStatus save();
    [[nodiscard]] bool hasChanges() const;
    // Saves what is pending, then lets go of the file for good: autosave stops and every later
    // save fails. The records stay readable. For a container that closes its database while the
    // records live on.
    StoreStatus closeStore();

    template<typename T> [[nodiscard]] StoreResult<QList<T *>> fetch(const FetchDescriptor<T> &descriptor = {}) const;
    template<typename T>
    [[nodiscard]] StoreResult<qsizetype> fetchCount(const FetchDescriptor<T> &descriptor = {}) const;
    // The record of type T with this id (the first inserted, should several share it).
    template<typename T> [[nodiscard]] T *find(const QUuid &id) const
    {
        return static_cast<T *>(findRecord(T::staticEntityType(), id));
    }

    [[nodiscard]] const Schema &schema() const { return m_schema; }
    // Every live record of a type, in insertion order.
    [[nodiscard]] const QList<PersistentModel *> &records(const EntityType &type) const;

    // Publishes the changes gathered so far now rather than at the end of the turn, for code that
    // must observe its own edits in a scope (a sync pull that is not to be recorded).
    void publishChanges();

    // Autosave writes changes shortly after they happen (coalesced) and at quit. After a failed
    // save it tries again, backing off (RetryBackoff), unless the store is damaged.
    void setAutosaveDelay(int milliseconds);
    void setAutosaveEnabled(bool enabled);

    // Fault switches for tests: the next save or fetch fails with the reason.
    void failNextSave(const QString &reason) { m_nextSaveFailure = reason; }
    void failNextFetch(const QString &reason) const { m_nextFetchFailure = reason; }

    // Takes the records the loader read from the file for one type, as saved and unchanged.
    void adoptLoaded(const LoadingTag &tag, const EntityType &type,
                     std::vector<std::unique_ptr<PersistentModel>> records);

Q_SIGNALS:
    // What was inserted, updated and deleted since the last publication; emitted once per
    // event-loop turn that changed something.
    void changesPublished(const ModelChanges &changes);
    void saved();
    void saveFailed(const QString &error, StoreErrorKind kind);

private:
    friend class PersistentModel;

    struct TypeRecords {
        QList<PersistentModel *> live;
        qsizetype removedSinceCompaction = 0;
        RecordsByID byID;
        qint64 nextKey = 1;
    };

    void insertRecord(PersistentModel *record);
    void adopt(PersistentModel *record);
    // Takes a removed record out of its links and out of the context.
    void unlinkRemoved(PersistentModel *record);
    void registerRecord(PersistentModel *record);
    void forgetRecord(PersistentModel *record);
    void takeOverUniqueRow(PersistentModel *record);
    [[nodiscard]] PersistentModel *findRecord(const EntityType &type, const QUuid &id) const;
    [[nodiscard]] TypeRecords &recordsOf(const EntityType &type) const;
    [[nodiscard]] std::optional<QString> takeFetchFailure() const;

    void recordChanged(PersistentModel *record, const char *property);
    // The record's side of its relation with that index changed.
    void recordRelinked(PersistentModel *record, size_t relation);
    void queueChanged(PersistentModel *record);
    void recordIdChanged(PersistentModel *record, const QUuid &previous);
    void schedulePublication();
    void scheduleAutosave();

    const Schema &m_schema;
    std::unique_ptr<StoreWriter> m_writer;
    mutable std::vector<TypeRecords> m_records;
    QList<PersistentModel *> m_changed;
    // Records linked at some time to a record the context does not own; the rest link only
    // among themselves, so the context goes without visiting their neighbours.
    QList<PersistentModel *> m_linkedOutside;
    QList<StoreDeletion> m_pendingDeletes;
    ChangeCollector m_unpublished;
    std::unique_ptr<Timer> m_autosaveTimer;
    int m_autosaveDelayMs;
    RetryBackoff m_retry;
    bool m_autosaveEnabled = true;
    bool m_publicationPending = false;
    QString m_nextSaveFailure;
    mutable QString m_nextFetchFailure;
};

template<typename T> StoreResult<QList<T *>> ModelContext::fetch(const FetchDescriptor<T> &descriptor) const
{
    if (auto failure = takeFetchFailure())
        return StoreResult<QList<T *>>::failure(*failure);
    QList<T *> result;
    for (PersistentModel *record : records(T::staticEntityType())) {
        T *typed = static_cast<T *>(record);
        if (!descriptor.predicate || descriptor.predicate(*typed))
            result.append(typed);
    }
    if (!descriptor.sortBy.isEmpty()) {
        std::stable_sort(result.begin(), result.end(), [&descriptor](const T *a, const T *b) {
            for (const SortDescriptor<T> &key : descriptor.sortBy) {
                if (const int order = key.compare(*a, *b))
                    return order < 0;
            }
            return false;
        });
    }
    if (descriptor.limit && *descriptor.limit >= 0 && result.size() > *descriptor.limit)
        result.resize(*descriptor.limit);
    return result;
}

template<typename T> StoreResult<qsizetype> ModelContext::fetchCount(const FetchDescriptor<T> &descriptor) const
{
    if (auto failure = takeFetchFailure())
        return StoreResult<qsizetype>::failure(*failure);
    const QList<PersistentModel *> &all = records(T::staticEntityType());
    qsizetype count = descriptor.predicate
        ? std::count_if(all.cbegin(), all.cend(),
                        [&](PersistentModel *r) { return descriptor.predicate(*static_cast<T *>(r)); })
        : all.size();
    if (descriptor.limit && *descriptor.limit >= 0)
        count = std::min(count, *descriptor.limit);
    return count;
}
