/*
 * Checks that ensuring a private folder creates whatever is missing on the way and closes it to
 * group and others, while a folder that already stood above it keeps its mode. The tests use real
 * folders under a temporary directory and compare permission bits.
 */
#include "platform/privatefolder.h"

#include "tests/support/filemodes.h"
#include "tests/support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
TEST(PrivateFolderTest, MakesOurFoldersOwnerOnlyAndLeavesTheOnesAboveAlone)
{
    // Under this mask a plain mkdir gives 0755, so the 0700 expected below has to come from ensure
    // itself.
    const ScopedUmask mask(022);
    QTemporaryDir root;
    const QDir base(root.path());
    ASSERT_TRUE(base.mkdir(u"home"_s));
    ASSERT_EQ(::chmod(QFile::encodeName(base.filePath(u"home"_s)).constData(), 0755), 0);
    ASSERT_TRUE(base.mkpath(u"home/existing"_s));
    ASSERT_TRUE(base.mkpath(u"home/readonly"_s));
    // Bits are only taken away: 0555 becomes 0500, and the owner does not gain the right to write.
    ASSERT_EQ(::chmod(QFile::encodeName(base.filePath(u"home/readonly"_s)).constData(), 0555), 0);

    ASSERT_TRUE(PrivateFolder::ensure(base.filePath(u"home/made/inside"_s)));
    ASSERT_TRUE(PrivateFolder::ensure(base.filePath(u"home/existing"_s)));
    ASSERT_TRUE(PrivateFolder::ensure(base.filePath(u"home/existing"_s))) << "again, when it is already private";
    ASSERT_TRUE(PrivateFolder::ensure(base.filePath(u"home/readonly"_s)));

    const struct {
        const char *path;
        mode_t mode;
    } expected[] = {
        { "home", 0755 },          { "home/made", 0700 },     { "home/made/inside", 0700 },
        { "home/existing", 0700 }, { "home/readonly", 0500 },
    };
    for (const auto &folder : expected) {
        SCOPED_TRACE(folder.path);
        EXPECT_EQ(permissionsOf(base.filePath(QString::fromLatin1(folder.path))), folder.mode);
    }
}

TEST(PrivateFolderTest, AFileInTheWayIsAFailure)
{
    QTemporaryDir root;
    const QString file = QDir(root.path()).filePath(u"file"_s);
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();

    EXPECT_FALSE(PrivateFolder::ensure(file));
    // A path below a regular file cannot be created either, so this has to fail as well.
    EXPECT_FALSE(PrivateFolder::ensure(QDir(file).filePath(u"below"_s)));
}
} // namespace
