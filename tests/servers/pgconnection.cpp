/*
 * Wraps libpq so that connections and results free themselves and failures come back as values to
 * inspect. PgConnection turns each statement into a PgResult, which owns the libpq result. A
 * statement on a closed connection yields a PgResult holding nothing, which the accessors report
 * as a failure or as no data.
 */
#include "tests/servers/pgconnection.h"

#include <libpq-fe.h>
#include <vector>

void PgResult::Clear::operator()(pg_result *result) const
{
    PQclear(result);
}

void PgConnection::Finish::operator()(pg_conn *connection) const
{
    PQfinish(connection);
}

PgResult::PgResult(pg_result *result)
    : m_result(result)
{
}

bool PgResult::isOk() const
{
    const ExecStatusType status = m_result ? PQresultStatus(m_result.get()) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

QString PgResult::field(int code) const
{
    return m_result ? QString::fromUtf8(PQresultErrorField(m_result.get(), code)) : QString();
}

QString PgResult::sqlState() const
{
    return field(PG_DIAG_SQLSTATE);
}

QString PgResult::message() const
{
    if (!m_result)
        return QStringLiteral("no connection to the database");
    return field(PG_DIAG_MESSAGE_PRIMARY);
}

QString PgResult::detail() const
{
    return field(PG_DIAG_MESSAGE_DETAIL);
}

QString PgResult::hint() const
{
    return field(PG_DIAG_MESSAGE_HINT);
}

int PgResult::rows() const
{
    return m_result ? PQntuples(m_result.get()) : 0;
}

std::optional<QByteArray> PgResult::value(int row, int column) const
{
    if (!m_result || row >= PQntuples(m_result.get()) || column >= PQnfields(m_result.get())
        || PQgetisnull(m_result.get(), row, column))
        return std::nullopt;
    return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
}

qint64 PgResult::touchedRows() const
{
    // libpq gives the count as text, "3" for three rows, and an empty string for a command without
    // one, which converts to 0.
    return m_result ? QByteArray(PQcmdTuples(m_result.get())).toLongLong() : 0;
}

PgConnection::PgConnection(const QString &socketFolder, const QString &database)
{
    const QByteArray host = socketFolder.toUtf8();
    const QByteArray name = database.toUtf8();
    const char *const keys[] = { "host", "dbname", "user", "client_encoding", nullptr };
    const char *const values[] = { host.constData(), name.constData(), "quorvale", "UTF8", nullptr };
    // libpq takes a host that begins with a slash as a socket folder. The final 0 makes it take
    // the database name literally, even one containing an equals sign.
    m_connection.reset(PQconnectdbParams(keys, values, 0));
}

bool PgConnection::isOpen() const
{
    return m_connection && PQstatus(m_connection.get()) == CONNECTION_OK;
}

QString PgConnection::error() const
{
    return m_connection ? QString::fromUtf8(PQerrorMessage(m_connection.get())).trimmed() : QString();
}

PgResult PgConnection::exec(const QByteArray &sql, const QList<std::optional<QByteArray>> &parameters)
{
    if (!isOpen())
        return PgResult(nullptr);
    // These pointers borrow from `parameters`, which outlives the call. An empty value still
    // points at a terminator and stays an empty string; only none becomes a null pointer.
    std::vector<const char *> values;
    values.reserve(size_t(parameters.size()));
    for (const std::optional<QByteArray> &parameter : parameters)
        values.push_back(parameter ? parameter->constData() : nullptr);
    return PgResult(PQexecParams(m_connection.get(), sql.constData(), int(values.size()), nullptr, values.data(),
                                 nullptr, nullptr, 0));
}

PgResult PgConnection::execScript(const QByteArray &sql)
{
    // PQexec() runs the script as one transaction unless it holds its own BEGIN or COMMIT, so a
    // failure undoes the statements before it.
    return PgResult(isOpen() ? PQexec(m_connection.get(), sql.constData()) : nullptr);
}

QByteArray PgConnection::identifier(QStringView name)
{
    QByteArray quoted = name.toUtf8();
    // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}
