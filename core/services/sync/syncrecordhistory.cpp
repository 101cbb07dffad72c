#include "core/services/sync/syncrecordhistory.h"

#include "core/models/changelogentry.h"

namespace {
// Only local edits wait unsent, so an unsent row is one even where it predates the field.
bool isLocalEditRow(const ChangeLogEntry &entry)
{
    return entry.isLocalEdit() || !entry.synced();
}
} // namespace

SyncRecordHistory SyncRecordHistory::of(const QList<ChangeLogEntry *> &rows)
{
    SyncRecordHistory history;
    std::optional<QDateTime> applied;
    for (ChangeLogEntry *entry : rows) {
        if (!history.latest || entry->timestamp() > *history.latest)
            history.latest = entry->timestamp();
        history.hasUnsentEdit = history.hasUnsentEdit || !entry->synced();
        if (entry->synced() && (!history.sentRow || entry->timestamp() >= history.sentRow->timestamp()))
            history.sentRow = entry;
        if (!isLocalEditRow(*entry) && (!applied || entry->timestamp() > *applied))
            applied = entry->timestamp();
    }
    for (const ChangeLogEntry *entry : rows) {
        if (!isLocalEditRow(*entry) || (applied && entry->timestamp() <= *applied))
            continue;
        if (!history.localEdit || entry->timestamp() > *history.localEdit)
            history.localEdit = entry->timestamp();
        history.hasUnsentLocalEdit = history.hasUnsentLocalEdit || !entry->synced();
    }
    return history;
}
