#include "app/applicationservices.h"

#include "core/services/backup/settingsdataio.h"
#include "core/services/sync/network/syncbackendfactory.h"
#include "platform/appgroupcontainer.h"
#include "platform/clock.h"
#include "platform/writejournal.h"
#include "tests/support/scopedenvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
TEST(ApplicationServicesTest, TheClockCalendarAndNotificationCentreAreInstalledWhileTheApplicationRuns)
{
    std::optional<ApplicationServices> services(std::in_place);

    // Each use stops the program when the application forgot to install that source.
    (void)Clock::now();
    (void)Calendar::current();
    EXPECT_EQ(&NotificationCenter::current(), &services->notifications());

    services.reset();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)NotificationCenter::current(), "NotificationCenter::current was used before");
    EXPECT_DEATH((void)Clock::now(), "Clock was used before");
}

// A kill in the middle of a write leaves its temporary in the folder of the file written: the
// preferences, the store's container, the backups and the demo cloud.
TEST(ApplicationServicesTest, TheStartRemovesStaleWriteTemporariesFromEveryFolderWeWriteInto)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedEnvironmentVariable container("QUORVALE_HOME", home.path().toUtf8());
    const ApplicationServices services;
    const QStringList folders { QFileInfo(AppGroupContainer::userDefaultsFile()).absolutePath(),
                                AppGroupContainer::path(), SettingsDataIO::backupsDirectory(),
                                SyncBackendFactory::demoCloudDirectory() };
    const auto write = [](const QString &path, const QDateTime &modified) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("cut short"), 9);
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    // The start judges the files' age by the application's clock.
    const QDateTime now = Clock::now();
    for (const QString &folder : folders) {
        ASSERT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
        write(QDir(folder).filePath(u".export.json.1f2e3d4c.tmp"_s), now.addSecs(-60));
        // A write under way right now keeps its temporary.
        write(QDir(folder).filePath(u".export.json.5a6b7c8d.tmp"_s), now);
    }

    ApplicationServices::removeWriteLeftovers();

    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        // The fresh one is still there; it goes now, as the demo cloud's folder outlives the test.
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(u".export.json.1f2e3d4c.tmp"_s)));
        EXPECT_TRUE(QFile::remove(QDir(folder).filePath(u".export.json.5a6b7c8d.tmp"_s)));
    }
}

// The user's folders hold other programs' files: the start removes there only the temporary of
// an export of ours that a kill cut short, in the proposed folder or one the user picked.
TEST(ApplicationServicesTest, TheStartLeavesOtherProgramsTemporariesInTheUsersFolders)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedEnvironmentVariable container("QUORVALE_HOME", home.path().toUtf8());
    const ApplicationServices services;
    const QString picked = QDir(home.path()).filePath(u"USB stick"_s);
    ASSERT_TRUE(QDir().mkpath(SettingsDataIO::exportsDirectory()));
    ASSERT_TRUE(QDir().mkpath(picked));
    const QString foreign = QDir(SettingsDataIO::exportsDirectory()).filePath(u".thesis.odt.1a2b3c.tmp"_s);
    const QString ours = QDir(picked).filePath(u".Quorvale Tasks 2026-03-05.csv.5a6b7c8d.tmp"_s);
    WriteJournal journal(AppGroupContainer::exportTemporariesFile());
    ASSERT_TRUE(journal.add(ours).isOk());
    for (const QString &path : { foreign, ours }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(Clock::now().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    ApplicationServices::removeWriteLeftovers();

    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_FALSE(QFile::exists(ours));
}
} // namespace
