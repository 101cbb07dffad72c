#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class ChangedProperties;
class PersistentModel;

// Which records are synchronised and what a change of one queues for sync. ChangeSetRecorder
// applies these to every change set; no edit path queues its own changes.
namespace SyncChangeRecorder {
struct Change {
    QString kind;
    QUuid entityID;
    QString operation; // "upsert" or "delete"

    friend bool operator==(const Change &, const Change &) = default;
    friend size_t qHash(const Change &change, size_t seed = 0)
    {
        return qHashMulti(seed, change.kind, change.entityID, change.operation);
    }
};

// "task", "list", "group", "tag", "habit", "comment", "filter", "template", "activity",
// "focusSession" or "account"; none for records that are not synchronised.
[[nodiscard]] std::optional<QString> kindOf(const PersistentModel &record);
// Whether records of this kind word are synchronised; the one list of them.
[[nodiscard]] bool isSynchronised(const QString &kind);
[[nodiscard]] std::optional<Change> upsertOf(const PersistentModel &record);
[[nodiscard]] std::optional<Change> deletionOf(const PersistentModel &record);
// Whether an update of the record changes what its payload carries. Links are sent by one side
// only: a task joining a list changes the task's payload, not the list's.
[[nodiscard]] bool changesPayload(const PersistentModel &record, const ChangedProperties &properties);
} // namespace SyncChangeRecorder
