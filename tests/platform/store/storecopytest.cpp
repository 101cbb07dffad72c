/*
 * Tests copying a store whose rows are still in SQLite's write-ahead log. The fixture builds such
 * a store in a temporary folder before each test, and the tests then run StoreCopy::copy() on it,
 * on a failing disk or on a file that is no database. Each test looks at the copy's result and at
 * the exact files left in the destination folder. The tests create that folder themselves before
 * copying.
 */
#include "platform/store/storecopy.h"

#include "platform/store/sqlitedatabase.h"
#include "tests/support/faultydisk.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class StoreCopyTest : public ::testing::Test {
protected:
    // Uses EXPECT and not ASSERT, because a failing ASSERT returns from the function, which
    // GoogleTest doesn't support in a constructor.
    StoreCopyTest()
    {
        // As a process killed while it ran leaves a store: the rows are in its log only.
        auto opened = SqliteDatabase::open(source());
        EXPECT_TRUE(opened.isOk());
        const std::unique_ptr<SqliteDatabase> db = opened.takeValue();
        // Closing the last connection normally moves the log into the main file and deletes it.
        // Turning that off, together with wal_autocheckpoint=0 below, keeps the rows in the -wal
        // file once db goes out of scope.
        db->setCheckpointOnClose(false);
        EXPECT_TRUE(db->execute(u"PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE note(text);"_s));
        for (const char *text : { "first", "second", "last before the kill" })
            EXPECT_TRUE(db->execute(u"INSERT INTO note VALUES ('%1')"_s.arg(QString::fromLatin1(text))));
    }

    [[nodiscard]] QString source() const { return m_folder.filePath(u"old.store"_s); }
    [[nodiscard]] QString destination() const { return m_folder.filePath(u"new/default.store"_s); }
    // A file that can't be opened gives the same empty result as an empty file, so check
    // separately that a file exists where that matters.
    [[nodiscard]] static QByteArray contentsOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    [[nodiscard]] QStringList notesAt(const QString &path) const
    {
        auto opened = SqliteDatabase::openReadOnly(path);
        // An open failure becomes a one-entry list, so it can't equal m_notes and the reason
        // appears in the test output.
        if (!opened.isOk())
            return { u"(cannot open) "_s + opened.detail() };
        // The statement is declared after the database result, so it is destroyed first, while its
        // database is still open. Ordering by rowid gives the notes in the order they were
        // inserted.
        auto statement = opened.value()->prepare(u"SELECT text FROM note ORDER BY rowid"_s);
        QStringList notes;
        QString error;
        while (statement && statement->next(&error))
            notes.append(statement->columnText(0));
        return notes;
    }
    // Includes hidden files, so leftovers beside the store show up too. A missing folder also
    // gives an empty list, which is why the tests create it first.
    [[nodiscard]] QStringList filesInDestinationFolder() const
    {
        return QDir(QFileInfo(destination()).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_folder;
    const QStringList m_notes { u"first"_s, u"second"_s, u"last before the kill"_s };
};

TEST_F(StoreCopyTest, TheCopyHoldsWhatOnlyTheLogHeldAndTheSourceStaysAsItWas)
{
    // Makes sure the log really holds something; without this, the later comparison of the log
    // could pass on two empty results.
    ASSERT_GT(QFileInfo(source() + u"-wal"_s).size(), 0);
    const QByteArray store = contentsOf(source());
    const QByteArray log = contentsOf(source() + u"-wal"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(destination()).absolutePath()));

    const StoreStatus copied = StoreCopy::copy(source(), destination());

    ASSERT_TRUE(copied.isOk()) << copied.error().toStdString();
    // Checked before notesAt() opens the copy, since opening a SQLite database can create side
    // files next to it.
    EXPECT_EQ(filesInDestinationFolder(), QStringList { u"default.store"_s });
    EXPECT_EQ(notesAt(destination()), m_notes);
    // Comparing bytes shows that the copy neither moved the log into the source nor changed either
    // file.
    EXPECT_EQ(contentsOf(source()), store);
    EXPECT_EQ(contentsOf(source() + u"-wal"_s), log);
}

TEST_F(StoreCopyTest, ACopyCutShortLeavesNoStoreAndTheNextOneIsWhole)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(destination()).absolutePath()));
    {
        // The inner block ends the disk's lifetime before the second copy runs, which has to
        // succeed.
        const FaultyDisk disk(FaultyDisk::Fault::RenameFails);
        const StoreStatus failed = StoreCopy::copy(source(), destination());
        EXPECT_FALSE(failed.isOk());
        // This is the system's text for EIO, so the cause of the failed rename must reach the
        // detail.
        EXPECT_TRUE(failed.detail().contains(u"Input/output error"_s)) << failed.detail().toStdString();
    }
    EXPECT_EQ(filesInDestinationFolder(), QStringList {});
    // What a kill in the middle of a copy leaves.
    for (const QString &suffix : { u".partial"_s, u".partial-journal"_s }) {
        // Gives default.store.partial and default.store.partial-journal. SQLite takes the second
        // name for the rollback journal of the first, so a stale one could affect a new copy. Each
        // file is flushed and closed as its loop pass ends.
        QFile leftover(destination() + suffix);
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("half a copy");
    }

    const StoreStatus copied = StoreCopy::copy(source(), destination());

    ASSERT_TRUE(copied.isOk()) << copied.error().toStdString();
    EXPECT_EQ(filesInDestinationFolder(), QStringList { u"default.store"_s });
    EXPECT_EQ(notesAt(destination()), m_notes);
}

TEST_F(StoreCopyTest, ASourceThatIsNoStoreFailsAndLeavesNothing)
{
    const QString garbage = m_folder.filePath(u"garbage.store"_s);
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A SQLite file starts with a fixed header text, which 4096 bytes of x don't have.
    file.write(QByteArray(4096, 'x'));
    // QFile buffers its writes, so the file must be closed before the copy reads it.
    file.close();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(destination()).absolutePath()));

    const StoreStatus copied = StoreCopy::copy(garbage, destination());

    EXPECT_FALSE(copied.isOk());
    EXPECT_EQ(copied.errorKind(), StoreErrorKind::NotADatabase);
    EXPECT_EQ(filesInDestinationFolder(), QStringList {});
    EXPECT_EQ(contentsOf(garbage), QByteArray(4096, 'x'));
}
} // namespace
