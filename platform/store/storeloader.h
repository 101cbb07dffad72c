#pragma once

#include "platform/store/storeresult.h"

#include <QString>
#include <vector>

class ModelContext;
struct EntityType;
class PersistentModel;
class SqliteDatabase;

// Reads every row of the file into a context: records first, then their links.
class StoreLoader {
public:
    // filePath is the database's file, which other connections may read beside it; none for an
    // in-memory store.
    StoreLoader(SqliteDatabase &database, QString filePath, ModelContext &context);
    [[nodiscard]] bool load(QString *error);
    // What kind of failure stopped the load.
    [[nodiscard]] StoreErrorKind failureKind() const;

private:
    struct PendingLink {
        PersistentModel *owner;
        int relation;
        int targetType; // its registration index
        qint64 targetKey;
    };
    // The records of one type in the order of their keys, as the file yields them.
    struct RecordsByKey {
        std::vector<qint64> keys;
        std::vector<PersistentModel *> records;
        // The place of the record with that key, or keys.size() when there is none.
        [[nodiscard]] size_t positionOf(qint64 key) const;
        [[nodiscard]] PersistentModel *find(qint64 key) const;
        // Asks the memory system for where a lookup of key reads, for a pass over many keys.
        void prefetch(qint64 key) const;
    };

    // About how many rows a type's table holds, so that its containers grow once.
    [[nodiscard]] qint64 largestKey(const EntityType &type);
    [[nodiscard]] bool loadType(int typeIndex, std::vector<PendingLink> &links, RecordsByKey &byKey, QString *error);
    // Links both sides of every to-one link read from the rows.
    static void attachLinks(const std::vector<PendingLink> &links, const std::vector<RecordsByKey> &byKey);
    [[nodiscard]] bool loadJoins(const std::vector<RecordsByKey> &byKey, QString *error);
    // Links within one type must form trees; a file may hold loops from before that was kept.
    void breakLoops(const std::vector<RecordsByKey> &byKey);
    void breakLoops(const RecordsByKey &records, int relation);

    SqliteDatabase &m_database;
    const QString m_filePath;
    ModelContext &m_context;
    // Of a failure on another connection than the database's own.
    StoreErrorKind m_failureKind = StoreErrorKind::None;
};
