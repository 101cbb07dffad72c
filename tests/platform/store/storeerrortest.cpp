/*
 * Tests how SQLite failures become store error kinds, and how a kind and its detail become the
 * message shown to the user. The first test is a table of result codes paired with system errors;
 * the second follows one failure through its message and on into another result type.
 */
#include "platform/store/sqlitedatabase.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

TEST(StoreErrorTest, SqliteFailuresAreClassifiedByWhatTheUserCanDo)
{
    struct Case {
        int resultCode;
        int systemError;
        StoreErrorKind kind;
    };
    // The result code alone doesn't decide the kind. SQLITE_CANTOPEN is ReadOnly with EACCES but
    // Io with ENOENT, and SQLITE_IOERR_WRITE is DiskFull with EFBIG but ReadOnly with EROFS.
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
    // & 0xFF is 11, SQLITE_CORRUPT.
    const Case cases[] = {
        { SQLITE_CORRUPT, 0, StoreErrorKind::Corrupt },
        { SQLITE_CORRUPT_INDEX, 0, StoreErrorKind::Corrupt },
        { SQLITE_NOTADB, 0, StoreErrorKind::NotADatabase },
        { SQLITE_BUSY_SNAPSHOT, 0, StoreErrorKind::Locked },
        { SQLITE_FULL, ENOSPC, StoreErrorKind::DiskFull },
        { SQLITE_IOERR_FSYNC, ENOSPC, StoreErrorKind::DiskFull },
        { SQLITE_IOERR_WRITE, EFBIG, StoreErrorKind::DiskFull },
        { SQLITE_READONLY_DBMOVED, 0, StoreErrorKind::ReadOnly },
        { SQLITE_CANTOPEN, EACCES, StoreErrorKind::ReadOnly },
        { SQLITE_IOERR_WRITE, EROFS, StoreErrorKind::ReadOnly },
        { SQLITE_IOERR_READ, EIO, StoreErrorKind::Io },
        { SQLITE_CANTOPEN, ENOENT, StoreErrorKind::Io },
        { SQLITE_CONSTRAINT_PRIMARYKEY, 0, StoreErrorKind::Other },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(sqlite3_errstr(c.resultCode));
        EXPECT_EQ(Sql::errorKind(c.resultCode, c.systemError), c.kind);
    }
}

TEST(StoreErrorTest, MessagesSayWhatToDoAndKeepTheDetail)
{
    // The text passed in is the raw detail; error() puts advice for the kind before it and the
    // detail in brackets at the end.
    const auto full = StoreStatus::failure(u"database or disk is full"_s, StoreErrorKind::DiskFull);
    EXPECT_TRUE(full.error().contains(u"Free some space"_s));
    EXPECT_TRUE(full.error().endsWith(u"(database or disk is full)"_s));
    EXPECT_FALSE(isDamage(full.errorKind()));
    // Passed on through another call, the advice is not repeated.
    const auto forwarded = StoreResult<int>::failureOf(full);
    // Equal texts show that the advice was not added a second time on the way.
    EXPECT_EQ(forwarded.error(), full.error());
    EXPECT_EQ(forwarded.errorKind(), StoreErrorKind::DiskFull);

    const auto readOnly = StoreStatus::failure(u"attempt to write a readonly database"_s, StoreErrorKind::ReadOnly);
    EXPECT_TRUE(readOnly.error().contains(u"permissions"_s));

    // A failure always counts as one, even when the caller had no kind at hand.
    EXPECT_FALSE(StoreStatus::failure(u"x"_s, StoreErrorKind::None).isOk());
}
