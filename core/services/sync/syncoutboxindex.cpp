#include "syncoutboxindex.h"

#include "changelogentry.h"
#include "modelcontext.h"

SyncOutboxIndex SyncOutboxIndex::of(const ModelContext &context)
{
    SyncOutboxIndex index;
    for (ChangeLogEntry *row : context.fetch<ChangeLogEntry>().valueOr({}))
        index.add(*row);
    return index;
}

SyncRecordHistory SyncOutboxIndex::historyOf(const QString &kind, const QUuid &id) const
{
    return SyncRecordHistory::of(m_rows.value({ kind, id }));
}

void SyncOutboxIndex::add(ChangeLogEntry &row)
{
    m_rows[{ row.entityKind(), row.entityID() }].append(&row);
}
