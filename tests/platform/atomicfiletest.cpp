/*
 * Tests AtomicFile against a real temporary folder: what the target holds afterwards, its
 * permissions, the error text and which files lie beside it. Faults come from objects that take
 * over the file calls while they live, so a faulty write sits in a scope of its own and the checks
 * after it use the real calls. The later tests deal with what a killed process leaves behind:
 * temporaries recognised by name and age, and temporaries listed in a WriteJournal.
 */
#include "platform/atomicfile.h"

#include "platform/filewritecalls.h"
#include "platform/writejournal.h"
#include "tests/support/fakeclock.h"
#include "tests/support/faultydisk.h"
#include "tests/support/filemodes.h"
#include "tests/support/printers.h"
#include "tests/support/scopedenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
class AtomicFileTest : public ::testing::Test {
protected:
    [[nodiscard]] QString path(const QString &name) const { return QDir(m_folder.path()).filePath(name); }
    // Hidden files are included because the temporaries begin with a dot; without that flag a
    // leftover would go unnoticed. The list is sorted, so it can be compared with a literal one.
    [[nodiscard]] QStringList filesInFolder() const
    {
        return QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A file that can't be opened reads as empty, so comparing with empty contents can't tell a
    // missing file from an empty one.
    [[nodiscard]] static QByteArray contentsOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Gives the permission bits without the file type, or 0 when stat fails.
    [[nodiscard]] static mode_t modeOf(const QString &path)
    {
        struct stat info { };
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
    }

    QTemporaryDir m_folder;
};

TEST_F(AtomicFileTest, WritesANewFileAndReplacesAnOldOneWithoutLeavingATemporary)
{
    const QString target = path(u"settings.json"_s);

    ASSERT_TRUE(AtomicFile::write(target, "first").isOk());
    ASSERT_TRUE(AtomicFile::write(target, "second, longer").isOk());
    ASSERT_TRUE(AtomicFile::write(path(u"empty.json"_s), "").isOk());

    EXPECT_EQ(contentsOf(target), "second, longer");
    EXPECT_EQ(filesInFolder(), (QStringList { u"empty.json"_s, u"settings.json"_s }));
}

TEST_F(AtomicFileTest, OnAFullOrFailingDiskTheOldFileStaysAndTheFailureSaysWhy)
{
    // Six members of 6 bytes, five separators of 2 and two braces make 48 bytes, the count that
    // the WritesLost case expects in its message. Changing this text means changing that number.
    const QByteArray newer = "{\"a\": 1, \"b\": 2, \"c\": 3, \"d\": 4, \"e\": 5, \"f\": 6}";
    struct Case {
        FaultyDisk::Fault fault;
        qint64 room;
        const char *reason;
    };
    const Case cases[] = {
        { FaultyDisk::Fault::NoSpaceToCreate, 0, "No space left on device" },
        { FaultyDisk::Fault::NoSpaceOnWrite, 0, "No space left on device" },
        { FaultyDisk::Fault::NoSpaceOnWrite, 7, "No space left on device" },
        { FaultyDisk::Fault::NoSpaceOnSync, 0, "No space left on device" },
        { FaultyDisk::Fault::WritesLost, 0, "only 0 of 48 bytes reached the disk" },
        { FaultyDisk::Fault::RenameFails, 0, "Input/output error" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(FaultyDisk::nameOf(c.fault));
        SCOPED_TRACE(c.room);
        const QString target = path(u"settings.json"_s);
        // Written before the disk turns faulty, so each round starts from the same old contents
        // whatever the round before did.
        ASSERT_TRUE(AtomicFile::write(target, "{\"a\": 1}").isOk());
        const QString absent = path(u"absent.json"_s);

        FileWriteStatus replaced;
        FileWriteStatus created;
        {
            // Covers two writes, one over an existing file and one where nothing is yet. Their
            // results are declared outside the scope, so they can be checked once the real calls
            // are back.
            FaultyDisk disk(c.fault, c.room);
            replaced = AtomicFile::write(target, newer);
            created = AtomicFile::write(absent, newer);
        }

        EXPECT_FALSE(replaced.isOk());
        EXPECT_EQ(replaced.error(), target + u" could not be written: "_s + QString::fromUtf8(c.reason));
        EXPECT_EQ(contentsOf(target), "{\"a\": 1}");
        EXPECT_FALSE(created.isOk());
        EXPECT_FALSE(QFile::exists(absent));
        EXPECT_EQ(filesInFolder(), QStringList { u"settings.json"_s }) << "no temporary is left behind";
    }
}

namespace {
// A file another program writes at the path while the bytes go to disk.
class FileArrivingDuringTheWrite : public FileWriteCalls {
public:
    explicit FileArrivingDuringTheWrite(QString path)
        : m_path(std::move(path))
    {
    }
    // Puts the file in place at the moment the written bytes are synced, so a look at the path
    // before writing can't have seen it; only a last step that itself refuses an existing file
    // passes. The exists() check keeps a further sync from writing it again. QFile doesn't go
    // through these calls, so the write doesn't come back here.
    [[nodiscard]] int fsync(int descriptor) override
    {
        QFile arriving(m_path);
        if (!arriving.exists() && arriving.open(QIODevice::WriteOnly))
            arriving.write("theirs");
        return FileWriteCalls::fsync(descriptor);
    }

private:
    QString m_path;
    // Declared last, so the path is set before the calls are installed, and is destroyed only
    // after they are taken out again.
    ScopedFileWriteCalls m_installed { *this };
};
} // namespace

// A new file is written where nothing is; whatever is at the path (a file, a link to nowhere, a
// folder, a file that arrives while the bytes are written) stays as it was, and no temporary is
// left.
TEST_F(AtomicFileTest, CreateNeverReplacesWhatIsAtThePath)
{
    const QString target = path(u"export.csv"_s);
    const struct {
        const char *what;
        std::function<void()> place;
    } cases[] = {
        { "a file", [&] { ASSERT_TRUE(AtomicFile::write(target, "theirs").isOk()); } },
        { "a link to nowhere", [&] { ASSERT_TRUE(QFile::link(path(u"gone"_s), target)); } },
        { "a folder", [&] { ASSERT_TRUE(QDir(m_folder.path()).mkdir(u"export.csv"_s)); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An ASSERT inside place() leaves only the lambda, not the test. If the setup fails,
        // nothing is at the path and the fileExisted() check below fails as well.
        c.place();
        // A folder isn't among the files listed, so in that case an unchanged list means only that
        // no temporary was left.
        const QStringList before = filesInFolder();

        const FileWriteStatus created = AtomicFile::create(target, "ours", AtomicFile::Access::Shared);

        EXPECT_TRUE(created.fileExisted());
        EXPECT_FALSE(created.isOk());
        EXPECT_EQ(created.error(), target + u" already exists"_s);
        EXPECT_EQ(filesInFolder(), before);
        // The dangling link and the folder can't be opened and read as empty, so for them this
        // only rules out that our bytes can be read at the path.
        EXPECT_NE(contentsOf(target), "ours");
        // remove() takes a file or the link itself; when it fails, rmdir() takes the folder. One
        // of them must succeed, or the next case would find the path occupied.
        ASSERT_TRUE(QFile::remove(target) || QDir(m_folder.path()).rmdir(u"export.csv"_s));
    }
    {
        SCOPED_TRACE("a file that arrives meanwhile");
        FileWriteStatus created;
        {
            FileArrivingDuringTheWrite arriving(target);
            created = AtomicFile::create(target, "ours", AtomicFile::Access::Shared);
        }
        EXPECT_TRUE(created.fileExisted());
        EXPECT_EQ(contentsOf(target), "theirs");
        EXPECT_EQ(filesInFolder(), QStringList { u"export.csv"_s });
    }
    // With the path free again the same call succeeds, which shows that the refusals above were
    // due to what was there.
    ASSERT_TRUE(QFile::remove(target));
    const FileWriteStatus created = AtomicFile::create(target, "ours", AtomicFile::Access::Shared);
    EXPECT_TRUE(created.isOk()) << created.error().toStdString();
    EXPECT_FALSE(created.fileExisted());
    EXPECT_EQ(contentsOf(target), "ours");
    EXPECT_EQ(filesInFolder(), QStringList { u"export.csv"_s });
}

TEST_F(AtomicFileTest, PermissionsOfAReplacedFileAreKeptAndOwnerOnlyFilesStayPrivate)
{
    const QString shared = path(u"shared.json"_s);
    ASSERT_TRUE(AtomicFile::write(shared, "one", AtomicFile::Access::Shared).isOk());
    // Sets 0640, which differs from the 0644 a new shared file gets under the common umask of 022,
    // so a write that replaced the file without keeping its mode would show.
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString key = path(u"private.key"_s);

    ASSERT_TRUE(AtomicFile::write(shared, "two", AtomicFile::Access::Shared).isOk());
    ASSERT_TRUE(AtomicFile::write(key, "secret", AtomicFile::Access::OwnerOnly).isOk());
    // Opens the key to others as 0604. The next OwnerOnly write has to bring it back to 0600,
    // while a Shared write keeps the mode it finds.
    ASSERT_TRUE(QFile::setPermissions(key, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(AtomicFile::write(key, "another secret", AtomicFile::Access::OwnerOnly).isOk());

    EXPECT_EQ(modeOf(shared), mode_t(0640));
    EXPECT_EQ(modeOf(key), mode_t(0600));
}

TEST_F(AtomicFileTest, OurFilesAreOwnerOnlyWhateverTheUmask)
{
    struct Case {
        const char *name;
        mode_t umask;
        // The mode a file had before it was replaced; 0 for a new file.
        mode_t before;
        std::function<FileWriteStatus(const QString &)> write;
        mode_t expected;
    };
    const auto written = [](const QString &target) { return AtomicFile::write(target, "bytes"); };
    // The source is written Shared, so under the umask of 022 it has mode 0644. A copy that took
    // over the mode of its source would miss the expected 0600.
    const auto copied = [this](const QString &target) {
        const QString source = path(u"source"_s);
        EXPECT_TRUE(AtomicFile::write(source, "bytes", AtomicFile::Access::Shared).isOk());
        return AtomicFile::copy(source, target);
    };
    const auto shared = [](const QString &target) {
        return AtomicFile::write(target, "bytes", AtomicFile::Access::Shared);
    };
    // A umask of 0 clears no bits, so the 0600 in that row must come from the write itself. In the
    // shared row, 0666 without the bits of 022 gives 0644.
    const Case cases[] = {
        { "a new file under the common umask", 022, 0, written, 0600 },
        { "a new file under an open umask", 0, 0, written, 0600 },
        { "a file that others could read, replaced", 022, 0644, written, 0600 },
        { "a copy", 022, 0, copied, 0600 },
        { "a new shared file follows the umask", 022, 0, shared, 0644 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedUmask mask(c.umask);
        // The case's name is also its file name, so each case has a path of its own and a new file
        // really is new.
        const QString target = path(QString::fromLatin1(c.name));
        if (c.before != 0) {
            ASSERT_TRUE(AtomicFile::write(target, "old", AtomicFile::Access::Shared).isOk());
            // chmod isn't subject to the umask, so the old file has exactly the mode of the case.
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.before), 0);
        }
        ASSERT_TRUE(c.write(target).isOk());
        EXPECT_EQ(permissionsOf(target), c.expected);
    }
}

TEST_F(AtomicFileTest, ACopyIsWholeOrNotThere)
{
    const QString source = path(u"source.json"_s);
    ASSERT_TRUE(AtomicFile::write(source, "the original").isOk());

    ASSERT_TRUE(AtomicFile::copy(source, path(u"copy.json"_s)).isOk());
    {
        // The copy fails here without leaving anything: the listing at the end has neither
        // lost.json nor a temporary.
        FaultyDisk disk(FaultyDisk::Fault::WritesLost);
        EXPECT_FALSE(AtomicFile::copy(source, path(u"lost.json"_s)).isOk());
    }
    const FileWriteStatus missing = AtomicFile::copy(path(u"missing.json"_s), path(u"other.json"_s));

    EXPECT_EQ(contentsOf(path(u"copy.json"_s)), "the original");
    EXPECT_EQ(contentsOf(source), "the original");
    EXPECT_FALSE(missing.isOk());
    // The message names the source, which is what was missing, not the target of the copy.
    EXPECT_TRUE(missing.error().startsWith(path(u"missing.json"_s) + u" could not be read"_s))
        << missing.error().toStdString();
    EXPECT_EQ(filesInFolder(), (QStringList { u"copy.json"_s, u"source.json"_s }));
}
} // namespace

// What a kill left of a write goes at the next start; the files themselves, other hidden or
// temporary files, and a write under way in another process stay.
TEST_F(AtomicFileTest, StaleTemporariesOfWritesCutShortAreRemoved)
{
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc());
    // Handed to nobody, but kept alive for the whole test: the ages below are counted back from
    // its time, not from the real date.
    const FakeClock clock(now);
    // Both name and age decide. A temporary has a leading dot, the file's name, a hexadecimal part
    // and ".tmp", and must be older than the 10 seconds passed below. The third has the right form
    // but is only 2 seconds old; the last five are an hour old and stay because of their names.
    const struct {
        QString name;
        qint64 secondsOld;
        bool removed;
    } files[] = {
        { u".preferences.json.1a2b3c4d.tmp"_s, 3600, true },
        { u".Quorvale-Backup-2026-03-05-085900.json.ff.tmp"_s, 60, true },
        { u".widget-snapshot.json.9e0.tmp"_s, 2, false }, // being written right now
        { u"preferences.json"_s, 3600, false },
        { u".preferences.json"_s, 3600, false },
        { u"notes.tmp"_s, 3600, false },
        { u".draft.tmp"_s, 3600, false },
        { u".preferences.json.not-hex.tmp"_s, 3600, false },
    };
    for (const auto &file : files) {
        QFile created(path(file.name));
        ASSERT_TRUE(created.open(QIODevice::WriteOnly));
        created.write("bytes");
        // Flushed before the time is set, since bytes written out later would move the
        // modification time to the real present.
        ASSERT_TRUE(created.flush());
        ASSERT_TRUE(created.setFileTime(now.addSecs(-file.secondsOld), QFileDevice::FileModificationTime));
    }

    EXPECT_EQ(AtomicFile::removeStaleTemporaries(m_folder.path(), std::chrono::seconds(10)), 2);

    for (const auto &file : files)
        EXPECT_EQ(QFile::exists(path(file.name)), !file.removed) << file.name.toStdString();
}

namespace {
// Carries the parent's folder to the child process of the death test. Unset or empty, it means
// that the test is running in the parent.
constexpr auto killedWriteHome = "QUORVALE_KILLED_WRITE_HOME";

// The process dies as the bytes reach a file in the folder, as under a kill; other writes go through.
class KilledDuringWrite : public FileWriteCalls {
public:
    explicit KilledDuringWrite(QString folder)
        : m_folder(QFile::encodeName(folder))
    {
    }
    // Remembers the descriptor last opened under the folder, matched by the leading bytes of the
    // encoded path. The journal lies in another folder, so its own writes go through and the
    // process dies only once the temporary is listed.
    [[nodiscard]] int open(const char *path, int flags, mode_t mode) override
    {
        const int descriptor = FileWriteCalls::open(path, flags, mode);
        if (QByteArrayView(path).startsWith(m_folder))
            m_killedOn = descriptor;
        return descriptor;
    }
    // _exit ends the process without running destructors, so neither the temporary nor its entry
    // in the journal is cleared away, just as after a kill. Its code 0 is the one the death test
    // waits for.
    [[nodiscard]] ssize_t write(int descriptor, const void *data, size_t size) override
    {
        if (descriptor == m_killedOn)
            ::_exit(0);
        return FileWriteCalls::write(descriptor, data, size);
    }

private:
    QByteArray m_folder;
    // No open descriptor is -1, so writes go through until a file in the folder has been opened.
    int m_killedOn = -1;
    ScopedFileWriteCalls m_installed { *this };
};
} // namespace

// A write into a folder that isn't ours lists its temporary in our own folder while it runs:
// after a kill, the next start removes exactly that one, and another program's temporary of the
// same form stays, however old.
TEST_F(AtomicFileTest, AWriteKilledInAFolderOfTheUsersLeavesOnlyItsListedTemporaryToRemove)
{
    // The child that is killed runs the test anew: it writes into the parent's folder.
    QString home = qEnvironmentVariable(killedWriteHome);
    if (home.isEmpty())
        home = m_folder.path();
    // Set before the child is started, so that the child inherits it.
    const ScopedEnvironmentVariable shared(killedWriteHome, home.toUtf8());
    // Hides the fixture's path(), which in the child would lead into a temporary folder of its
    // own.
    const auto path = [&home](const QString &name) { return QDir(home).filePath(name); };
    ASSERT_TRUE(QDir(home).mkpath(u"Documents"_s));
    ASSERT_TRUE(QDir(home).mkpath(u"data"_s));
    const QString foreign = path(u"Documents/.thesis.odt.1a2b3c.tmp"_s);
    QFile other(foreign);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // A day old and of the same form as our temporaries, so going by name and age would remove it;
    // only the journal tells the two apart.
    ASSERT_TRUE(other.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
    other.close();
    const QString journalFile = path(u"data/exports-under-way.json"_s);
    const QString target = path(u"Documents/Quorvale Export 2026-03-05.json"_s);

    // In this style the child starts the program again and runs the test from its top, so the
    // setup above happens twice in the same folder. It can bear that: mkpath() succeeds on a
    // folder that exists, and the foreign file is simply written again.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const KilledDuringWrite kill(path(u"Documents"_s));
            WriteJournal journal(journalFile);
            (void)AtomicFile::write(target, "{}", AtomicFile::Access::Shared, &journal);
        },
        ::testing::ExitedWithCode(0), "");
    // Sorted by name, so ".Quorvale" comes before ".thesis" and first() is our temporary.
    const QStringList left = QDir(path(u"Documents"_s)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    ASSERT_EQ(left.size(), 2) << left.join(u", "_s).toStdString();
    EXPECT_TRUE(left.first().startsWith(u".Quorvale Export 2026-03-05.json."_s)) << left.first().toStdString();

    // A new journal object on the same file, as at the next start: it knows only what the killed
    // process had put on disk.
    EXPECT_EQ(WriteJournal(journalFile).removeLeftovers(), 1);

    EXPECT_EQ(QDir(path(u"Documents"_s)).entryList(QDir::Files | QDir::Hidden),
              QStringList { u".thesis.odt.1a2b3c.tmp"_s });
    EXPECT_FALSE(QFile::exists(journalFile)) << "nothing is listed any more";
    EXPECT_FALSE(QFile::exists(target));
}

// A write that ends takes its temporary off the list; one whose list can't be written goes on,
// since an export is often the way out of a full data disk.
TEST_F(AtomicFileTest, AFinishedWriteLeavesNothingListedAndAnUnwritableListStopsNoWrite)
{
    const QString journalFile = path(u"exports-under-way.json"_s);
    WriteJournal journal(journalFile);
    ASSERT_TRUE(AtomicFile::write(path(u"done.json"_s), "{}", AtomicFile::Access::Shared, &journal).isOk());
    // The journal's file goes with its last entry, so checking that it is absent is enough.
    EXPECT_FALSE(QFile::exists(journalFile));

    WriteJournal unwritable(path(u"missing folder/exports-under-way.json"_s));
    ASSERT_TRUE(AtomicFile::write(path(u"anyway.json"_s), "{}", AtomicFile::Access::Shared, &unwritable).isOk());
    EXPECT_EQ(filesInFolder(), (QStringList { u"anyway.json"_s, u"done.json"_s }));
}
