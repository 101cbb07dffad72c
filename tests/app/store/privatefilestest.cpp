/*
 * Runs a first start of the application inside a temporary home folder, then checks the permission
 * bits of what it left there. The environment variable naming that home is set before the
 * container path is asked for and before the services are built. The store, preferences,
 * notification, widget and demo cloud files are made to appear, the expected ones are proved
 * present, and then the mode of each entry found is compared.
 */
#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/launch/launchsteps.h"
#include "core/services/sync/democloudstore.h"
#include "platform/appgroupcontainer.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/store/storecopy.h"
#include "tests/support/filemodes.h"
#include "tests/support/printers.h"
#include "tests/support/scopedenvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Every file and folder below the folder, as paths relative to it, with its permission bits.
QMap<QString, mode_t> modesBelow(const QString &folder)
{
    QMap<QString, mode_t> modes;
    // Hidden and system entries are asked for explicitly, because Qt's iterator skips them
    // otherwise and a readable dot file would go unnoticed. Folders come back as entries of their
    // own beside their contents.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        modes.insert(QDir(folder).relativeFilePath(path), permissionsOf(path));
    }
    return modes;
}

// A first run as a user's session makes it, under the common umask: the store opened, the
// services started, a preference set, a reminder waiting, a copy of the store and a demo cloud
// account. Nothing of it may be readable by other users.
TEST(PrivateFilesTest, AFirstRunLeavesEveryFileOwnerOnlyUnderTheCommonUmask)
{
    // 022 takes away only the write bits of group and others: a file created with 0666 ends as
    // 0644 and a folder with 0777 as 0755. The 0600 and 0700 expected below therefore can't be the
    // umask's doing.
    const ScopedUmask mask(022);
    const QTemporaryDir home;
    const ScopedEnvironmentVariable quorvaleHome("QUORVALE_HOME", home.path().toUtf8());
    const QString container = QFileInfo(AppGroupContainer::path()).fileName();
    ASSERT_FALSE(container.isEmpty());
    {
        ApplicationServices services;
        ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
        QString message;
        ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
        LaunchSteps::install(shell.launchSequence(), services.localAccount(), services.syncEngine(),
                             services.widgetSnapshots());
        LaunchSteps::installReminders(shell.launchSequence(), services.reminders());
        shell.startServices();
        ASSERT_TRUE(shell.container()->mainContext().save().isOk());

        services.defaults().setValue(u"privateFilesTest.value"_s, u"written"_s);
        const QString pendingFile = AppGroupContainer::pendingNotificationsFile();
        services.notifications().add(
            { u"quorvale.test.reminder"_s, u"Dentist"_s, QString(), true, Clock::now().addDays(1) });
        // qWaitFor runs the event loop until the file appears, so the write may come after add()
        // has returned.
        ASSERT_TRUE(QTest::qWaitFor([&pendingFile] { return QFileInfo::exists(pendingFile); }));
        const QDir data(AppGroupContainer::path());
        ASSERT_TRUE(StoreCopy::copy(data.filePath(u"default.store"_s), data.filePath(u"copy.store"_s)).isOk());
        DemoCloudStore demoCloud(QDir(home.path()).filePath(u"DemoCloud"_s));
        ASSERT_TRUE(demoCloud.signUp(u"ada@example.com"_s, u"secret"_s, u"Ada"_s).isOk());

        // The modes are read before this block closes, since SQLite normally removes the -wal and
        // -shm files when the last connection to a database closes.
        const QMap<QString, mode_t> modes = modesBelow(home.path());
        const QString written[] = {
            container,
            container + u"/default.store"_s,
            container + u"/default.store-wal"_s,
            container + u"/default.store-shm"_s,
            container + u"/copy.store"_s,
            container + u"/notifications.json"_s,
            container + u"/widget-snapshot.json"_s,
            u"quorvale"_s,
            u"quorvale/com.dorvinhalt.quorvale.json"_s,
            u"DemoCloud"_s,
            u"DemoCloud/accounts.json"_s,
        };
        // The mode check below would pass over an empty map, so the expected files are looked for
        // first.
        for (const QString &path : written)
            EXPECT_TRUE(modes.contains(path)) << path.toStdString() << " was not written";
        for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const bool folder = QFileInfo(QDir(home.path()).filePath(it.key())).isDir();
            EXPECT_EQ(it.value(), folder ? mode_t(0700) : mode_t(0600));
        }
    }
}
} // namespace
