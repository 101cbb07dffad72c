/*
 * Reads a store's tables on a background thread and hands the rows over in batches. A fixed set of
 * batches circulates: the thread fills an empty one and queues it, the consumer gets it from
 * next() and gives it back through recycle(). A consumer that keeps its batches brings the thread
 * to a halt, waiting for an empty one. One mutex guards both containers, the finished flag and the
 * error.
 */
#include "platform/store/storerowreader.h"

#include "platform/store/schema.h"
#include "platform/store/sqlitedatabase.h"
#include "platform/store/storesql.h"

using namespace Qt::StringLiterals;

namespace {
// Large enough that handing a batch over costs little beside its rows, small enough that the
// loader starts early; the batches in flight bound what the reader holds ahead of the loader.
constexpr size_t rowsPerBatch = 512;
constexpr int batchesInFlight = 6;
} // namespace

StoreRowReader::StoreRowReader(SqliteDatabase &database, const Schema &schema)
    : m_database(database)
    , m_schema(schema)
{
    m_layouts.reserve(schema.types().size());
    for (const EntityType *type : schema.types())
        m_layouts.emplace_back(*type);
    for (int i = 0; i < batchesInFlight; ++i)
        m_empty.push_back(std::make_unique<RowBatch>(rowsPerBatch));
    // Started last, once the layouts and the empty batches it works with are in place.
    m_thread = std::jthread([this](const std::stop_token &stop) { read(stop); });
}

StoreRowReader::~StoreRowReader() = default;

std::unique_ptr<RowBatch> StoreRowReader::next()
{
    std::unique_lock lock(m_mutex);
    m_filledReady.wait(lock, [this] { return !m_filled.empty() || m_finished; });
    // The finished flag alone doesn't end the reading: batches still queued go out first, so rows
    // read before a failure reach the caller.
    if (m_filled.empty())
        return nullptr;
    std::unique_ptr<RowBatch> batch = std::move(m_filled.front());
    // First in, first out keeps the order of the tables and of their rows; for the empty batches
    // the order doesn't matter.
    m_filled.pop_front();
    return batch;
}

void StoreRowReader::recycle(std::unique_ptr<RowBatch> batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_empty.push_back(std::move(batch));
    }
    m_emptyReady.notify_one();
}

QString StoreRowReader::error() const
{
    const std::lock_guard lock(m_mutex);
    return m_error;
}

std::unique_ptr<RowBatch> StoreRowReader::takeEmpty(const std::stop_token &stop)
{
    std::unique_lock lock(m_mutex);
    // Once a stop is requested this no longer sleeps: it still succeeds if an empty batch is
    // there, and fails if there is none.
    if (!m_emptyReady.wait(lock, stop, [this] { return !m_empty.empty(); }))
        return nullptr;
    std::unique_ptr<RowBatch> batch = std::move(m_empty.back());
    m_empty.pop_back();
    return batch;
}

void StoreRowReader::publish(std::unique_ptr<RowBatch> batch)
{
    {
        const std::lock_guard lock(m_mutex);
        m_filled.push_back(std::move(batch));
    }
    m_filledReady.notify_one();
}

void StoreRowReader::read(const std::stop_token &stop)
{
    QString error;
    bool ok = true;
    for (const RowLayout &layout : m_layouts) {
        ok = readRecords(stop, layout, &error);
        if (!ok)
            break;
    }
    for (const EntityType *type : m_schema.types()) {
        // Joins come after all record tables, since a join row may name records of two types. Once
        // ok is false, this loop does nothing for the remaining types either.
        for (size_t r = 0; ok && r < type->relations.size(); ++r) {
            const RelationDescriptor &relation = type->relations[r];
            if (relation.isManyToMany() && relation.persistsLink)
                ok = readJoins(stop, type->registrationIndex, int(r), &error);
        }
    }
    {
        // Reached after success, failure and stop alike, as a consumer waiting in next() would
        // otherwise never wake. Setting both under one lock means that whoever sees the end also
        // sees its reason.
        const std::lock_guard lock(m_mutex);
        m_error = error;
        m_finished = true;
    }
    m_filledReady.notify_one();
}

template<typename Start, typename Append>
bool StoreRowReader::readRows(const std::stop_token &stop, SqliteStatement &statement, QString *error, Start start,
                              Append append)
{
    std::unique_ptr<RowBatch> batch;
    while (statement.next(error)) {
        // Checked only when another row has come, so a table that exactly fills a batch isn't
        // followed by an empty one. With batches full at 512 rows, 1200 rows go out as 512, 512
        // and 176. The move leaves batch null, which makes the next step fetch a new one. As batch
        // is local, no batch mixes two tables.
        if (batch && batch->isFull())
            publish(std::move(batch));
        if (!batch) {
            batch = takeEmpty(stop);
            if (!batch)
                return false; // asked to stop: nobody reads on
            start(*batch);
        }
        append(*batch);
    }
    // Rows read before a failed step still go to the loader, which frees them with the rest.
    if (batch)
        publish(std::move(batch));
    // The end of the rows and a failed step both end the loop; only the text tells them apart, so
    // error must be empty on entry.
    return error->isEmpty();
}

bool StoreRowReader::readRecords(const std::stop_token &stop, const RowLayout &layout, QString *error)
{
    const EntityType &type = *layout.type;
    const auto statement = m_database.prepare(
        u"SELECT "_s + StoreSql::columnList(type) + u" FROM "_s + Sql::quoted(type.name) + u" ORDER BY pk"_s, error);
    // A statement that could not be prepared skips the rows and returns false, which ends the
    // whole reading.
    return statement
        && readRows(
               stop, *statement, error, [&layout](RowBatch &batch) { batch.startRecords(layout); },
               [&statement](RowBatch &batch) { batch.appendRecord(statement->handle()); });
}

bool StoreRowReader::readJoins(const std::stop_token &stop, int ownerType, int relation, QString *error)
{
    const EntityType &type = *m_schema.types()[size_t(ownerType)];
    const auto statement = m_database.prepare(u"SELECT owner_key, target_key FROM "_s
                                                  + Sql::quoted(type.relations[size_t(relation)].joinTableName(type))
                                                  + u" ORDER BY rowid"_s,
                                              error);
    return statement
        && readRows(
               stop, *statement, error,
               [ownerType, relation](RowBatch &batch) { batch.startJoins(ownerType, relation); },
               [&statement](RowBatch &batch) {
                   batch.appendJoin(statement->columnInt64(0), statement->columnInt64(1));
               });
}
