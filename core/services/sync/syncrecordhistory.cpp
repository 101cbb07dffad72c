#include "syncrecordhistory.h"

#include "changelogentry.h"
#include "modelcontext.h"

SyncRecordHistory SyncRecordHistory::of(const ModelContext &context, const QString &kind, const QUuid &id)
{
    FetchDescriptor<ChangeLogEntry> rows;
    rows.predicate = [&](const ChangeLogEntry &e) { return e.entityID() == id && e.entityKind() == kind; };
    SyncRecordHistory history;
    for (ChangeLogEntry *entry : context.fetch(rows).valueOr({})) {
        if (!history.latest || entry->timestamp() > *history.latest)
            history.latest = entry->timestamp();
        history.hasUnsentEdit = history.hasUnsentEdit || !entry->synced();
        if (entry->synced())
            history.sentRow = entry;
    }
    return history;
}
