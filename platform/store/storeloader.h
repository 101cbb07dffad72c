#pragma once

#include <QString>
#include <memory>
#include <vector>

class LoadingTag;
class ModelContext;
struct EntityType;
class PersistentModel;
class RowBatch;
class SqliteDatabase;

// Reads every row of the file into a context: records first, then their links. A reader thread
// steps the tables while this one makes the records.
class StoreLoader {
public:
    StoreLoader(SqliteDatabase &database, ModelContext &context);
    [[nodiscard]] bool load(QString *error);

private:
    struct PendingLink {
        PersistentModel *owner;
        int relation;
        qint64 targetKey;
    };
    // The records of one type in the order of their keys, as the file yields them.
    struct RecordsByKey {
        std::vector<qint64> keys;
        std::vector<PersistentModel *> records;
        // The place of the record with that key, or keys.size() when there is none.
        [[nodiscard]] size_t positionOf(qint64 key) const;
        [[nodiscard]] PersistentModel *find(qint64 key) const;
    };

    // About how many rows a type's table holds, so that its containers grow once.
    [[nodiscard]] size_t expectedRows(const EntityType &type);
    // Sizes the containers of every type; reads the file, so it runs before the reader starts.
    void reserve(const LoadingTag &tag);
    void createRecords(const LoadingTag &tag, RowBatch &batch);
    // Resolves the to-one links, once every record is there.
    void linkRecords();
    void joinRecords(const RowBatch &batch);
    // Links within one type must form trees; a file may hold loops from before that was kept.
    void breakLoops();
    void breakLoops(const RecordsByKey &records, int relation);

    SqliteDatabase &m_database;
    ModelContext &m_context;
    std::vector<PendingLink> m_links;
    // Keys are unique per type, so one map per type resolves the links.
    std::vector<RecordsByKey> m_byKey;
    std::vector<std::unique_ptr<PersistentModel>> m_created; // the batch being handed over
};
