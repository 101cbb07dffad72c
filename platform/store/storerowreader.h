#pragma once

#include "platform/store/rowbatch.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

class Schema;
class SqliteDatabase;
class SqliteStatement;

// Steps every table of a store on a thread of its own, so that SQLite reads and decodes rows
// while the loader makes records of the rows read before. Batches come with the record types in
// schema order, then the join tables. The connection is the reader's alone until it is gone.
class StoreRowReader {
public:
    StoreRowReader(SqliteDatabase &database, const Schema &schema);
    // Stops reading wherever it is and waits for the thread.
    ~StoreRowReader();
    StoreRowReader(const StoreRowReader &) = delete;
    StoreRowReader &operator=(const StoreRowReader &) = delete;

    // The next batch, once it is read; null when every table is read or reading failed.
    [[nodiscard]] std::unique_ptr<RowBatch> next();
    // Takes back a batch whose values the loader has moved out, to fill it again.
    void recycle(std::unique_ptr<RowBatch> batch);
    // Why reading stopped short, once next() has returned null; empty when it did not.
    [[nodiscard]] QString error() const;

private:
    void read(const std::stop_token &stop);
    // Steps the statement to its end, filling batches begun by start with rows added by append.
    template<typename Start, typename Append>
    [[nodiscard]] bool readRows(const std::stop_token &stop, SqliteStatement &statement, QString *error, Start start,
                                Append append);
    [[nodiscard]] bool readRecords(const std::stop_token &stop, const RowLayout &layout, QString *error);
    [[nodiscard]] bool readJoins(const std::stop_token &stop, int ownerType, int relation, QString *error);
    // An empty batch to fill, waiting for the loader to hand one back; null once asked to stop.
    [[nodiscard]] std::unique_ptr<RowBatch> takeEmpty(const std::stop_token &stop);
    void publish(std::unique_ptr<RowBatch> batch);

    SqliteDatabase &m_database;
    const Schema &m_schema;
    std::vector<RowLayout> m_layouts;
    mutable std::mutex m_mutex;
    std::condition_variable m_filledReady;
    std::condition_variable_any m_emptyReady;
    std::deque<std::unique_ptr<RowBatch>> m_filled;
    std::vector<std::unique_ptr<RowBatch>> m_empty;
    bool m_finished = false;
    QString m_error;
    std::jthread m_thread; // last, so that it stops and joins before the rest goes
};
