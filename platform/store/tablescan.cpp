#include "platform/store/tablescan.h"

#include "platform/store/sqlitedatabase.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <stop_token>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Runs at most, so that a table whose keys lie far apart is not read as thousands of empty runs.
constexpr qint64 mostRuns = 512;
// Below this many runs the threads would cost more than they save.
constexpr qint64 fewestRunsForReaders = 32;
constexpr unsigned mostReaders = 3;
// Rows per batch, which bounds the memory a run takes however many of its keys are used.
constexpr size_t rowsPerBatch = 256;
// Keys per run at least: enough that seeking to a run costs nothing beside reading it, and one
// fewer than a batch holds, so that a batch sees the end of a run whose keys are all in use.
constexpr qint64 fewestKeysPerRun = qint64(rowsPerBatch) - 1;
// Batches each reader may have read ahead of the caller.
constexpr size_t batchesAhead = 2;
// Room for the text and blobs of a batch's rows before its buffer must grow.
constexpr size_t batchBytes = 128 * 1024;
// A scan in key order needs little beyond the pages from the root down to the current row. What
// the readers allocate stays with their threads' heaps, so their caches stay small.
constexpr int readerCachePages = 16;
// A text or blob of no bytes, apart from an absent one.
constexpr char emptyBytes[] = "";

// The table's columns of the rows that condition picks, in key order.
QString selectSql(const TableScan::Table &table, const QString &condition = {})
{
    return u"SELECT "_s + table.columns + u" FROM "_s + Sql::quoted(table.name) + condition + u" ORDER BY pk"_s;
}

qint64 schemaVersion(SqliteDatabase &database)
{
    const auto statement = database.prepare(u"PRAGMA schema_version"_s);
    return statement && statement->next(nullptr) ? statement->columnInt64(0) : -1;
}
} // namespace

// Rows a reader read in one go: their values, row after row, and the bytes of their texts and
// blobs. A run of keys comes in one batch or more, the last of which ends it.
struct TableScan::Batch {
    void clear()
    {
        values.clear();
        bytes.clear();
        placed.clear();
        rows = 0;
        endsRun = false;
        error.clear();
        failureKind = StoreErrorKind::None;
    }

    std::vector<StoredValue> values;
    std::vector<char> bytes;
    // Where each text's bytes go in the buffer, which may move as it grows.
    std::vector<std::pair<size_t, size_t>> placed;
    size_t rows = 0;
    bool endsRun = false;
    QString error;
    StoreErrorKind failureKind = StoreErrorKind::None;
};

// A thread that reads every stride-th run from first on, on a connection of its own, keeping at
// most its own batches ahead of the caller.
class TableScan::Reader {
public:
    struct Plan {
        size_t first;
        size_t stride;
        size_t runCount;
        qint64 keysPerRun;
    };

    Reader(std::unique_ptr<SqliteDatabase> connection, const Table &table, Plan plan, std::vector<Batch *> batches)
        : m_connection(std::move(connection))
        , m_table(table)
        , m_plan(plan)
        , m_spare(std::move(batches))
        , m_thread([this](std::stop_token stop) { readAll(stop); })
    {
    }

    // The next batch in this reader's order; waits for it to be read.
    Batch *take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        Batch *batch = m_ready.front();
        m_ready.pop_front();
        return batch;
    }

    void giveBack(Batch *batch)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_spare.push_back(batch);
        }
        m_changed.notify_all();
    }

private:
    void readAll(const std::stop_token &stop)
    {
        QString error;
        const auto statement = m_connection->prepare(selectSql(m_table, u" WHERE pk BETWEEN ?1 AND ?2"_s), &error);
        for (size_t run = m_plan.first; run < m_plan.runCount; run += m_plan.stride) {
            if (statement)
                bindRun(*statement, run);
            for (bool runEnded = false; !runEnded;) {
                Batch *batch = nullptr;
                {
                    std::unique_lock lock(m_mutex);
                    if (!m_changed.wait(lock, stop, [this] { return !m_spare.empty(); }))
                        return;
                    batch = m_spare.back();
                    m_spare.pop_back();
                }
                batch->clear();
                if (statement)
                    readBatch(*statement, *batch);
                else
                    batch->error = error;
                if (!batch->error.isEmpty())
                    batch->failureKind = m_connection->lastFailureKind();
                runEnded = batch->endsRun;
                {
                    const std::lock_guard lock(m_mutex);
                    m_ready.push_back(batch);
                }
                m_changed.notify_all();
                if (!batch->error.isEmpty())
                    return;
            }
        }
    }

    void bindRun(SqliteStatement &statement, size_t run) const
    {
        // The first and last runs reach past the keys the file hands out, to rows written by hand.
        const qint64 first = run == 0 ? std::numeric_limits<qint64>::min() : qint64(run) * m_plan.keysPerRun + 1;
        const qint64 last =
            run + 1 == m_plan.runCount ? std::numeric_limits<qint64>::max() : (qint64(run) + 1) * m_plan.keysPerRun;
        statement.bindInt64(1, first);
        statement.bindInt64(2, last);
    }

    // Reads the run's next rows, as many as a batch holds, and marks the batch that ends the run.
    void readBatch(SqliteStatement &statement, Batch &batch) const
    {
        sqlite3_stmt *const handle = statement.handle();
        const size_t columns = m_table.kinds.size();
        while (batch.rows < rowsPerBatch) {
            if (!statement.next(&batch.error)) {
                batch.endsRun = true;
                statement.reset();
                break;
            }
            const size_t first = batch.values.size();
            batch.values.resize(first + columns);
            const std::span row = std::span(batch.values).subspan(first);
            StoredValue::readRow(handle, m_table.kinds, row);
            for (size_t column = 0; column < columns; ++column) {
                StoredValue &value = row[column];
                if (value.size > 0) {
                    batch.placed.emplace_back(first + column, batch.bytes.size());
                    batch.bytes.insert(batch.bytes.end(), value.bytes, value.bytes + value.size);
                } else if (value.bytes) {
                    value.bytes = emptyBytes;
                }
            }
            ++batch.rows;
        }
        for (const auto &[value, offset] : batch.placed)
            batch.values[value].bytes = batch.bytes.data() + offset;
    }

    const std::unique_ptr<SqliteDatabase> m_connection;
    const Table &m_table;
    const Plan m_plan;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::vector<Batch *> m_spare;
    std::deque<Batch *> m_ready;
    // Last, so that it starts after everything it reads and stops before any of it goes.
    std::jthread m_thread;
};

TableScan::TableScan(SqliteDatabase &database, const QString &filePath, Table table)
    : m_database(database)
    , m_table(std::move(table))
{
    startReaders(filePath);
    if (!m_readers.empty())
        return;
    m_statement = database.prepare(selectSql(m_table), &m_error);
    if (!m_statement)
        m_failureKind = database.lastFailureKind();
    m_values.resize(m_table.kinds.size());
}

TableScan::~TableScan() = default;

void TableScan::startReaders(const QString &filePath)
{
    const qint64 largestKey = std::max<qint64>(m_table.largestKey, 0);
    const qint64 keysPerRun = std::max(fewestKeysPerRun, largestKey / mostRuns + 1);
    const qint64 runCount = largestKey / keysPerRun + 1;
    const unsigned readerCount = std::clamp(std::thread::hardware_concurrency(), 2u, mostReaders + 1) - 1;
    if (filePath.isEmpty() || runCount < fewestRunsForReaders || m_database.totalChanges() != 0)
        return;
    const qint64 ownSchema = schemaVersion(m_database);
    if (ownSchema < 0)
        return;
    std::vector<std::unique_ptr<SqliteDatabase>> connections;
    for (unsigned reader = 0; reader < readerCount; ++reader) {
        // Where the file cannot be opened again, the caller's own connection reads it all.
        auto opened = SqliteDatabase::openReadOnly(filePath);
        if (!opened.isOk())
            return;
        std::unique_ptr<SqliteDatabase> connection = opened.takeValue();
        connection->setCheckpointOnClose(false);
        // A schema the open changed is not yet in the file the readers see.
        if (schemaVersion(*connection) != ownSchema || !connection->setCachePages(readerCachePages))
            return;
        connections.push_back(std::move(connection));
    }
    for (size_t batch = 0; batch < readerCount * batchesAhead; ++batch) {
        auto &made = m_batches.emplace_back(std::make_unique<Batch>());
        made->values.reserve(rowsPerBatch * m_table.kinds.size());
        made->bytes.reserve(batchBytes);
        made->placed.reserve(rowsPerBatch * m_table.kinds.size() / 2);
    }
    m_runCount = size_t(runCount);
    for (unsigned reader = 0; reader < readerCount; ++reader) {
        std::vector<Batch *> batches;
        for (size_t batch = 0; batch < batchesAhead; ++batch)
            batches.push_back(m_batches[reader * batchesAhead + batch].get());
        const Reader::Plan plan { reader, readerCount, m_runCount, keysPerRun };
        m_readers.push_back(
            std::make_unique<Reader>(std::move(connections[reader]), m_table, plan, std::move(batches)));
    }
}

bool TableScan::next()
{
    if (!m_error.isEmpty() || (m_readers.empty() && !m_statement))
        return false;
    return m_readers.empty() ? nextOnOwnConnection() : nextFromReaders();
}

bool TableScan::nextOnOwnConnection()
{
    QString error;
    if (!m_statement->next(&error)) {
        if (!error.isEmpty())
            fail(error, m_database.lastFailureKind());
        return false;
    }
    StoredValue::readRow(m_statement->handle(), m_table.kinds, m_values);
    m_row = m_values;
    return true;
}

bool TableScan::nextFromReaders()
{
    const size_t columns = m_table.kinds.size();
    while (!m_current || m_rowInBatch == m_current->rows) {
        if (m_run == m_runCount)
            return false;
        // Each run comes from the reader whose turn it is, batch by batch until one ends it.
        Reader &reader = *m_readers[m_run % m_readers.size()];
        if (m_current) {
            if (m_current->endsRun)
                ++m_run;
            reader.giveBack(std::exchange(m_current, nullptr));
            continue;
        }
        m_current = reader.take();
        m_rowInBatch = 0;
        if (!m_current->error.isEmpty()) {
            fail(m_current->error, m_current->failureKind);
            return false;
        }
    }
    m_row = std::span(m_current->values).subspan(m_rowInBatch * columns, columns);
    ++m_rowInBatch;
    return true;
}

void TableScan::fail(const QString &error, StoreErrorKind kind)
{
    m_error = error;
    m_failureKind = kind;
}
