#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement;

// An open SQLite connection. Statements are prepared from text that the store builds from
// record type and field names only; values are always bound, never spliced into SQL.
class SqliteDatabase
{
public:
    // Opens (creating) the file, or an in-memory database for an empty path.
    [[nodiscard]] static std::unique_ptr<SqliteDatabase> open(const QString &filePath, QString *error);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    [[nodiscard]] bool execute(const QString &sql, QString *error = nullptr);
    [[nodiscard]] std::unique_ptr<SqliteStatement> prepare(const QString &sql, QString *error = nullptr);
    [[nodiscard]] QString lastError() const;
    [[nodiscard]] sqlite3 *handle() const { return m_db; }

private:
    explicit SqliteDatabase(sqlite3 *db);
    sqlite3 *m_db;
};

// A prepared statement; reset after each run so it can be reused.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, sqlite3_stmt *statement);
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
    sqlite3 *m_db;
    sqlite3_stmt *m_statement;
};

namespace Sql {
// A double-quoted identifier (names come from meta-objects, never from record text).
[[nodiscard]] QString quoted(const QString &identifier);
}
