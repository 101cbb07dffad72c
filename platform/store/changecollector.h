#pragma once

#include "platform/store/modelchanges.h"

#include <QHash>
#include <vector>

// Gathers a context's changes until they are published, folding each record's history into what
// it amounts to: inserted and then changed is inserted, inserted and then deleted is nothing,
// changed and then deleted is deleted.
class ChangeCollector {
public:
    void recordInserted(PersistentModel *record);
    // property is the changed stored field, or null for a relation or an unnamed change.
    void recordUpdated(PersistentModel *record, const char *property);
    void recordRelinked(PersistentModel *record, QByteArrayView relation);
    void recordDeleted(PersistentModel *record);

    // Hands over everything gathered so far and starts afresh.
    [[nodiscard]] ModelChanges take();

private:
    enum class Kind { Nothing, Inserted, Updated, Deleted };
    struct Entry {
        PersistentModel *record = nullptr;
        Kind kind = Kind::Nothing;
        ChangedProperties properties;
        QUuid deletedID;
    };
    [[nodiscard]] Entry &entryFor(PersistentModel *record);
    // The entry of a record changed within the turn; none when it came or went in the turn.
    [[nodiscard]] Entry *updatedEntryFor(PersistentModel *record);

    std::vector<Entry> m_entries; // in order of each record's first change
    QHash<PersistentModel *, size_t> m_index;
};
