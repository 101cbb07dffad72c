#pragma once

#include "syncrecordhistory.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <utility>

class ChangeLogEntry;
class ModelContext;

// The outbox rows of each record, by kind and id, gathered in one pass over the outbox, so that
// weighing a change reads its own record's rows and not the whole outbox, which keeps every row
// after it is sent. Rows inserted after it was gathered count only once they are added.
class SyncOutboxIndex {
public:
    SyncOutboxIndex() = default;
    // Every row of the context's outbox; none when the fetch fails.
    [[nodiscard]] static SyncOutboxIndex of(const ModelContext &context);

    [[nodiscard]] SyncRecordHistory historyOf(const QString &kind, const QUuid &id) const;
    void add(ChangeLogEntry &row);

private:
    QHash<std::pair<QString, QUuid>, QList<ChangeLogEntry *>> m_rows;
};
