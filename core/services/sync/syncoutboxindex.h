#pragma once

#include "core/services/sync/syncrecordhistory.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>
#include <utility>

class ChangeLogEntry;
class ModelContext;

// The outbox rows of each record, by kind and id, so that reading one record's history costs what
// that record has and not what the outbox holds, which keeps every row after it is sent. It follows
// the context by itself: each read first takes in the rows recorded since the last one. A row keeps
// the kind and id it was recorded with. A change kept aside is no row of its record's history.
class SyncOutboxIndex {
public:
    explicit SyncOutboxIndex(const ModelContext &context);

    // Every row of the record, in the order recorded.
    [[nodiscard]] QList<ChangeLogEntry *> rowsOf(const QString &kind, const QUuid &id);
    [[nodiscard]] SyncRecordHistory historyOf(const QString &kind, const QUuid &id);
    // The changes kept aside for the record, in the order recorded.
    [[nodiscard]] QList<ChangeLogEntry *> keptAsideOf(const QString &kind, const QUuid &id);
    // The changes kept aside that wait for the record, in the order recorded: a task's for the list
    // its change files it into, a comment's for the task it is on. A kept row's payload is read
    // once, when the index takes the row in; a row whose change is replaced is recorded anew.
    [[nodiscard]] QList<ChangeLogEntry *> keptAsideFor(const QUuid &id);
    // Takes in the rows recorded since the last call, or all of them again once any was removed.
    void catchUp();

private:
    const ModelContext &m_context;
    QHash<std::pair<QString, QUuid>, QList<ChangeLogEntry *>> m_rows;
    QHash<std::pair<QString, QUuid>, QList<ChangeLogEntry *>> m_keptAside;
    QHash<QUuid, QList<ChangeLogEntry *>> m_keptAsideFor;
    qsizetype m_taken = 0;
    // By id, not address: a row made after a removal may take the removed row's memory.
    QUuid m_lastTaken;
};
