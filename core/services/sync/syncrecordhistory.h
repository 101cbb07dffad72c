#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

class ChangeLogEntry;

// What the outbox rows of one record say: its newest edit time, whether an edit waits unsent, and
// the row that stands for the last edit sent or applied.
struct SyncRecordHistory {
    std::optional<QDateTime> latest;
    bool hasUnsentEdit = false;
    ChangeLogEntry *sentRow = nullptr;

    // The rows in the order they were recorded.
    [[nodiscard]] static SyncRecordHistory of(const QList<ChangeLogEntry *> &rows);
};
