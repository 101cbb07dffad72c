#include "core/services/sync/syncoutboxindex.h"

#include "core/models/changelogentry.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/remotechange.h"
#include "core/services/sync/syncvocabulary.h"
#include "platform/store/modelcontext.h"

namespace {
// What the change a row keeps aside waits for; none where it cannot be read or files its task nowhere.
std::optional<QUuid> waitedFor(const ChangeLogEntry &row)
{
    const std::optional<QJsonObject> object =
        row.payloadData() ? SyncJson::decodeObject(*row.payloadData()) : std::nullopt;
    const std::optional<RemoteChange> change = object ? RemoteChange::fromJson(*object) : std::nullopt;
    if (!change || !change->payload)
        return std::nullopt;
    if (row.entityKind() == SyncKind::comment) {
        const auto comment = SyncJson::decode<RecordDTO::Comment>(*change->payload);
        return comment ? comment->taskID : std::nullopt;
    }
    const auto task = SyncJson::decode<RecordDTO::Task>(*change->payload);
    return task ? task->listID : std::nullopt;
}
} // namespace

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

QList<ChangeLogEntry *> SyncOutboxIndex::keptAsideFor(const QUuid &id)
{
    catchUp();
    return m_keptAsideFor.value(id);
}

void SyncOutboxIndex::catchUp()
{
    // The context only appends rows and drops removed ones from its list, so the last row taken
    // in stays where it was exactly while nothing taken in was removed.
    const QList<PersistentModel *> &rows = m_context.records(ChangeLogEntry::staticEntityType());
    if (m_taken > rows.size() || (m_taken > 0 && rows.at(m_taken - 1)->id() != m_lastTaken)) {
        m_rows.clear();
        m_keptAside.clear();
        m_keptAsideFor.clear();
        m_taken = 0;
    }
    for (; m_taken < rows.size(); ++m_taken) {
        auto *row = static_cast<ChangeLogEntry *>(rows.at(m_taken));
        (row->keptAside() ? m_keptAside : m_rows)[{ row->entityKind(), row->entityID() }].append(row);
        if (const std::optional<QUuid> waitsFor = row->keptAside() ? waitedFor(*row) : std::nullopt)
            m_keptAsideFor[*waitsFor].append(row);
    }
    m_lastTaken = m_taken > 0 ? rows.at(m_taken - 1)->id() : QUuid();
}
