/*
 * Puts store files into bad or unusual states, opens them through ModelContainer, and checks the
 * error kind, the records that come back and whether the bytes on disk stayed the same. The free
 * helpers work on plain files and raw connections, beside the store's own classes, and
 * StoreOpeningTest uses them to build its files in the fixture's temporary folder. A refusal is
 * checked by reading the main file and its log before the attempt and comparing them afterwards,
 * so anything that writes to them has to finish before the first reading. The later tests cover
 * damage met during a save, a store held by another process, and row keys taken by another
 * connection.
 */
#include "platform/store/sqlitedatabase.h"
#include "tests/platform/store/storechildprocess.h"
#include "tests/platform/store/storefixture.h"
#include "tests/support/printers.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// A file's bytes, or nothing when it does not exist.
std::optional<QByteArray> contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty array, not nullopt, so a file that was emptied and one that is
    // gone compare as different.
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void resizeFile(const QString &path, qint64 size)
{
    ASSERT_TRUE(QFile::resize(path, size));
}

// A function that returns a value can't use ASSERT, so a failed open is noted here and gives null;
// callers assert on the pointer before they use it.
std::unique_ptr<SqliteDatabase> rawConnection(const QString &path)
{
    auto opened = SqliteDatabase::open(path);
    EXPECT_TRUE(opened.isOk()) << opened.error().toStdString();
    return opened.isOk() ? opened.takeValue() : nullptr;
}

qint64 pageSizeOf(const QString &path)
{
    // SQLite keeps the page size in bytes 16 and 17 of the file, high byte first: 0x10 0x00 gives
    // 16 << 8 | 0 = 4096. A missing or shorter file gives 0, so check the result before dividing
    // by it.
    const QByteArray header = contentsOf(path).value_or(QByteArray()).left(100);
    return header.size() < 18 ? 0 : (quint8(header[16]) << 8 | quint8(header[17]));
}
} // namespace

// Stores in the state that a crash leaves behind: main file, log and all.
class StoreOpeningTest : public StoreFixture {
protected:
    // A store of many unique samples, closed cleanly; then one more edit that stays in the log.
    void makeCrashedStore(const QString &path)
    {
        ModelContext &context = open();
        for (int i = 0; i < 3000; ++i)
            context.insert(new UniqueSample(i));
        ASSERT_TRUE(context.save().isOk());
        close();
        ModelContext &again = open();
        again.insert(new Sample(u"only in the log"_s));
        ASSERT_TRUE(again.save().isOk());
        // Both files are copied while the container is still open, because a clean close folds the
        // log into the main file and removes it. QFile::copy doesn't overwrite, so path has to be
        // a name not yet in use.
        ASSERT_TRUE(QFile::copy(storePath(), path));
        ASSERT_TRUE(QFile::copy(storePath() + u"-wal"_s, path + u"-wal"_s));
        close();
    }

    // Leaves everything in the main file at storePath(), with no log beside it. Nothing deletes
    // that store between calls, so a second call within one test opens what the first one left.
    void makeCleanStore()
    {
        ModelContext &context = open();
        for (int i = 0; i < 300; ++i)
            context.insert(new UniqueSample(i));
        ASSERT_TRUE(context.save().isOk());
        close();
    }

    // Wipes the top page of the UniqueSample_id index and leaves the file's length as it was. A
    // page of zeros has no valid b-tree type, so SQLite reports damage once it reads the page.
    // Only the main file is looked at, so the index must already be there and not just in the log.
    void zeroIndexRootPage(const QString &path)
    {
        qint64 rootPage = 0;
        {
            // Read through a copy, so no connection touches the file under test.
            const QString copy = m_dir.filePath(u"peek.store"_s);
            // A copy left by an earlier call would make QFile::copy fail.
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(path, copy));
            auto db = rawConnection(copy);
            ASSERT_TRUE(db);
            auto statement = db->prepare(u"SELECT rootpage FROM sqlite_master WHERE name = 'UniqueSample_id'"_s);
            ASSERT_TRUE(statement);
            QString error;
            ASSERT_TRUE(statement->next(&error)) << error.toStdString();
            rootPage = statement->columnInt64(0);
        }
        const qint64 pageSize = pageSizeOf(path);
        // Page 1 holds the file header and the schema table, so an index can't start there. Pages
        // count from 1: root page 5 with pages of 4096 bytes begins at 4 * 4096 = 16384.
        ASSERT_GT(rootPage, 1);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek((rootPage - 1) * pageSize));
        ASSERT_EQ(file.write(QByteArray(pageSize, '\0')), pageSize);
    }
};

TEST_F(StoreOpeningTest, FilesThatFailTheChecksAreRefusedWithTheirKindAndLeftAsTheyWere)
{
    struct Case {
        const char *name;
        std::function<void(const QString &)> prepare;
        StoreErrorKind kind;
    };
    const Case cases[] = {
        { "not a database",
          [](const QString &path) { writeFile(path, QByteArray("this is not a database at all ").repeated(200)); },
          StoreErrorKind::NotADatabase },
        { "cut short by 100 bytes",
          [this](const QString &path) {
              makeCleanStore();
              ASSERT_TRUE(QFile::copy(storePath(), path));
              // The last page is now incomplete: 40 pages of 4096 bytes shrink from 163840 to
              // 163740 bytes.
              resizeFile(path, QFileInfo(path).size() - 100);
          },
          StoreErrorKind::Corrupt },
        { "zeroed index page",
          [this](const QString &path) {
              makeCleanStore();
              ASSERT_TRUE(QFile::copy(storePath(), path));
              zeroIndexRootPage(path);
          },
          StoreErrorKind::Corrupt },
        { "main file cut to half its pages, log present",
          [this](const QString &path) {
              makeCrashedStore(path);
              const qint64 pageSize = pageSizeOf(path);
              ASSERT_GT(pageSize, 0);
              // Integer division keeps the cut on a page boundary: 101 pages become 50, so the
              // length alone doesn't look wrong.
              resizeFile(path, QFileInfo(path).size() / pageSize / 2 * pageSize);
          },
          StoreErrorKind::Corrupt },
        { "main file emptied, log present",
          [this](const QString &path) {
              makeCrashedStore(path);
              // SQLite takes an empty file for a new database, so the log is the only sign that
              // there were records.
              resizeFile(path, 0);
          },
          StoreErrorKind::Corrupt },
        { "random bytes in a page",
          [this](const QString &path) {
              makeCleanStore();
              ASSERT_TRUE(QFile::copy(storePath(), path));
              const qint64 pageSize = pageSizeOf(path);
              QByteArray noise(pageSize, Qt::Uninitialized);
              // The fixed seed gives the same noise in every run. The range is counted in 32-bit
              // numbers, hence the division by 4.
              QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
              QFile file(path);
              ASSERT_TRUE(file.open(QIODevice::ReadWrite));
              ASSERT_TRUE(file.seek(file.size() / pageSize / 2 * pageSize));
              ASSERT_EQ(file.write(noise), pageSize);
          },
          StoreErrorKind::Corrupt },
        { "another program's database",
          [](const QString &path) {
              auto db = rawConnection(path);
              ASSERT_TRUE(db);
              ASSERT_TRUE(db->execute(u"CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine')"_s));
          },
          StoreErrorKind::Foreign },
        { "written by a newer version",
          [this](const QString &path) {
              makeCleanStore();
              ASSERT_TRUE(QFile::copy(storePath(), path));
              auto db = rawConnection(path);
              ASSERT_TRUE(db);
              // An UPDATE that matches no row succeeds too, so this case relies on the store
              // having written its schemaVersion row.
              ASSERT_TRUE(db->execute(u"UPDATE quorvale_metadata SET value = '9.0.0' WHERE key = 'schemaVersion'"_s));
          },
          StoreErrorKind::NewerVersion },
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_dir.filePath(u"case-%1.store"_s.arg(++round));
        c.prepare(path);
        // An ASSERT that fails inside prepare leaves only that function, so the test has to stop
        // here before it judges a half-made file.
        if (HasFatalFailure())
            return;
        const auto mainBefore = contentsOf(path);
        const auto logBefore = contentsOf(path + u"-wal"_s);

        const auto result = ModelContainer::open(sampleSchema(), path);
        ASSERT_FALSE(result.isOk());
        EXPECT_EQ(result.errorKind(), c.kind) << result.error().toStdString();
        EXPECT_FALSE(result.error().isEmpty());
        EXPECT_EQ(contentsOf(path), mainBefore);
        // Where a case has no log, both sides are nullopt, so this also catches a refused open
        // that leaves a log behind.
        EXPECT_EQ(contentsOf(path + u"-wal"_s), logBefore);
    }
}

TEST_F(StoreOpeningTest, CrashedStoreThatPassesTheCheckOpensWithWhatTheLogHeld)
{
    const QString path = m_dir.filePath(u"crashed.store"_s);
    makeCrashedStore(path);
    auto result = ModelContainer::open(sampleSchema(), path);
    ASSERT_TRUE(result.isOk()) << result.error().toStdString();
    ModelContext &context = result.value()->mainContext();
    EXPECT_EQ(context.fetchCount<UniqueSample>().takeValue(), 3000);
    // This record was only in the log, so a count of 0 would mean that the log was dropped.
    ASSERT_EQ(context.fetchCount<Sample>().takeValue(), 1);
    EXPECT_EQ(context.fetch<Sample>().takeValue().constFirst()->text(), u"only in the log"_s);
}

TEST_F(StoreOpeningTest, MalformedFileFoundWhileSavingCountsAsDamageAndKeepsTheChanges)
{
    makeCleanStore();
    ModelContext &context = open(m_timers);
    {
        // Another connection's write makes the store read its pages afresh, the damaged one too.
        auto other = rawConnection(storePath());
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->execute(u"PRAGMA user_version = 7"_s));
    }
    // The damage has to come after the open, which would otherwise refuse the file as in the
    // zeroed index case above.
    zeroIndexRootPage(storePath());
    context.setAutosaveEnabled(true);
    context.setAutosaveDelay(5);
    QSignalSpy failed(&context, &ModelContext::saveFailed);

    // The store holds 0 to 299, so 5000 is a new row that needs an entry in the wiped index.
    context.insert(new UniqueSample(5000));
    m_timers.advance(5ms);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.constFirst().at(1).value<StoreErrorKind>(), StoreErrorKind::Corrupt);
    EXPECT_TRUE(context.hasChanges());
    // No retries into a damaged file, however long it waits.
    m_timers.advance(1h);
    EXPECT_EQ(failed.size(), 1);
    const StoreStatus manual = context.save();
    EXPECT_TRUE(isDamage(manual.errorKind())) << manual.error().toStdString();
    context.setAutosaveEnabled(false);
}

TEST_F(StoreOpeningTest, OpeningAndClosingACurrentStoreChangesNoByte)
{
    makeCleanStore();
    // The store already has its tables and metadata by now, so even a small header update during
    // the next open would show.
    const auto before = contentsOf(storePath());
    open();
    close();
    EXPECT_EQ(contentsOf(storePath()), before);
    EXPECT_FALSE(QFile::exists(storePath() + u"-wal"_s));
}

TEST_F(StoreOpeningTest, NewStoreIsMarkedAsOursAndAnUnmarkedOlderStoreStillOpens)
{
    makeCleanStore();
    {
        auto db = rawConnection(storePath());
        ASSERT_TRUE(db);
        auto id = db->prepare(u"PRAGMA application_id"_s);
        QString error;
        ASSERT_TRUE(id && id->next(&error));
        // SQLite's default is 0, so any other value was set by the store. Putting 0 back below
        // makes the file look unmarked.
        EXPECT_NE(id->columnInt64(0), 0);
        id.reset();
        ASSERT_TRUE(db->execute(u"PRAGMA application_id = 0"_s));
    }
    ModelContext &context = open();
    EXPECT_EQ(context.fetchCount<UniqueSample>().takeValue(), 300);
}

TEST_F(StoreOpeningTest, StoreOpenInAnotherProcessIsRefusedAsLockedAndLeftAlone)
{
    makeCleanStore();
    StoreChildProcess holder({ u"hold"_s, storePath() });
    // Waiting for this line makes sure that the child holds the store before the files are read
    // for comparison.
    ASSERT_EQ(holder.nextLine(), u"open"_s);
    const auto mainBefore = contentsOf(storePath());
    const auto logBefore = contentsOf(storePath() + u"-wal"_s);

    const auto second = ModelContainer::open(sampleSchema(), storePath());
    ASSERT_FALSE(second.isOk());
    EXPECT_EQ(second.errorKind(), StoreErrorKind::Locked);
    EXPECT_TRUE(second.error().contains(u"Close that one"_s)) << second.error().toStdString();
    EXPECT_EQ(contentsOf(storePath()), mainBefore);
    EXPECT_EQ(contentsOf(storePath() + u"-wal"_s), logBefore);

    holder.closeInput();
    // The fixture keeps this container open, which is what the latecomer and the last open below
    // run into.
    EXPECT_EQ(open().fetchCount<UniqueSample>().takeValue(), 300);
    // And the other way round, within one process as well.
    StoreChildProcess latecomer({ u"hold"_s, storePath() });
    // The space after the number keeps a kind such as 1 from matching 12.
    EXPECT_TRUE(latecomer.nextLine().startsWith(u"failed %1 "_s.arg(int(StoreErrorKind::Locked))));
    EXPECT_EQ(ModelContainer::open(sampleSchema(), storePath()).errorKind(), StoreErrorKind::Locked);
}

TEST_F(StoreOpeningTest, NewRecordsNeverReplaceRowsWrittenByAnotherConnection)
{
    ModelContext &context = open();
    context.insert(new Sample(u"loaded"_s));
    ASSERT_TRUE(context.save().isOk());
    {
        // Rows this context never loaded, under the keys it would hand out next.
        auto other = rawConnection(storePath());
        ASSERT_TRUE(other);
        ASSERT_TRUE(
            other->execute(u"INSERT INTO Sample (pk, text) VALUES (2, 'other 1'), (3, 'other 2'), (4, 'other 3')"_s));
    }
    for (const QString &text : { u"new 1"_s, u"new 2"_s })
        context.insert(new Sample(text));
    // The context's next key would have been 2, which is now taken, so the new rows have to go
    // after 4, to 5 and 6.
    ASSERT_TRUE(context.save().isOk());

    QStringList texts;
    // Reopening reads the rows from the file; the old context never loaded the other connection's.
    for (const Sample *sample : reopen().fetch<Sample>().takeValue())
        texts.append(sample->text());
    EXPECT_EQ(texts, (QStringList { u"loaded"_s, u"other 1"_s, u"other 2"_s, u"other 3"_s, u"new 1"_s, u"new 2"_s }));
}
