#include "platform/store/sqlitedatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int busyTimeoutMs = 2000;
// Below this much free space, an input/output failure is most likely a full disk.
constexpr qint64 nearlyFullBytes = 16 * 1024 * 1024;

// SQLite does not always keep the system's error number of a failed write, so the folder and its
// volume tell a full disk or a read-only place from other input/output failures.
StoreErrorKind ioFailureKind(const QString &filePath)
{
    const QFileInfo file(filePath);
    const QStorageInfo volume(file.absolutePath());
    if (volume.isValid() && volume.isReadOnly())
        return StoreErrorKind::ReadOnly;
    if (volume.isValid() && volume.bytesAvailable() < nearlyFullBytes)
        return StoreErrorKind::DiskFull;
    if (!QFileInfo(file.absolutePath()).isWritable() || (file.exists() && !file.isWritable()))
        return StoreErrorKind::ReadOnly;
    return StoreErrorKind::Io;
}

// SQLite counts every allocation under one lock for the whole process, for statistics the store
// never reads: a connection loading records and one checking the file on another thread then
// keep waiting for each other. Only possible before SQLite's first use in the process; where
// something else used it first, the counting stays on.
void stopCountingAllocations()
{
    static const bool stopped = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    Q_UNUSED(stopped);
}

// SQLite gives the -wal, -shm and journal files the mode of the store itself, so a store made
// owner-only (0600, whatever the umask) keeps its companions private too. An existing file keeps
// its mode; a failure here is left for SQLite's own open to report.
void createOwnerOnly(const QString &filePath)
{
    const int descriptor = ::open(QFile::encodeName(filePath).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    (void)::fchmod(descriptor, 0600);
    ::close(descriptor);
}
} // namespace

SqliteDatabase::SqliteDatabase(sqlite3 *db, QString filePath)
    : m_db(db)
    , m_filePath(std::move(filePath))
{
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

StoreResult<std::unique_ptr<SqliteDatabase>> SqliteDatabase::open(const QString &filePath)
{
    if (!filePath.isEmpty())
        createOwnerOnly(filePath);
    return openWithFlags(filePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

StoreResult<std::unique_ptr<SqliteDatabase>> SqliteDatabase::openReadOnly(const QString &filePath)
{
    return openWithFlags(filePath, SQLITE_OPEN_READONLY);
}

StoreResult<std::unique_ptr<SqliteDatabase>> SqliteDatabase::openWithFlags(const QString &filePath, int flags)
{
    using Result = StoreResult<std::unique_ptr<SqliteDatabase>>;
    stopCountingAllocations();
    sqlite3 *db = nullptr;
    const QByteArray path = filePath.isEmpty() ? QByteArray(":memory:") : filePath.toUtf8();
    const int rc = sqlite3_open_v2(path.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        const StoreErrorKind kind =
            Sql::errorKind(db ? sqlite3_extended_errcode(db) : rc, db ? sqlite3_system_errno(db) : 0);
        sqlite3_close_v2(db);
        return Result::failure(message, kind);
    }
    sqlite3_extended_result_codes(db, 1);
    // A reader outside this process (a backup, a query tool) may hold the file briefly.
    sqlite3_busy_timeout(db, busyTimeoutMs);
    return Result(std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, filePath)));
}

bool SqliteDatabase::isInTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

qint64 SqliteDatabase::changes() const
{
    return sqlite3_changes64(m_db);
}

qint64 SqliteDatabase::totalChanges() const
{
    return sqlite3_total_changes64(m_db);
}

bool SqliteDatabase::setCachePages(int pages)
{
    return execute(u"PRAGMA cache_size = "_s + QString::number(pages));
}

void SqliteDatabase::setCheckpointOnClose(bool enabled)
{
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteDatabase::noteFailure(int resultCode)
{
    m_lastFailureKind = Sql::errorKind(resultCode, sqlite3_system_errno(m_db));
    if (m_lastFailureKind == StoreErrorKind::Io && !m_filePath.isEmpty())
        m_lastFailureKind = ioFailureKind(m_filePath);
}

bool SqliteDatabase::execute(const QString &sql, QString *error)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    noteFailure(sqlite3_extended_errcode(m_db));
    if (error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return false;
}

std::unique_ptr<SqliteStatement> SqliteDatabase::prepare(const QString &sql, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        noteFailure(rc);
        if (error)
            *error = lastError();
        return nullptr;
    }
    return std::make_unique<SqliteStatement>(*this, statement);
}

QString SqliteDatabase::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

SqliteStatement::SqliteStatement(SqliteDatabase &database, sqlite3_stmt *statement)
    : m_database(database)
    , m_statement(statement)
{
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bindText(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

qint64 SqliteStatement::columnInt64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

QString SqliteStatement::columnText(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

bool SqliteStatement::next(QString *error)
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_database.noteFailure(rc);
        if (error)
            *error = m_database.lastError();
    }
    return false;
}

bool SqliteStatement::run(QString *error)
{
    const int rc = sqlite3_step(m_statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        m_database.noteFailure(rc);
        if (error)
            *error = m_database.lastError();
    }
    reset();
    return ok;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

QString Sql::quoted(const QString &identifier)
{
    QString escaped = identifier;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

StoreErrorKind Sql::errorKind(int resultCode, int systemError)
{
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return StoreErrorKind::None;
    case SQLITE_CORRUPT:
        return StoreErrorKind::Corrupt;
    case SQLITE_NOTADB:
        return StoreErrorKind::NotADatabase;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreErrorKind::Locked;
    case SQLITE_FULL:
        return StoreErrorKind::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return StoreErrorKind::ReadOnly;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        break;
    default:
        return StoreErrorKind::Other;
    }
    if (resultCode == SQLITE_IOERR_CORRUPTFS)
        return StoreErrorKind::Corrupt;
    return systemErrorKind(systemError);
}
