#pragma once

#include "platform/store/storeresult.h"
#include "platform/timer.h"

#include <QObject>
#include <QString>
#include <memory>

class ModelContext;
class Schema;
class SqliteDatabase;
class StoreLock;

// One store: a SQLite file in WAL mode ("default.store" with its "-wal" and "-shm" companions)
// or an in-memory database, opened with a schema and loaded whole into the main context.
class ModelContainer : public QObject {
    Q_OBJECT
public:
    ~ModelContainer() override;

    // Opens the file (created when missing); an empty path keeps the store in memory. A file that
    // is damaged, no store of this application, of a newer schema version or open in another
    // process fails to open and is left as it is, with the failure's kind telling which.
    [[nodiscard]] static StoreResult<std::unique_ptr<ModelContainer>> open(const Schema &schema,
                                                                           const QString &filePath)
    {
        return openWithTimers(schema, filePath, TimerSource::system());
    }
    // The same, with the main context's autosave waiting on the given timers.
    [[nodiscard]] static StoreResult<std::unique_ptr<ModelContainer>>
    openWithTimers(const Schema &schema, const QString &filePath, TimerSource &timers);
    [[nodiscard]] static StoreResult<std::unique_ptr<ModelContainer>> inMemory(const Schema &schema)
    {
        return open(schema, QString());
    }

    // The application's last step before it exits, once nothing edits records any more: saves
    // what is pending and closes the file (its log merged in, its lock released), then leaves
    // the records' memory to the process exit, which returns it whole rather than record by
    // record. The records stay readable until then and no record destructor runs; later saves
    // fail. Not for a store closed while the process goes on: that destroys the container.
    [[nodiscard]] StoreStatus closeForExit();

    // Tells a later process who holds the store's file open (see StoreLock); nothing in memory.
    void describeLockHolder(const QString &holder);

    [[nodiscard]] ModelContext &mainContext() const { return *m_context; }
    [[nodiscard]] const Schema &schema() const { return m_schema; }
    [[nodiscard]] bool isInMemory() const { return m_filePath.isEmpty(); }

private:
    ModelContainer(const Schema &schema, QString filePath, std::unique_ptr<StoreLock> lock,
                   std::unique_ptr<SqliteDatabase> database, TimerSource &timers);
    // Brings the file's tables, version and identity up to date, and turns on its write-ahead log.
    // Opens a transaction and adds what the file lacks; finishSchema() commits it.
    [[nodiscard]] StoreStatus beginSchema();
    [[nodiscard]] StoreStatus finishSchema();

    const Schema &m_schema;
    QString m_filePath;
    std::unique_ptr<StoreLock> m_lock; // released after the database closes
    std::unique_ptr<SqliteDatabase> m_database;
    std::unique_ptr<ModelContext> m_context;
    bool m_closedForExit = false;
};
