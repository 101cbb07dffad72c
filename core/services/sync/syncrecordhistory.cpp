#include "core/services/sync/syncrecordhistory.h"

#include "core/models/changelogentry.h"

SyncRecordHistory SyncRecordHistory::of(const QList<ChangeLogEntry *> &rows)
{
    SyncRecordHistory history;
    for (ChangeLogEntry *entry : rows) {
        if (!history.latest || entry->timestamp() > *history.latest)
            history.latest = entry->timestamp();
        history.hasUnsentEdit = history.hasUnsentEdit || !entry->synced();
        if (entry->synced())
            history.sentRow = entry;
    }
    return history;
}
