#include "app/applicationquit.h"

#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/quitrequests.h"
#include "app/window/mainwindows.h"
#include "core/models/taskitem.h"
#include "core/services/widget/widgetbridge.h"
#include "core/services/widget/widgetsnapshot.h"
#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/clock.h"
#include "platform/jsonfileuserdefaults.h"
#include "platform/notifications/pendingnotificationfile.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scopedenvironment.h"
#include "tests/support/taskbuilder.h"
#include "tests/support/zonedcalendar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <semaphore>

using namespace Qt::StringLiterals;

namespace {
// The application's folder of the quitting child, which the parent names and then reads.
constexpr auto quitHomeVariable = "QUORVALE_QUIT_TEST_HOME";
constexpr int quitExitCode = 3;
constexpr int quitPoolFiles = 200;
const QString quitEditedTitle = u"Edited just before the quit"_s;
const QString quitReminderID = u"quit-reminder"_s;
const QString quitDefaultsKey = u"quit.check"_s;

QString quitPoolFile(const QString &home, int index)
{
    return QDir(home).filePath(u"pool-%1.bin"_s.arg(index));
}

// The child: the application as main() builds it, a window open, and at the quit an edit not yet
// saved, a reminder not yet written, a widget refresh still waiting and work on the shared pool
// still writing. Ends the process through the quit.
void quitWithEverythingPending(const QString &home)
{
    qputenv("QUORVALE_HOME", home.toUtf8());
    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    if (shell.handOffToRunningInstance({ u"quorvale"_s }))
        std::_Exit(10);
    QString message;
    if (!shell.openStore(&message))
        std::_Exit(11);
    MainWindows windows(services.windowServices(shell));
    if (!windows.openWindow())
        std::_Exit(12);
    services.widgetSnapshots().start(*shell.container());

    TaskBuilder(shell.container()->mainContext()).titled(quitEditedTitle).due(Clock::now()).build();
    services.widgetSnapshots().requestRefresh();
    NotificationRequest reminder;
    reminder.identifier = quitReminderID;
    reminder.title = quitEditedTitle;
    reminder.fireDate = Clock::now().addDays(1);
    services.notifications().add(reminder);
    services.defaults().setValue(quitDefaultsKey, qint64(42));
    std::binary_semaphore quitting(0);
    QThreadPool::globalInstance()->start([&quitting, home] {
        quitting.acquire();
        const QByteArray bytes(64 * 1024, 'q');
        for (int i = 0; i < quitPoolFiles; ++i)
            (void)AtomicFile::write(quitPoolFile(home, i), bytes);
    });

    quitting.release();
    ApplicationQuit::finish(windows, shell, services, quitExitCode);
}

// The child of a logout: an edit still waiting for its autosave, preferences whose folder can't
// be written, and then the SIGTERM a session's end sends. Ends the process through the quit the
// signal starts.
void quitOnSignalWithEditPending(const QString &home)
{
    qputenv("QUORVALE_HOME", home.toUtf8());
    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    if (shell.handOffToRunningInstance({ u"quorvale"_s }))
        std::_Exit(10);
    QString message;
    if (!shell.openStore(&message))
        std::_Exit(11);
    MainWindows windows(services.windowServices(shell));
    const QuitRequests outsideQuits(windows);

    // The edit waits as it would in the half second before its autosave.
    shell.container()->mainContext().setAutosaveEnabled(false);
    TaskBuilder(shell.container()->mainContext()).titled(quitEditedTitle).build();
    services.defaults().setValue(quitDefaultsKey, qint64(42));
    if (!services.defaults().hasUnsavedChanges())
        std::_Exit(13);
    QTimer::singleShot(0, [] { (void)::raise(SIGTERM); });
    const int exitCode = QCoreApplication::exec();
    ApplicationQuit::finish(windows, shell, services, exitCode + quitExitCode);
}

// A logout's SIGTERM quits as Quit does, with nobody asked: the edit is saved, the store's log
// and the instance socket go, and the preferences their folder refused come back at the next start.
TEST(ApplicationQuitTest, ASignalToEndQuitsAsQuitDoesAndKeepsWhatCouldNotBeWritten)
{
    std::optional<QTemporaryDir> made;
    QString home = qEnvironmentVariable(quitHomeVariable);
    if (home.isEmpty()) {
        made.emplace();
        home = made->path();
        // A file where the preferences' folder belongs: not even root writes into it.
        QFile blocker(QDir(home).filePath(u"quorvale"_s));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const ScopedEnvironmentVariable shared(quitHomeVariable, home.toUtf8());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitOnSignalWithEditPending(home), ::testing::ExitedWithCode(quitExitCode), "");

    const ScopedEnvironmentVariable container("QUORVALE_HOME", home.toUtf8());
    const ZonedCalendar calendar("Europe/Berlin");
    const FakeClock clock(calendar.at(2026, 3, 11, 10, 0));
    const QString store = QDir(AppGroupContainer::path()).filePath(u"default.store"_s);
    EXPECT_TRUE(QFileInfo::exists(store));
    EXPECT_FALSE(QFileInfo::exists(store + u"-wal"_s));
    EXPECT_FALSE(QFileInfo::exists(store + u"-shm"_s));
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::serverName(AppGroupContainer::path())));

    JsonFileUserDefaults defaults(AppGroupContainer::userDefaultsFile(), AppGroupContainer::keptUserDefaultsFile(),
                                  TimerSource::system());
    EXPECT_EQ(defaults.value(quitDefaultsKey).value_or(0).toLongLong(), 42);
    SettingsStore settings(defaults);
    ApplicationShell next(ApplicationShell::Options::fromEnvironment(), defaults, settings);
    EXPECT_FALSE(next.handOffToRunningInstance({ u"quorvale"_s }));
    QString message;
    ASSERT_TRUE(next.openStore(&message)) << message.toStdString();
    const QList<TaskItem *> tasks = next.container()->mainContext().fetch<TaskItem>().takeValue();
    EXPECT_TRUE(std::ranges::any_of(tasks, [](const TaskItem *task) { return task->title() == quitEditedTitle; }));
    next.closeForExit();
}

TEST(ApplicationQuitTest, AQuitLeavesEveryFileWrittenAndTheNextStartOpensCleanly)
{
    std::optional<QTemporaryDir> made;
    QString home = qEnvironmentVariable(quitHomeVariable);
    if (home.isEmpty()) {
        made.emplace();
        home = made->path();
    }
    // The child inherits the folder with the environment.
    const ScopedEnvironmentVariable shared(quitHomeVariable, home.toUtf8());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitWithEverythingPending(home), ::testing::ExitedWithCode(quitExitCode), "");

    const ScopedEnvironmentVariable container("QUORVALE_HOME", home.toUtf8());
    const ZonedCalendar calendar("Europe/Berlin");
    const FakeClock clock(calendar.at(2026, 3, 11, 10, 0));
    const QString socket = SingleInstance::serverName(AppGroupContainer::path());
    EXPECT_FALSE(QFileInfo::exists(socket)) << "the instance socket was released, not left stale";

    const PendingNotificationFile::Contents pending =
        PendingNotificationFile::read(AppGroupContainer::pendingNotificationsFile());
    EXPECT_TRUE(pending.error.isEmpty()) << pending.error.toStdString();
    ASSERT_EQ(pending.pending.size(), 1);
    EXPECT_EQ(pending.pending.constFirst().request.identifier, quitReminderID);

    QFile snapshotFile(WidgetBridge::snapshotPath());
    ASSERT_TRUE(snapshotFile.open(QIODevice::ReadOnly));
    const std::optional<WidgetSnapshot> snapshot = WidgetSnapshot::fromJson(snapshotFile.readAll());
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->todayCount, 1) << "the waiting refresh was written";

    EXPECT_EQ(QFileInfo(quitPoolFile(home, quitPoolFiles - 1)).size(), 64 * 1024) << "the pool's work was finished";

    // The next start: nobody listens, the store is not locked and holds the edit.
    JsonFileUserDefaults defaults(AppGroupContainer::userDefaultsFile(), TimerSource::system());
    EXPECT_EQ(defaults.value(quitDefaultsKey).value_or(0).toLongLong(), 42);
    SettingsStore settings(defaults);
    ApplicationShell next(ApplicationShell::Options::fromEnvironment(), defaults, settings);
    EXPECT_FALSE(next.handOffToRunningInstance({ u"quorvale"_s }));
    QString message;
    ASSERT_TRUE(next.openStore(&message)) << message.toStdString();
    const QList<TaskItem *> tasks = next.container()->mainContext().fetch<TaskItem>().takeValue();
    EXPECT_TRUE(std::ranges::any_of(tasks, [](const TaskItem *task) { return task->title() == quitEditedTitle; }));
    next.closeForExit();
}
} // namespace
