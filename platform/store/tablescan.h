#pragma once

#include "platform/store/storedvalue.h"
#include "platform/store/storeresult.h"

#include <QString>
#include <memory>
#include <span>
#include <vector>

class SqliteDatabase;
class SqliteStatement;

// The rows of one table in key order, each as its columns' values in the storage classes asked
// for. Stepping through the columns of every row is most of what loading a store costs, so a
// large table of a store file is read by a few threads at once, each on a read-only connection of
// its own and taking runs of keys in turn, while the caller builds records from the rows already
// read. Small tables, in-memory stores and a file whose schema the open has just changed (which
// other connections cannot see yet) are read on the caller's connection.
class TableScan {
public:
    struct Table {
        QString name;
        // The columns to read, quoted and separated by commas; the first is the key.
        QString columns;
        std::vector<StoredValue::Kind> kinds;
        // The largest key in the table, for dividing it into runs.
        qint64 largestKey = 0;
    };

    // database is the caller's connection, inside the open's transaction; filePath is its file.
    TableScan(SqliteDatabase &database, const QString &filePath, Table table);
    ~TableScan();
    TableScan(const TableScan &) = delete;
    TableScan &operator=(const TableScan &) = delete;

    // Steps to the next row: false at the end, or on a failure that error() then describes.
    [[nodiscard]] bool next();
    // The current row's values, valid until the next step.
    [[nodiscard]] std::span<const StoredValue> row() const { return m_row; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] StoreErrorKind failureKind() const { return m_failureKind; }
    // Whether the rows come from other threads; for tests.
    [[nodiscard]] bool readsInParallel() const { return !m_readers.empty(); }

private:
    struct Batch;
    class Reader;

    // Starts the readers, or leaves none when the caller's connection must read.
    void startReaders(const QString &filePath);
    [[nodiscard]] bool nextOnOwnConnection();
    [[nodiscard]] bool nextFromReaders();
    void fail(const QString &error, StoreErrorKind kind);

    SqliteDatabase &m_database;
    Table m_table;
    std::unique_ptr<SqliteStatement> m_statement;
    std::vector<StoredValue> m_values;
    std::span<const StoredValue> m_row;
    QString m_error;
    StoreErrorKind m_failureKind = StoreErrorKind::None;
    // Every batch's buffers, made here so that their memory joins the records' heap afterwards.
    std::vector<std::unique_ptr<Batch>> m_batches;
    std::vector<std::unique_ptr<Reader>> m_readers;
    size_t m_runCount = 0;
    size_t m_run = 0;
    Batch *m_current = nullptr;
    size_t m_rowInBatch = 0;
};
