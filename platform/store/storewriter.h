#pragma once

#include "platform/store/storeresult.h"

#include <QList>
#include <memory>
#include <vector>

class PersistentModel;
class SqliteDatabase;
class SqliteStatement;
class Schema;
struct EntityType;

struct StoreDeletion {
    const EntityType *type;
    qint64 key;
};

// Writes a context's changes into the file in one transaction.
class StoreWriter {
public:
    StoreWriter(SqliteDatabase &database, const Schema &schema);
    ~StoreWriter();

    // Writes every changed record (all its fields and links) and removes deleted rows; on failure
    // nothing is written. New records take keys above the largest in the file, so a row this
    // process did not load is never replaced.
    StoreStatus write(const QList<PersistentModel *> &changed, const QList<StoreDeletion> &deletions);

private:
    struct TypeStatements;
    [[nodiscard]] TypeStatements *statementsFor(const EntityType &type, QString *error);
    [[nodiscard]] bool assignKeys(const QList<PersistentModel *> &changed, QString *error);
    [[nodiscard]] bool writeRecord(PersistentModel *record, QString *error);
    void bindRow(SqliteStatement &row, PersistentModel *record, TypeStatements &statements);
    [[nodiscard]] bool writeJoins(PersistentModel *record, QString *error);
    [[nodiscard]] bool deleteRow(const StoreDeletion &deletion, QString *error);

    SqliteDatabase &m_database;
    const Schema &m_schema;
    std::vector<std::unique_ptr<TypeStatements>> m_statements;
};
