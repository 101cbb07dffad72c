#include "platform/store/modelcontainer.h"

#include "platform/exitleftovers.h"
#include "platform/log.h"
#include "platform/store/heapbulkrelease.h"
#include "platform/store/heapreservation.h"
#include "platform/store/modelcontext.h"
#include "platform/store/schema.h"
#include "platform/store/sqlitedatabase.h"
#include "platform/store/storefile.h"
#include "platform/store/storeloader.h"
#include "platform/store/storelock.h"
#include "platform/store/storesql.h"
#include "platform/store/storewriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QVersionNumber>
#include <future>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
const QString metadataTable = u"quorvale_metadata"_s;
// "QVLE" in the file header marks a SQLite file as a store of this application.
constexpr qint64 storeApplicationID = 0x51564C45;

StoreResult<QString> singleText(SqliteDatabase &db, const QString &sql)
{
    QString error;
    auto statement = db.prepare(sql, &error);
    if (!statement)
        return StoreResult<QString>::failure(error, db.lastFailureKind());
    if (!statement->next(&error))
        return error.isEmpty() ? StoreResult<QString>(QString())
                               : StoreResult<QString>::failure(error, db.lastFailureKind());
    return statement->columnText(0);
}

// A store of this application carries its id; stores written before the id was set are known by
// their metadata table.
StoreStatus checkIdentity(SqliteDatabase &db)
{
    const auto id = singleText(db, u"PRAGMA application_id"_s);
    if (!id.isOk())
        return StoreStatus::failureOf(id);
    const auto metadata = singleText(
        db, u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '"_s + metadataTable + u'\'');
    if (!metadata.isOk())
        return StoreStatus::failureOf(metadata);
    const qint64 storedID = id.value().toLongLong();
    if (storedID == storeApplicationID || (storedID == 0 && metadata.value() == u"1"_s))
        return {};
    return StoreStatus::failure(u"the file is a database, but not a Quorvale store"_s, StoreErrorKind::Foreign);
}

// The schema has had one version so far, so there is no migration from an older one yet.
StoreStatus checkVersion(SqliteDatabase &db, const QString &current)
{
    const auto stored = singleText(db, u"SELECT value FROM "_s + metadataTable + u" WHERE key = 'schemaVersion'"_s);
    if (!stored.isOk())
        return StoreStatus::failureOf(stored);
    if (stored.value().isEmpty() || stored.value() == current)
        return {};
    const QString versions = u"schema version "_s + stored.value() + u", this build knows "_s + current;
    if (QVersionNumber::fromString(stored.value()) > QVersionNumber::fromString(current))
        return StoreStatus::failure(versions, StoreErrorKind::NewerVersion);
    return StoreStatus::failure(u"the store has an older "_s + versions + u" and no way to migrate it"_s);
}

StoreStatus quickCheck(SqliteDatabase &db)
{
    const auto verdict = singleText(db, u"PRAGMA quick_check(1)"_s);
    if (!verdict.isOk())
        return StoreStatus::failureOf(verdict);
    if (verdict.value() != u"ok"_s)
        return StoreStatus::failure(verdict.value(), StoreErrorKind::Corrupt);
    return {};
}

// Reads only: is the file a store of this application, of a version this build can read?
StoreStatus checkExistingFile(SqliteDatabase &db, const QString &version)
{
    if (StoreStatus identity = checkIdentity(db); !identity.isOk())
        return identity;
    return checkVersion(db, version);
}

// The structure of the whole file, on a connection of its own: it sees damage that loading would
// not, such as a broken index, and runs on another thread while the records load.
std::future<StoreStatus> checkStructureAside(const QString &filePath)
{
    constexpr int checkCachePages = 64;
    return std::async(std::launch::async, [filePath] {
        auto opened = SqliteDatabase::open(filePath);
        if (!opened.isOk())
            return StoreStatus::failureOf(opened);
        const std::unique_ptr<SqliteDatabase> database = opened.takeValue();
        database->setCheckpointOnClose(false);
        // The check reads each page about once, and what its thread allocates stays with that
        // thread's heap after it ends: a small cache does as well and costs the window nothing.
        if (!database->setCachePages(checkCachePages))
            return StoreStatus::failure(database->lastError(), database->lastFailureKind());
        return quickCheck(*database);
    });
}
} // namespace

ModelContainer::ModelContainer(const Schema &schema, QString filePath, std::unique_ptr<StoreLock> lock,
                               std::unique_ptr<SqliteDatabase> database, TimerSource &timers)
    : m_schema(schema)
    , m_filePath(std::move(filePath))
    , m_lock(std::move(lock))
    , m_database(std::move(database))
    , m_context(std::make_unique<ModelContext>(schema, std::make_unique<StoreWriter>(*m_database, schema), timers))
{
    if (QCoreApplication::instance()) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (m_context->hasChanges())
                (void)m_context->save();
        });
    }
}

ModelContainer::~ModelContainer()
{
    if (m_closedForExit) {
        ExitLeftovers::keep(std::move(m_context));
        return;
    }
    // The context saves what is pending while the database is still open.
    const HeapBulkRelease bulk;
    m_context.reset();
}

StoreStatus ModelContainer::closeForExit()
{
    if (m_closedForExit)
        return {};
    StoreStatus saved = m_context->closeStore();
    m_database.reset();
    m_lock.reset();
    m_closedForExit = true;
    return saved;
}

void ModelContainer::describeLockHolder(const QString &holder)
{
    if (m_lock && !m_lock->describeHolder(holder))
        qCWarning(lcStore) << "could not note the store's holder in its lock file";
}

StoreResult<std::unique_ptr<ModelContainer>>
ModelContainer::openWithTimers(const Schema &schema, const QString &filePath, TimerSource &timers)
{
    using Result = StoreResult<std::unique_ptr<ModelContainer>>;
    if (!schema.problems().isEmpty())
        return Result::failure(u"invalid schema: "_s + schema.problems().join(u"; "_s));

    // Nothing is written before the checks have passed, so a file that fails is left as it was.
    std::unique_ptr<StoreLock> lock;
    StoreFileState state { .isNew = true };
    if (!filePath.isEmpty()) {
        auto locked = StoreLock::acquire(filePath);
        if (!locked.isOk())
            return Result::failureOf(locked);
        lock = locked.takeValue();
        auto inspected = StoreFile::inspect(filePath);
        if (!inspected.isOk())
            return Result::failureOf(inspected);
        state = inspected.value();
    }
    auto opened = SqliteDatabase::open(filePath);
    if (!opened.isOk())
        return Result::failureOf(opened);
    std::unique_ptr<SqliteDatabase> database = opened.takeValue();
    database->setCheckpointOnClose(false);
    std::future<StoreStatus> structure;
    if (!state.isNew) {
        if (const StoreStatus check = checkExistingFile(*database, schema.version()); !check.isOk()) {
            database.reset();
            if (!state.hadLog)
                StoreFile::removeEmptyLog(filePath);
            return Result::failureOf(check);
        }
        structure = checkStructureAside(filePath);
        HeapReservation::reserveFor(QFileInfo(filePath).size());
    }

    std::unique_ptr<ModelContainer> container(
        new ModelContainer(schema, filePath, std::move(lock), std::move(database), timers));
    // The schema steps and the load share one transaction, committed only once the structure
    // check has passed, so a damaged file is left as it was.
    if (const StoreStatus begun = container->beginSchema(); !begun.isOk())
        return Result::failureOf(begun);
    SqliteDatabase &db = *container->m_database;
    QString error;
    StoreLoader loader(db, filePath, *container->m_context);
    const bool loaded = loader.load(&error);
    if (structure.valid()) {
        if (const StoreStatus checked = structure.get(); !checked.isOk()) {
            (void)db.execute(u"ROLLBACK"_s);
            container.reset();
            if (!state.hadLog)
                StoreFile::removeEmptyLog(filePath);
            return Result::failureOf(checked);
        }
    }
    if (!loaded) {
        const StoreErrorKind kind = loader.failureKind();
        (void)db.execute(u"ROLLBACK"_s);
        return Result::failure(u"the store can't be read: "_s + error, kind);
    }
    if (const StoreStatus finished = container->finishSchema(); !finished.isOk())
        return Result::failureOf(finished);
    // The load read each page once and the records hold what it read, so the pages it left in
    // the connection's cache go back to the heap, where the window's objects take their place.
    sqlite3_db_release_memory(db.handle());
    db.setCheckpointOnClose(true);
    qCInfo(lcStore) << "opened" << (filePath.isEmpty() ? u"in-memory store"_s : filePath);
    return Result(std::move(container));
}

StoreStatus ModelContainer::beginSchema()
{
    SqliteDatabase &db = *m_database;
    QString error;
    const auto fail = [&db, &error] {
        StoreStatus status = StoreStatus::failure(error, db.lastFailureKind());
        if (db.isInTransaction())
            (void)db.execute(u"ROLLBACK"_s);
        return status;
    };
    if (!db.execute(u"BEGIN IMMEDIATE"_s, &error))
        return StoreStatus::failure(error, db.lastFailureKind());
    // Every step changes the file only when something is missing, so opening a current store
    // writes nothing.
    if (!db.execute(u"CREATE TABLE IF NOT EXISTS "_s + metadataTable + u" (key TEXT PRIMARY KEY, value TEXT)"_s,
                    &error))
        return fail();
    for (const EntityType *type : m_schema.types()) {
        if (!db.execute(StoreSql::createTable(*type), &error))
            return fail();
        if (type->uniqueID
            && !db.execute(u"CREATE UNIQUE INDEX IF NOT EXISTS "_s + Sql::quoted(type->name + u"_id"_s) + u" ON "_s
                               + Sql::quoted(type->name) + u" (id)"_s,
                           &error)) {
            return fail();
        }
        for (const RelationDescriptor &relation : type->relations) {
            if (relation.isManyToMany() && relation.persistsLink
                && !db.execute(StoreSql::createJoinTable(*type, relation), &error)) {
                return fail();
            }
        }
        // A field added since the file was written becomes a new column with no value.
        QSet<QString> columns;
        auto info = db.prepare(u"PRAGMA table_info("_s + Sql::quoted(type->name) + u')', &error);
        if (!info)
            return fail();
        while (info->next(&error))
            columns.insert(info->columnText(1));
        if (!error.isEmpty())
            return fail();
        for (const StoreSql::Column &column : StoreSql::columns(*type)) {
            if (!columns.contains(column.name) && !db.execute(StoreSql::addColumn(*type, column), &error))
                return fail();
        }
    }
    auto setVersion = db.prepare(u"INSERT INTO "_s + metadataTable
                                     + u" VALUES ('schemaVersion', ?1) ON CONFLICT (key) DO UPDATE SET value = ?1"
                                       u" WHERE value IS NOT ?1"_s,
                                 &error);
    if (!setVersion)
        return fail();
    setVersion->bindText(1, m_schema.version());
    if (!setVersion->run(&error))
        return fail();
    const auto storedID = singleText(db, u"PRAGMA application_id"_s);
    if (!storedID.isOk()) {
        error = storedID.detail();
        return fail();
    }
    if (storedID.value().toLongLong() != storeApplicationID
        && !db.execute(u"PRAGMA application_id = "_s + QString::number(storeApplicationID), &error)) {
        return fail();
    }
    return {};
}

StoreStatus ModelContainer::finishSchema()
{
    SqliteDatabase &db = *m_database;
    QString error;
    if (!db.execute(u"COMMIT"_s, &error)) {
        StoreStatus status = StoreStatus::failure(error, db.lastFailureKind());
        (void)db.execute(u"ROLLBACK"_s);
        return status;
    }
    if (!isInMemory()) {
        const auto mode = singleText(db, u"PRAGMA journal_mode=WAL"_s);
        if (!mode.isOk())
            return StoreStatus::failureOf(mode);
        if (mode.value().compare(u"wal"_s, Qt::CaseInsensitive) != 0)
            return StoreStatus::failure(u"the store can't use write-ahead logging ("_s + mode.value() + u')');
    }
    if (!db.execute(u"PRAGMA synchronous=NORMAL"_s, &error))
        return StoreStatus::failure(error, db.lastFailureKind());
    return {};
}
