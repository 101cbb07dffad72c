#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

class ChangeLogEntry;
class ModelContext;

// What the outbox rows of one record say: its newest edit time, whether an edit waits unsent, and
// the row that stands for the last edit sent or applied.
struct SyncRecordHistory {
    std::optional<QDateTime> latest;
    bool hasUnsentEdit = false;
    ChangeLogEntry *sentRow = nullptr;

    [[nodiscard]] static SyncRecordHistory of(const ModelContext &context, const QString &kind, const QUuid &id);
};
