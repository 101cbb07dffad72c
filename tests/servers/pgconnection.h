#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct pg_conn;
struct pg_result;

// The outcome of one statement: its first row's values, the rows it touched, or the server's
// error with its SQLSTATE code.
class PgResult {
public:
    explicit PgResult(pg_result *result);

    [[nodiscard]] bool isOk() const;
    // The five-character SQLSTATE of a failure; empty on success or when the connection failed.
    [[nodiscard]] QString sqlState() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString detail() const;
    [[nodiscard]] QString hint() const;
    [[nodiscard]] int rows() const;
    // The text of a value; none for SQL null or a cell that isn't there.
    [[nodiscard]] std::optional<QByteArray> value(int row = 0, int column = 0) const;
    // How many rows an INSERT, UPDATE or DELETE touched.
    [[nodiscard]] qint64 touchedRows() const;

private:
    [[nodiscard]] QString field(int code) const;

    struct Clear {
        void operator()(pg_result *result) const;
    };
    std::unique_ptr<pg_result, Clear> m_result;
};

// One connection to a database of a local cluster, over its Unix socket, as the cluster's
// superuser. Statements take their values as parameters, never spliced into the text.
class PgConnection {
public:
    // Closed: every statement fails.
    PgConnection() = default;
    PgConnection(const QString &socketFolder, const QString &database);

    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QString error() const;
    // Runs one statement; a value of none is SQL null.
    PgResult exec(const QByteArray &sql, const QList<std::optional<QByteArray>> &parameters = {});
    // Runs statements separated by semicolons, without parameters, as a script; the result is
    // the last statement's, or the first failure's.
    PgResult execScript(const QByteArray &sql);

    // A name as a quoted SQL identifier.
    [[nodiscard]] static QByteArray identifier(QStringView name);

private:
    struct Finish {
        void operator()(pg_conn *connection) const;
    };
    std::unique_ptr<pg_conn, Finish> m_connection;
};
