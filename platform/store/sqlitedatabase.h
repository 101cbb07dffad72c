#pragma once

#include "platform/store/storeresult.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement;

// An open SQLite connection. Statements are prepared from text that the store builds from
// record type and field names only; values are always bound, never spliced into SQL.
class SqliteDatabase {
public:
    // Opens the file, creating it owner-only (its -wal and -shm follow), or an in-memory database
    // for an empty path.
    [[nodiscard]] static StoreResult<std::unique_ptr<SqliteDatabase>> open(const QString &filePath);
    // Opens an existing file for reading only: nothing is written to it or to its log.
    [[nodiscard]] static StoreResult<std::unique_ptr<SqliteDatabase>> openReadOnly(const QString &filePath);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    [[nodiscard]] bool execute(const QString &sql, QString *error = nullptr);
    [[nodiscard]] std::unique_ptr<SqliteStatement> prepare(const QString &sql, QString *error = nullptr);
    [[nodiscard]] QString lastError() const;
    // False once a failed statement made SQLite roll the transaction back by itself.
    [[nodiscard]] bool isInTransaction() const;
    // Rows changed by the last statement that ran.
    [[nodiscard]] qint64 changes() const;
    // Rows changed since the connection opened.
    [[nodiscard]] qint64 totalChanges() const;
    // Keeps at most this many pages in the connection's cache.
    [[nodiscard]] bool setCachePages(int pages);
    // Whether closing may copy the write-ahead log into the file and delete the log. Off while a
    // file is being checked, so a file that fails keeps its log as it was.
    void setCheckpointOnClose(bool enabled);
    // The kind of the last call on this connection (or its statements) that failed.
    [[nodiscard]] StoreErrorKind lastFailureKind() const { return m_lastFailureKind; }
    [[nodiscard]] sqlite3 *handle() const { return m_db; }

private:
    friend class SqliteStatement;
    SqliteDatabase(sqlite3 *db, QString filePath);
    [[nodiscard]] static StoreResult<std::unique_ptr<SqliteDatabase>> openWithFlags(const QString &filePath, int flags);
    void noteFailure(int resultCode);

    sqlite3 *m_db;
    QString m_filePath;
    StoreErrorKind m_lastFailureKind = StoreErrorKind::None;
};

// A prepared statement; reset after each run so it can be reused.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase &database, sqlite3_stmt *statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    [[nodiscard]] sqlite3_stmt *handle() const { return m_statement; }
    void bindInt64(int index, qint64 value);
    void bindNull(int index);
    void bindText(int index, const QString &value);
    [[nodiscard]] qint64 columnInt64(int column) const;
    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] QString columnText(int column) const;

    // Steps once: true while a row is available; sets *error when the step failed.
    [[nodiscard]] bool next(QString *error);
    // Runs a statement that returns no rows, then resets it.
    [[nodiscard]] bool run(QString *error);
    void reset();

private:
    SqliteDatabase &m_database;
    sqlite3_stmt *m_statement;
};

namespace Sql {
// A double-quoted identifier (names come from meta-objects, never from record text).
[[nodiscard]] QString quoted(const QString &identifier);
// What a SQLite result code (basic or extended) means for the user; the system error number
// tells a full disk or a read-only folder from other input/output failures.
[[nodiscard]] StoreErrorKind errorKind(int resultCode, int systemError = 0);
} // namespace Sql
