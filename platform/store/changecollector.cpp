/*
 * Folds each reported change into the record's current entry, found through an index of positions
 * in a vector. take() skips the entries that came to nothing, groups the rest by type and empties
 * both containers, so the next change starts a new turn.
 */
#include "platform/store/changecollector.h"

#include "platform/store/entitytype.h"
#include "platform/store/persistentmodel.h"

#include <map>

// The reference holds only until the next append, which may move the entries.
ChangeCollector::Entry &ChangeCollector::entryFor(PersistentModel *record)
{
    if (const auto it = m_index.constFind(record); it != m_index.cend())
        return m_entries[it.value()];
    m_index.insert(record, m_entries.size());
    return m_entries.emplace_back(Entry { record, Kind::Nothing, {}, {} });
}

void ChangeCollector::recordInserted(PersistentModel *record)
{
    entryFor(record).kind = Kind::Inserted;
}

ChangeCollector::Entry *ChangeCollector::updatedEntryFor(PersistentModel *record)
{
    Entry &entry = entryFor(record);
    // Marking these Updated would turn a new or deleted record into a merely changed one.
    if (entry.kind == Kind::Inserted || entry.kind == Kind::Deleted)
        return nullptr;
    entry.kind = Kind::Updated;
    return &entry;
}

void ChangeCollector::recordUpdated(PersistentModel *record, const char *property)
{
    if (Entry *entry = updatedEntryFor(record))
        entry->properties.add(property);
}

void ChangeCollector::recordRelinked(PersistentModel *record, QByteArrayView relation)
{
    if (Entry *entry = updatedEntryFor(record))
        entry->properties.addRelation(relation);
}

void ChangeCollector::recordDeleted(PersistentModel *record)
{
    if (const auto it = m_index.constFind(record); it != m_index.cend()) {
        Entry &earlier = m_entries[it.value()];
        const bool cameInTheTurn = earlier.kind == Kind::Inserted;
        // The blanked entry stays in place, since erasing it would shift the positions m_index
        // holds. If A changes (position 0), B is deleted (1) and then A is deleted, A is listed
        // again at 2 and the deletions read B, A.
        earlier.kind = Kind::Nothing;
        earlier.properties = {};
        // Nobody saw a record that came and went within the turn.
        if (cameInTheTurn)
            return;
    }
    // Listed afresh, so that deletions keep the order they happened in even when an earlier
    // change listed the record sooner, such as a link it lost when another record went first.
    m_index.insert(record, m_entries.size());
    m_entries.push_back(Entry { record, Kind::Deleted, {}, record->id() });
}

ModelChanges ChangeCollector::take()
{
    // The map sorts by registration index, so a type with index 0 comes before one with index 2
    // even if it changed later.
    std::map<int, ModelChanges::TypeChanges> byType;
    for (Entry &entry : m_entries) {
        if (entry.kind == Kind::Nothing)
            continue;
        // This reads deleted records too, so their objects must still exist when take() runs.
        const EntityType &type = entry.record->entityType();
        ModelChanges::TypeChanges &changes = byType[type.registrationIndex];
        changes.type = &type;
        switch (entry.kind) {
        case Kind::Inserted:
            changes.inserted.append(entry.record);
            break;
        case Kind::Updated:
            changes.updated.append({ entry.record, std::move(entry.properties) });
            break;
        case Kind::Deleted:
            changes.deleted.append({ entry.record, entry.deletedID });
            break;
        case Kind::Nothing:
            break;
        }
    }
    m_entries.clear();
    m_index.clear();

    ModelChanges result;
    result.m_types.reserve(qsizetype(byType.size()));
    for (auto &[index, changes] : byType)
        result.m_types.append(std::move(changes));
    return result;
}
