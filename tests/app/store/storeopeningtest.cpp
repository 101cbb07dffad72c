/*
 * Drives StoreOpening::open against real files in a temporary folder and checks what it leaves
 * behind: files on disk, user defaults and the number of opens. A test plants a state in the app
 * or legacy folder, opens the store and reads task titles back to see whose data arrived. The
 * container comes from ModelContainer::open or from a scripted opener that fails in a given order
 * first. A fake clock fixes the time stamp in the names of files moved aside, so tests can predict
 * or occupy those names. Tests that loop over cases rebuild the app folder between them, because
 * the fixture is set up once per test.
 */
#include "app/store/storeopening.h"

#include "app/store/legacystoremigration.h"
#include "core/models/quorvaleschema.h"
#include "core/models/taskitem.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/store/storelock.h"
#include "tests/support/fakeclock.h"
#include "tests/support/faultydisk.h"
#include "tests/support/logcapture.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
class StoreOpeningTest : public ::testing::Test {
protected:
    StoreOpeningTest()
    {
        QDir(m_folder.path()).mkpath(u"app"_s);
        QDir(m_folder.path()).mkpath(u"legacy/Library/Application Support"_s);
    }

    [[nodiscard]] QString path(const QString &relative) const { return QDir(m_folder.path()).filePath(relative); }
    [[nodiscard]] QString storePath() const { return path(u"app/default.store"_s); }
    [[nodiscard]] StoreOpening::Location location() const { return { storePath(), path(u"legacy"_s) }; }
    // Sorted by name, without folders. A folder that doesn't exist also gives an empty list.
    [[nodiscard]] QStringList filesIn(const QString &relative) const
    {
        return QDir(path(relative)).entryList(QDir::Files, QDir::Name);
    }

    // A store at the path with one task, closed again, with its companions left on disk.
    static void makeStore(const QString &storePath, const QString &taskTitle)
    {
        auto opened = ModelContainer::open(QuorvaleSchema::current(), storePath);
        // A failed ASSERT returns from this helper but not from the test that called it, and it
        // compiles only in functions returning void, so the helpers that assert have no result to
        // hand back.
        ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
        opened.value()->mainContext().insert(new TaskItem(taskTitle));
        ASSERT_TRUE(opened.value()->mainContext().save().isOk());
    }
    // A legacy store as a process killed while it ran leaves it: its last saves are in its
    // write-ahead log only.
    void makeStoreWithUncheckpointedLog(const QString &legacyStore, const QStringList &taskTitles) const
    {
        const QString running = path(u"running/default.store"_s);
        ASSERT_TRUE(QDir().mkpath(path(u"running"_s)));
        auto opened = ModelContainer::open(QuorvaleSchema::current(), running);
        ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
        for (const QString &title : taskTitles) {
            opened.value()->mainContext().insert(new TaskItem(title));
            ASSERT_TRUE(opened.value()->mainContext().save().isOk());
        }
        // Copied while the container is still open, since closing it could fold the log into the
        // store file and leave nothing that is in the log alone. QFile::copy refuses to overwrite,
        // so no file may stand at the legacy path yet.
        ASSERT_TRUE(QFile::copy(running, legacyStore));
        ASSERT_TRUE(QFile::copy(running + u"-wal"_s, legacyStore + u"-wal"_s));
        // An empty log would let the tests pass without proving that the log is read.
        ASSERT_GT(QFileInfo(legacyStore + u"-wal"_s).size(), 0);
    }
    [[nodiscard]] static QByteArray contentsOf(const QString &path)
    {
        // A file that can't be opened gives the same empty bytes as an empty one.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Overwrites the header of one page (counted from 1) of a store with bytes no page starts with.
    static void damagePage(const QString &storePath, int page)
    {
        // Must match the page size of the stores that makeStore writes. Page 2 starts at (2 - 1) *
        // 4096 = 4096, so bytes 4096 to 4159 are overwritten, and the file must be longer than
        // 8192 bytes. Page 1 with the file header stays whole, so the file still looks like a
        // database from its start.
        constexpr qint64 pageSize = 4096;
        QFile file(storePath);
        // ReadWrite keeps the other bytes; WriteOnly would truncate the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_GT(file.size(), page * pageSize);
        ASSERT_TRUE(file.seek((page - 1) * pageSize));
        ASSERT_EQ(file.write(QByteArray(64, '\x7f')), 64);
    }
    static void writeFile(const QString &path, const QByteArray &bytes = "bytes")
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Hands back the whole result, for tests that also check unreadableLegacyStore; open() below
    // keeps just the container.
    [[nodiscard]] StoreOpening::Result openWithLegacyState()
    {
        return StoreOpening::open(location(), QuorvaleSchema::current(), m_defaults, &ModelContainer::open);
    }
    [[nodiscard]] StoreOpening::ContainerResult
    open(const StoreOpening::OpenFunction &openContainer = &ModelContainer::open)
    {
        return StoreOpening::open(location(), QuorvaleSchema::current(), m_defaults, openContainer).container;
    }

    // Opens fail in turn with these kinds; StoreErrorKind::None opens the real file.
    [[nodiscard]] StoreOpening::OpenFunction scripted(std::deque<StoreErrorKind> kinds)
    {
        // The closure owns its queue and uses it up call by call, hence mutable, while the count
        // goes to the fixture, which must outlive the closure. With { Corrupt } the first call
        // fails as Corrupt and the second finds the queue empty and opens the real file. With {}
        // no call fails by script and the opener merely counts.
        return [this, kinds](const Schema &schema, const QString &file) mutable {
            ++m_opens;
            const StoreErrorKind kind = kinds.empty() ? StoreErrorKind::None : kinds.front();
            if (!kinds.empty())
                kinds.pop_front();
            if (kind == StoreErrorKind::None)
                return ModelContainer::open(schema, file);
            return StoreOpening::ContainerResult::failure(u"file is not a database"_s, kind);
        };
    }

    // The fetch asks for no order, so tests that expect several tasks sort the titles first. A
    // failed fetch looks like a store without tasks.
    [[nodiscard]] static QStringList titles(ModelContainer &container)
    {
        QStringList titles;
        for (const TaskItem *task : container.mainContext().fetch<TaskItem>().valueOr({}))
            titles.append(task->title());
        return titles;
    }

    QTemporaryDir m_folder;
    ZonedCalendar m_calendar { "Europe/Berlin" };
    // Moved files carry this moment in UTC, as 2026-03-05T14-07-09Z. Berlin is an hour ahead in
    // early March, so a name built from Berlin time would say 15-07-09 and fail the tests.
    FakeClock m_clock { QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9), Qt::UTC) };
    MemoryUserDefaults m_defaults;
    // Counts calls through scripted() alone; a test that loops over cases and checks it has to
    // reset it.
    int m_opens = 0;
};

TEST_F(StoreOpeningTest, AFreshStoreIsCreatedWhenThereIsNothingToBringOver)
{
    LogCapture log("com.dorvinhalt.quorvale.migration");
    auto opened = open();

    ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
    EXPECT_TRUE(QFile::exists(storePath()));
    EXPECT_TRUE(titles(*opened.value()).isEmpty());
    EXPECT_FALSE(m_defaults.contains(u"store.recoveryPending"_s));
    EXPECT_TRUE(LogCapture::isEmpty());
}

TEST_F(StoreOpeningTest, TheLegacyStoreIsCopiedOnceFromTheFirstPlaceThatHasOne)
{
    // Each legacy store holds one task titled with the store's own relative path, so the title
    // found after opening tells which file was copied. With stores at both places, the one at the
    // root wins.
    const struct {
        const char *name;
        QStringList legacyStores;
        QString expectedTitle;
    } cases[] = {
        { "at the root", { u"legacy/default.store"_s }, u"legacy/default.store"_s },
        { "under Application Support",
          { u"legacy/Library/Application Support/default.store"_s },
          u"legacy/Library/Application Support/default.store"_s },
        { "at both places",
          { u"legacy/default.store"_s, u"legacy/Library/Application Support/default.store"_s },
          u"legacy/default.store"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &store : c.legacyStores)
            makeStore(path(store), store);
        LogCapture log("com.dorvinhalt.quorvale.migration");

        {
            // The scope closes the container before the legacy files are replaced and the store is
            // opened a second time.
            auto opened = open();
            ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
            EXPECT_EQ(titles(*opened.value()), QStringList { c.expectedTitle });
        }
        EXPECT_TRUE(LogCapture::contains(QtInfoMsg, u"Migrated the store from the legacy app group container"_s));
        for (const QString &store : c.legacyStores)
            EXPECT_TRUE(QFile::exists(path(store))) << "the legacy files stay";

        // The old files go first, so that makeStore creates a new store instead of adding a task
        // to the old one. If the second opening copied again, it would show the newer title.
        for (const QString &store : c.legacyStores)
            QFile::remove(path(store));
        makeStore(path(u"legacy/default.store"_s), u"a newer legacy store"_s);
        {
            auto reopened = open();
            ASSERT_TRUE(reopened.isOk());
            EXPECT_EQ(titles(*reopened.value()), QStringList { c.expectedTitle }) << "the copy happens once";
        }
        // A store left in the app folder would keep the next case from copying, as the reopening
        // above shows.
        QDir(path(u"app"_s)).removeRecursively();
        QDir(path(u"legacy"_s)).removeRecursively();
        QDir(m_folder.path()).mkpath(u"app"_s);
        QDir(m_folder.path()).mkpath(u"legacy/Library/Application Support"_s);
    }
}

// A move that fails opens no store in its place: the launch shows why, and the next one, with the
// cause gone, moves the legacy store as if nothing had happened. What no retry can mend, a legacy
// store that can't be read, is told apart, so the user may start without it.
TEST_F(StoreOpeningTest, AFailedMoveOfTheLegacyStoreOpensNothingAndRunsAgainAtTheNextLaunch)
{
    const QString legacy = path(u"legacy/default.store"_s);
    const struct {
        const char *name;
        // breakIt plants the fault before the first opening and mendIt removes it before the
        // second. The error must contain reason and the legacy path. unreadable says whether the
        // legacy store itself is at fault, and renameFails asks for a faulty disk during the first
        // opening.
        std::function<void()> breakIt;
        QString reason;
        std::function<void()> mendIt;
        bool unreadable = false;
        bool renameFails = false;
    } cases[] = {
        { "a folder stands in the store's place",
          [&] {
              QDir().mkpath(legacy);
              writeFile(legacy + u"-shm"_s);
          },
          u"could not be brought over"_s,
          [&] {
              QDir(legacy).removeRecursively();
              QFile::remove(legacy + u"-shm"_s);
              makeStore(legacy, u"legacy task"_s);
          },
          true },
        { "a page of the legacy store is damaged",
          [&] {
              makeStore(legacy, u"legacy task"_s);
              damagePage(legacy, 2);
          },
          u"The store is damaged."_s,
          [&] {
              // The damaged file has to go, or makeStore would open it instead of creating a whole
              // one.
              QFile::remove(legacy);
              makeStore(legacy, u"legacy task"_s);
          },
          true },
        { "the copy can't be moved into place", [&] { makeStore(legacy, u"legacy task"_s); }, u"Input/output error"_s,
          [] {}, false, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path(u"app"_s)).removeRecursively();
        QDir(path(u"legacy"_s)).removeRecursively();
        QDir(m_folder.path()).mkpath(u"app"_s);
        QDir(m_folder.path()).mkpath(u"legacy"_s);
        c.breakIt();
        LogCapture log("com.dorvinhalt.quorvale.migration");

        {
            // The fault lasts as long as this object, so the end of the scope mends the disk. That
            // is why the rename case has an empty mendIt.
            std::optional<FaultyDisk> disk;
            if (c.renameFails)
                disk.emplace(FaultyDisk::Fault::RenameFails);
            const StoreOpening::Result failed = openWithLegacyState();
            ASSERT_FALSE(failed.container.isOk()) << "no fresh store is opened in place of the legacy one";
            EXPECT_TRUE(failed.container.error().contains(c.reason)) << failed.container.error().toStdString();
            EXPECT_TRUE(failed.container.error().contains(legacy)) << failed.container.error().toStdString();
            // The path is reported when the legacy store can't be read. After a failed rename it
            // stays empty, since the legacy store is fine and a retry can succeed.
            EXPECT_EQ(failed.unreadableLegacyStore, c.unreadable ? legacy : QString());
        }
        EXPECT_FALSE(QFile::exists(storePath()));
        // This filter finds companions such as default.store-wal but not default.store.partial or
        // its journal, so the partial copy needs the check that follows.
        EXPECT_EQ(filesIn(u"app"_s).filter(u"default.store-"_s), QStringList {});
        EXPECT_EQ(filesIn(u"app"_s).filter(u".partial"_s), QStringList {});

        c.mendIt();
        auto opened = open();
        ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
        EXPECT_EQ(titles(*opened.value()), QStringList { u"legacy task"_s });
    }
}

TEST_F(StoreOpeningTest, TheLegacyStoreMovesWithWhatOnlyItsWriteAheadLogHolds)
{
    const QString legacy = path(u"legacy/default.store"_s);
    makeStoreWithUncheckpointedLog(legacy, { u"first"_s, u"second"_s, u"last before the kill"_s });
    // Read before the opening, to compare byte for byte afterwards.
    const QByteArray legacyStore = contentsOf(legacy);
    const QByteArray legacyLog = contentsOf(legacy + u"-wal"_s);

    auto opened = open();

    ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
    QStringList moved = titles(*opened.value());
    moved.sort();
    EXPECT_EQ(moved, (QStringList { u"first"_s, u"last before the kill"_s, u"second"_s }));
    EXPECT_EQ(contentsOf(legacy), legacyStore) << "the legacy store is never written";
    EXPECT_EQ(contentsOf(legacy + u"-wal"_s), legacyLog);
}

TEST_F(StoreOpeningTest, AMoveCutShortIsNotDoneAndRunsAgainAtTheNextLaunch)
{
    const QString legacy = path(u"legacy/default.store"_s);
    makeStoreWithUncheckpointedLog(legacy, { u"first"_s, u"last before the kill"_s });
    const QByteArray legacyStore = contentsOf(legacy);
    const QByteArray legacyLog = contentsOf(legacy + u"-wal"_s);
    const struct {
        const char *name;
        std::function<void()> cutShort;
    } cases[] = {
        { "the rename into place fails",
          [&] {
              // The fault ends with this lambda, so the opening that follows the cut finds a
              // working disk.
              const FaultyDisk disk(FaultyDisk::Fault::RenameFails);
              EXPECT_FALSE(LegacyStoreMigration::migrateIfNeeded(storePath(), path(u"legacy"_s)).isOk());
          } },
        { "killed while copying",
          [&] {
              // No migration runs here: the files are what a killed one would leave. The next
              // opening must neither take them for a finished store nor leave them lying there.
              writeFile(storePath() + u".partial"_s, "the first pages of a copy");
              writeFile(storePath() + u".partial-journal"_s, "its journal");
          } },
        { "another process holds the store",
          [&] {
              // The lock is held while the move is tried and released at the end of the lambda;
              // otherwise the opening below would meet it too.
              const auto held = StoreLock::acquire(storePath());
              ASSERT_TRUE(held.isOk());
              EXPECT_FALSE(LegacyStoreMigration::migrateIfNeeded(storePath(), path(u"legacy"_s)).isOk());
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Just the app folder is rebuilt. All cases share one legacy store, which the checks at
        // the end of the loop prove unchanged.
        QDir(path(u"app"_s)).removeRecursively();
        QDir(m_folder.path()).mkpath(u"app"_s);

        c.cutShort();
        EXPECT_FALSE(QFile::exists(storePath())) << "the move is not marked done";
        EXPECT_EQ(filesIn(u"app"_s).filter(u"default.store-"_s), QStringList {});

        {
            auto opened = open();
            ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
            QStringList moved = titles(*opened.value());
            moved.sort();
            EXPECT_EQ(moved, (QStringList { u"first"_s, u"last before the kill"_s }));
        }
        EXPECT_EQ(filesIn(u"app"_s).filter(u".partial"_s), QStringList {});
        EXPECT_EQ(contentsOf(legacy), legacyStore);
        EXPECT_EQ(contentsOf(legacy + u"-wal"_s), legacyLog);
    }
}

TEST_F(StoreOpeningTest, CompanionsWithoutTheirStoreAreMovedAsideBeforeAnotherStoreIsPutThere)
{
    makeStore(path(u"legacy/default.store"_s), u"legacy task"_s);
    // SQLite pairs a log with a store by file name, so a stale one must be gone from this name
    // before the legacy copy arrives. It is renamed with its contents kept, not deleted.
    writeFile(storePath() + u"-wal"_s, "a stale log of some other store");

    auto opened = open();

    ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
    EXPECT_EQ(titles(*opened.value()), QStringList { u"legacy task"_s });
    QFile aside(storePath() + u"-wal.orphaned-2026-03-05T14-07-09Z"_s);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "a stale log of some other store");
}

TEST_F(StoreOpeningTest, ACompanionThatCannotBeMovedAsideStopsTheOpening)
{
    writeFile(storePath() + u"-wal"_s);
    // Takes the name the log would be moved to. The opening has to give up before the opener is
    // called, with no store created, rather than overwrite the earlier file.
    writeFile(storePath() + u"-wal.orphaned-2026-03-05T14-07-09Z"_s);

    auto opened = open(scripted({}));

    ASSERT_FALSE(opened.isOk());
    EXPECT_TRUE(opened.error().contains(u"default.store-wal could not be moved aside"_s))
        << opened.error().toStdString();
    EXPECT_EQ(m_opens, 0);
    EXPECT_FALSE(QFile::exists(storePath()));
}

TEST_F(StoreOpeningTest, ADamagedStoreIsSetAsideOnceAndSyncStartsOver)
{
    const struct {
        const char *name;
        QStringList files;
    } cases[] = {
        { "with both companions", { u""_s, u"-wal"_s, u"-shm"_s } },
        { "the store file alone", { u""_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path(u"app"_s)).removeRecursively();
        QDir(m_folder.path()).mkpath(u"app"_s);
        for (const QString &suffix : c.files)
            writeFile(storePath() + suffix, "damaged " + suffix.toUtf8());
        const QString account = u"6F1C2A9E-4B1D-4C3E-9A7B-2D5E8F0A1B2C"_s;
        // Of these five keys, three are to vanish: cursor, cursorID and backfilled. The completed
        // and enabled keys stay, and store.recoveryPending joins them. The check below compares
        // the full key list, so a key too many fails as well.
        m_defaults.setValue(u"sync.cursor."_s + account, QDateTime::currentDateTimeUtc());
        m_defaults.setValue(u"sync.cursorID."_s + account, 42);
        m_defaults.setValue(u"sync.backfilled."_s + account + u".azure"_s, true);
        m_defaults.setValue(u"sync.completed."_s + account, QDateTime::currentDateTimeUtc());
        m_defaults.setValue(u"sync.enabled"_s, true);
        // Clears the flag the previous case left, so that a true value can come from this opening
        // alone.
        m_defaults.remove(u"store.recoveryPending"_s);

        auto opened = open(scripted({ StoreErrorKind::Corrupt }));

        ASSERT_TRUE(opened.isOk()) << opened.error().toStdString();
        QStringList expected;
        for (const QString &suffix : c.files)
            expected.append(u"default.store"_s + suffix + u".damaged-2026-03-05T14-07-09Z"_s);
        const QStringList aside = filesIn(u"app"_s).filter(u".damaged-"_s);
        // Compared as sets, because the files on disk are listed by name and the expected ones in
        // the order of the case.
        EXPECT_EQ(QSet<QString>(aside.cbegin(), aside.cend()), QSet<QString>(expected.cbegin(), expected.cend()));
        EXPECT_EQ(m_defaults.value(u"store.recoveryPending"_s), QVariant(true));
        EXPECT_EQ(m_defaults.keys(),
                  (QStringList { u"store.recoveryPending"_s, u"sync.completed."_s + account, u"sync.enabled"_s }))
            << "the pull cursors and re-upload markers start over";
    }
}

TEST_F(StoreOpeningTest, FailuresThatAreNotDamageLeaveTheStoreInPlace)
{
    const struct {
        const char *name;
        // The kind of error decides, not the file's contents. Locked, NewerVersion and Foreign end
        // after one open with the file untouched. NotADatabase sets the file aside and opens
        // again; when that second open fails with Io, there is no third, and the recovery flag
        // stays set although no store was opened.
        std::deque<StoreErrorKind> kinds;
        int opens;
        bool setAside;
    } cases[] = {
        { "locked by another process", { StoreErrorKind::Locked }, 1, false },
        { "written by a newer version", { StoreErrorKind::NewerVersion }, 1, false },
        { "a file of another program", { StoreErrorKind::Foreign }, 1, false },
        { "damaged twice", { StoreErrorKind::NotADatabase, StoreErrorKind::Io }, 2, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path(u"app"_s)).removeRecursively();
        QDir(m_folder.path()).mkpath(u"app"_s);
        writeFile(storePath(), "the user's data");
        m_defaults.removeAll();
        m_opens = 0;

        auto opened = open(scripted(c.kinds));

        EXPECT_FALSE(opened.isOk());
        EXPECT_EQ(m_opens, c.opens);
        EXPECT_EQ(QFile::exists(storePath()), !c.setAside);
        EXPECT_EQ(m_defaults.contains(u"store.recoveryPending"_s), c.setAside);
    }
}

TEST_F(StoreOpeningTest, ADamagedStoreThatCannotBeSetAsideIsNotReplaced)
{
    writeFile(storePath(), "the user's data");
    // The name for setting the store aside is taken. Opening again would then put a fresh store
    // over the user's data, so the count must stop at 1 and no recovery may be announced.
    writeFile(storePath() + u".damaged-2026-03-05T14-07-09Z"_s, "an earlier one");

    auto opened = open(scripted({ StoreErrorKind::Corrupt }));

    ASSERT_FALSE(opened.isOk());
    EXPECT_TRUE(opened.error().contains(u"the damaged store could not be set aside"_s)) << opened.error().toStdString();
    EXPECT_EQ(m_opens, 1);
    EXPECT_FALSE(m_defaults.contains(u"store.recoveryPending"_s));
}

TEST_F(StoreOpeningTest, InMemoryNothingOnDiskIsTouched)
{
    makeStore(path(u"legacy/default.store"_s), u"legacy task"_s);
    writeFile(storePath() + u"-wal"_s);

    // No store path is given, and the container comes back in memory. The stray log keeps its
    // name, though an opening on disk would move it aside, and no legacy copy appears beside it.
    auto opened = StoreOpening::open({ QString(), path(u"legacy"_s) }, QuorvaleSchema::current(), m_defaults,
                                     &ModelContainer::open)
                      .container;

    ASSERT_TRUE(opened.isOk());
    EXPECT_TRUE(opened.value()->isInMemory());
    EXPECT_EQ(filesIn(u"app"_s), QStringList { u"default.store-wal"_s });
}
} // namespace
