#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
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
    // The payload keys of the fields the edit set: none for the whole record (one made, or an
    // edit that cannot name its fields), empty for a record sent again without an edit of its own.
    std::optional<QStringList> fields = std::nullopt;

    friend bool operator==(const Change &, const Change &) = default;
    // Takes in another edit of the same record.
    void join(const Change &other);
};

// "task", "list", "group", "tag", "habit", "comment", "filter", "template", "activity",
// "focusSession" or "account"; none for records that are not synchronised.
[[nodiscard]] std::optional<QString> kindOf(const PersistentModel &record);
// Whether records of this kind word are synchronised; the one list of them.
[[nodiscard]] bool isSynchronised(const QString &kind);
// The upsert of a record made, or sent again, or of the fields a change set of it names.
[[nodiscard]] std::optional<Change> upsertOf(const PersistentModel &record);
[[nodiscard]] std::optional<Change> resendOf(const PersistentModel &record);
[[nodiscard]] std::optional<Change> upsertOf(const PersistentModel &record, const ChangedProperties &properties);
[[nodiscard]] std::optional<Change> deletionOf(const PersistentModel &record);
// Whether an update of the record changes what its payload carries. Links are sent by one side
// only: a task joining a list changes the task's payload, not the list's.
[[nodiscard]] bool changesPayload(const PersistentModel &record, const ChangedProperties &properties);
} // namespace SyncChangeRecorder
