#pragma once

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class ChangedProperties;
class PersistentModel;

// The one road by which a local edit of a synchronised record reaches the sync outbox, so that no
// edit path can forget it. Records applied from a pull must not come through here.
namespace SyncChangeRecorder {
struct Change {
    QString kind;
    QUuid entityID;
    QString operation; // "upsert" or "delete"

    friend bool operator==(const Change &, const Change &) = default;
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

void record(const Change &change);
// Records the changes in order once the current operation and its caller have returned, the
// way deletions reach the outbox after the records are gone.
void recordLater(const QList<Change> &changes);
} // namespace SyncChangeRecorder
