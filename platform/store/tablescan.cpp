#include "platform/store/tablescan.h"

#include "platform/store/sqlitedatabase.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <stop_token>
#include <thread>

using namespace Qt::StringLiterals;

namespace {
// Keys per run: large enough that seeking to a run costs nothing beside reading it, small enough
// that the runs waiting in memory stay a few megabytes.
constexpr qint64 keysPerRun = 256;
// Below this many runs the threads would cost more than they save.
constexpr size_t fewestRunsForReaders = 32;
constexpr unsigned mostReaders = 3;
// Runs each reader may have read ahead of the caller.
constexpr size_t runsAhead = 2;
// Room for the text and blobs of a run's rows before its buffer must grow.
constexpr size_t runBytes = 128 * 1024;
// A scan in key order needs little beyond the pages from the root down to the current row. What
// the readers allocate stays with their threads' heaps, so their caches stay small.
constexpr int readerCachePages = 16;
// A text or blob of no bytes, apart from an absent one.
constexpr char emptyBytes[] = "";

qint64 schemaVersion(SqliteDatabase &database)
{
    const auto statement = database.prepare(u"PRAGMA schema_version"_s);
    return statement && statement->next(nullptr) ? statement->columnInt64(0) : -1;
}
} // namespace

// Rows read by a reader: their values, row after row, and the bytes of their texts and blobs.
struct TableScan::Run {
    std::vector<StoredValue> values;
    std::vector<char> bytes;
    // Where each text's bytes go in the buffer, which may move as it grows.
    std::vector<std::pair<size_t, size_t>> placed;
    size_t rows = 0;
    QString error;
    StoreErrorKind failureKind = StoreErrorKind::None;
};

// A thread that reads every stride-th run from first on, on a connection of its own, keeping at
// most its own runs ahead of the caller.
class TableScan::Reader {
public:
    struct Plan {
        size_t first;
        size_t stride;
        size_t count;
    };

    Reader(std::unique_ptr<SqliteDatabase> connection, const Table &table, Plan plan, std::vector<Run *> runs)
        : m_connection(std::move(connection))
        , m_table(table)
        , m_plan(plan)
        , m_spare(std::move(runs))
        , m_thread([this](std::stop_token stop) { readAll(stop); })
    {
    }

    // The next run in this reader's order; waits for it to be read.
    Run *take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        Run *run = m_ready.front();
        m_ready.pop_front();
        return run;
    }

    void giveBack(Run *run)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_spare.push_back(run);
        }
        m_changed.notify_all();
    }

private:
    void readAll(const std::stop_token &stop)
    {
        QString error;
        const auto statement =
            m_connection->prepare(u"SELECT "_s + m_table.columns + u" FROM "_s + Sql::quoted(m_table.name)
                                      + u" WHERE pk BETWEEN ?1 AND ?2 ORDER BY pk"_s,
                                  &error);
        for (size_t index = m_plan.first; index < m_plan.count; index += m_plan.stride) {
            Run *run = nullptr;
            {
                std::unique_lock lock(m_mutex);
                if (!m_changed.wait(lock, stop, [this] { return !m_spare.empty(); }))
                    return;
                run = m_spare.back();
                m_spare.pop_back();
            }
            const bool read = statement && readRun(*statement, index, *run);
            if (!statement) {
                run->error = error;
                run->failureKind = m_connection->lastFailureKind();
            }
            {
                const std::lock_guard lock(m_mutex);
                m_ready.push_back(run);
            }
            m_changed.notify_all();
            if (!read)
                return;
        }
    }

    // Reads the rows of one run; false, with the run's error set, when a step failed.
    bool readRun(SqliteStatement &statement, size_t index, Run &run) const
    {
        // The first and last runs reach past the keys the file hands out, to rows written by hand.
        const qint64 first = index == 0 ? std::numeric_limits<qint64>::min() : qint64(index) * keysPerRun + 1;
        const qint64 last =
            index + 1 == m_plan.count ? std::numeric_limits<qint64>::max() : (qint64(index) + 1) * keysPerRun;
        statement.bindInt64(1, first);
        statement.bindInt64(2, last);
        run.values.clear();
        run.bytes.clear();
        run.placed.clear();
        run.rows = 0;
        run.error.clear();
        sqlite3_stmt *const handle = statement.handle();
        const int columns = int(m_table.kinds.size());
        QString error;
        while (statement.next(&error)) {
            for (int column = 0; column < columns; ++column) {
                StoredValue value =
                    StoredValue::read(sqlite3_column_value(handle, column), m_table.kinds[size_t(column)]);
                if (value.size > 0) {
                    run.placed.emplace_back(run.values.size(), run.bytes.size());
                    run.bytes.insert(run.bytes.end(), value.bytes, value.bytes + value.size);
                } else if (value.bytes) {
                    value.bytes = emptyBytes;
                }
                run.values.push_back(value);
            }
            ++run.rows;
        }
        statement.reset();
        for (const auto &[value, offset] : run.placed)
            run.values[value].bytes = run.bytes.data() + offset;
        if (error.isEmpty())
            return true;
        run.error = error;
        run.failureKind = m_connection->lastFailureKind();
        return false;
    }

    const std::unique_ptr<SqliteDatabase> m_connection;
    const Table &m_table;
    const Plan m_plan;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::vector<Run *> m_spare;
    std::deque<Run *> m_ready;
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
    m_statement = database.prepare(
        u"SELECT "_s + m_table.columns + u" FROM "_s + Sql::quoted(m_table.name) + u" ORDER BY pk"_s, &m_error);
    if (!m_statement)
        m_failureKind = database.lastFailureKind();
    m_values.resize(m_table.kinds.size());
}

TableScan::~TableScan() = default;

void TableScan::startReaders(const QString &filePath)
{
    SqliteDatabase &database = m_database;
    const size_t runCount = size_t(std::max<qint64>(m_table.largestKey, 0) / keysPerRun) + 1;
    const unsigned readerCount = std::clamp(std::thread::hardware_concurrency(), 2u, mostReaders + 1) - 1;
    if (filePath.isEmpty() || runCount < fewestRunsForReaders || database.totalChanges() != 0)
        return;
    const qint64 ownSchema = schemaVersion(database);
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
        if (schemaVersion(*connection) != ownSchema
            || !connection->execute(u"PRAGMA cache_size = "_s + QString::number(readerCachePages)))
            return;
        connections.push_back(std::move(connection));
    }
    const size_t rowsPerRun = size_t(keysPerRun);
    for (size_t run = 0; run < readerCount * runsAhead; ++run) {
        auto &made = m_runs.emplace_back(std::make_unique<Run>());
        made->values.reserve(rowsPerRun * m_table.kinds.size());
        made->bytes.reserve(runBytes);
        made->placed.reserve(rowsPerRun * m_table.kinds.size() / 2);
    }
    m_runCount = runCount;
    for (unsigned reader = 0; reader < readerCount; ++reader) {
        std::vector<Run *> runs;
        for (size_t run = 0; run < runsAhead; ++run)
            runs.push_back(m_runs[reader * runsAhead + run].get());
        m_readers.push_back(std::make_unique<Reader>(std::move(connections[reader]), m_table,
                                                     Reader::Plan { reader, readerCount, runCount }, std::move(runs)));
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
    sqlite3_stmt *const handle = m_statement->handle();
    for (size_t column = 0; column < m_values.size(); ++column)
        m_values[column] = StoredValue::read(sqlite3_column_value(handle, int(column)), m_table.kinds[column]);
    m_row = m_values;
    return true;
}

bool TableScan::nextFromReaders()
{
    const size_t columns = m_table.kinds.size();
    while (!m_current || m_rowInRun == m_current->rows) {
        if (m_current)
            m_readers[(m_nextRun - 1) % m_readers.size()]->giveBack(std::exchange(m_current, nullptr));
        if (m_nextRun == m_runCount)
            return false;
        m_current = m_readers[m_nextRun % m_readers.size()]->take();
        ++m_nextRun;
        m_rowInRun = 0;
        if (!m_current->error.isEmpty()) {
            fail(m_current->error, m_current->failureKind);
            return false;
        }
    }
    m_row = std::span(m_current->values).subspan(m_rowInRun * columns, columns);
    ++m_rowInRun;
    return true;
}

void TableScan::fail(const QString &error, StoreErrorKind kind)
{
    m_error = error;
    m_failureKind = kind;
}
