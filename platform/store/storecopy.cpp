#include "platform/store/storecopy.h"

#include "platform/atomicfile.h"
#include "platform/store/sqlitedatabase.h"

#include <QFile>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {
// The partial copy and the companions SQLite may have made for it.
void removePartialCopy(const QString &partial)
{
    for (const QString &suffix : { u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s })
        QFile::remove(partial + suffix);
}

// The backup copies pages as they are, damaged ones too: the copy must read whole before it counts.
StoreStatus checkPages(SqliteDatabase &copy)
{
    QString error;
    const std::unique_ptr<SqliteStatement> check = copy.prepare(u"PRAGMA quick_check(1)"_s, &error);
    if (!check || !check->next(&error))
        return StoreStatus::failure(error.isEmpty() ? copy.lastError() : error, copy.lastFailureKind());
    if (const QString verdict = check->columnText(0); verdict != u"ok"_s)
        return StoreStatus::failure(verdict, StoreErrorKind::Corrupt);
    return {};
}

// Copies every page of the source into a new file at the path. The copy commits in
// rollback-journal mode with full sync, so it is on disk once this returns.
StoreStatus backUpInto(SqliteDatabase &source, const QString &path)
{
    auto opened = SqliteDatabase::open(path);
    if (!opened.isOk())
        return StoreStatus::failureOf(opened);
    const std::unique_ptr<SqliteDatabase> destination = opened.takeValue();
    sqlite3_backup *backup = sqlite3_backup_init(destination->handle(), "main", source.handle(), "main");
    if (!backup)
        return StoreStatus::failure(destination->lastError(),
                                    Sql::errorKind(sqlite3_extended_errcode(destination->handle())));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        return StoreStatus::failure(QString::fromUtf8(sqlite3_errstr(stepped)), Sql::errorKind(stepped));
    if (finished != SQLITE_OK)
        return StoreStatus::failure(destination->lastError(), Sql::errorKind(finished));
    return checkPages(*destination);
}
} // namespace

StoreStatus StoreCopy::copy(const QString &sourcePath, const QString &destinationPath)
{
    const QString partial = destinationPath + u".partial"_s;
    removePartialCopy(partial);
    auto source = SqliteDatabase::openReadOnly(sourcePath);
    if (!source.isOk())
        return StoreStatus::failureOf(source);
    if (StoreStatus copied = backUpInto(*source.value(), partial); !copied.isOk()) {
        removePartialCopy(partial);
        return copied;
    }
    if (const FileWriteStatus moved = AtomicFile::moveIntoPlace(partial, destinationPath); !moved.isOk()) {
        removePartialCopy(partial);
        return StoreStatus::failure(moved.error(), StoreErrorKind::Io);
    }
    return {};
}
