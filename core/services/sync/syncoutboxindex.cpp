#include "core/services/sync/syncoutboxindex.h"

#include "core/models/changelogentry.h"
#include "platform/store/modelcontext.h"

#include <algorithm>

SyncOutboxIndex::SyncOutboxIndex(const ModelContext &context)
    : m_context(context)
{
}

QList<ChangeLogEntry *> SyncOutboxIndex::rowsOf(const QString &kind, const QUuid &id)
{
    catchUp();
    return m_rows.value({ kind, id });
}

SyncRecordHistory SyncOutboxIndex::historyOf(const QString &kind, const QUuid &id)
{
    return SyncRecordHistory::of(rowsOf(kind, id));
}

QList<ChangeLogEntry *> SyncOutboxIndex::keptAsideOf(const QString &kind, const QUuid &id)
{
    catchUp();
    return m_keptAside.value({ kind, id });
}

QList<ChangeLogEntry *> SyncOutboxIndex::keptAside()
{
    catchUp();
    QList<ChangeLogEntry *> rows;
    for (const QList<ChangeLogEntry *> &ofRecord : std::as_const(m_keptAside))
        rows.append(ofRecord);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ChangeLogEntry *a, const ChangeLogEntry *b) { return a->timestamp() < b->timestamp(); });
    return rows;
}

void SyncOutboxIndex::catchUp()
{
    // The context only appends rows and drops removed ones from its list, so the last row taken
    // in stays where it was exactly while nothing taken in was removed.
    const QList<PersistentModel *> &rows = m_context.records(ChangeLogEntry::staticEntityType());
    if (m_taken > rows.size() || (m_taken > 0 && rows.at(m_taken - 1)->id() != m_lastTaken)) {
        m_rows.clear();
        m_keptAside.clear();
        m_taken = 0;
    }
    for (; m_taken < rows.size(); ++m_taken) {
        auto *row = static_cast<ChangeLogEntry *>(rows.at(m_taken));
        (row->keptAside() ? m_keptAside : m_rows)[{ row->entityKind(), row->entityID() }].append(row);
    }
    m_lastTaken = m_taken > 0 ? rows.at(m_taken - 1)->id() : QUuid();
}
