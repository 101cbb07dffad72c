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
#include "platform/exitleftovers.h"
#include "platform/jsonfileuserdefaults.h"
#include "platform/notifications/pendingnotificationfile.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/support/fakeclock.h"
#include "tests/support/scopedenvironment.h"
#include "tests/support/taskbuilder.h"
#include "tests/support/zonedcalendar.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

// The application as main() builds it, in the child a test ends through its quit, over the
// folder QUORVALE_HOME names; the child stops with a code of its own when it can't start.
struct QuittingApplication {
    QuittingApplication()
    {
        if (shell.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })))
            std::_Exit(10);
        QString message;
        if (!shell.openStore(&message))
            std::_Exit(11);
        windows = std::make_unique<MainWindows>(services.windowServices(shell));
    }
    [[nodiscard]] ModelContext &context() const { return shell.container()->mainContext(); }
    // Ends the process, or returns the code to exit with once this is destroyed.
    int quit(int exitCode, ApplicationQuit::Ending ending = ApplicationQuit::Ending::AtOnce)
    {
        return ApplicationQuit::finish(*windows, shell, services, exitCode, ending);
    }

    ApplicationServices services;
    ApplicationShell shell { ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings() };
    std::unique_ptr<MainWindows> windows;
};

// The folder a test and its child share: the test makes it, the child finds it in the environment.
class SharedHome {
public:
    // Prepares a folder the test makes (not the child's rerun of the test).
    explicit SharedHome(const std::function<void(const QString &)> &prepare = {})
    {
        if (m_path.isEmpty()) {
            m_made.emplace();
            m_path = m_made->path();
            if (prepare)
                prepare(m_path);
        }
        m_shared.emplace(quitHomeVariable, m_path.toUtf8());
    }
    [[nodiscard]] const QString &path() const { return m_path; }

private:
    QString m_path = qEnvironmentVariable(quitHomeVariable);
    std::optional<QTemporaryDir> m_made;
    std::optional<ScopedEnvironmentVariable> m_shared;
};

// The start after the child's quit: nobody listens and the store is not locked; the titles of the
// tasks it holds.
QStringList taskTitlesAtTheNextStart(UserDefaults &defaults)
{
    SettingsStore settings(defaults);
    ApplicationShell next(ApplicationShell::Options::fromEnvironment(), defaults, settings);
    EXPECT_FALSE(next.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })));
    QString message;
    if (!next.openStore(&message)) {
        ADD_FAILURE() << message.toStdString();
        return {};
    }
    QStringList titles;
    for (const TaskItem *task : next.container()->mainContext().fetch<TaskItem>().valueOr({}))
        titles.append(task->title());
    next.closeForExit();
    return titles;
}

// The child: at the quit an edit not yet saved, a reminder not yet written, a widget refresh still
// waiting and work on the shared pool still writing. Ends the process through the quit.
void quitWithEverythingPending(const QString &home)
{
    qputenv("QUORVALE_HOME", home.toUtf8());
    QuittingApplication application;
    if (!application.windows->openWindow())
        std::_Exit(12);
    ApplicationServices &services = application.services;
    services.widgetSnapshots().start(*application.shell.container());

    TaskBuilder(application.context()).titled(quitEditedTitle).due(Clock::now()).build();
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
    (void)application.quit(quitExitCode);
    std::_Exit(14);
}

// The child of a logout: an edit still waiting for its autosave, preferences whose folder can't
// be written, and then the SIGTERM a session's end sends. Ends the process through the quit the
// signal starts, at once or, as while the application holds the clipboard, through every
// destructor.
void quitOnSignalWithEditPending(const QString &home, ApplicationQuit::Ending ending)
{
    qputenv("QUORVALE_HOME", home.toUtf8());
    int exitCode = 0;
    {
        QuittingApplication application;
        const QuitRequests outsideQuits(*application.windows);

        // The edit waits as it would in the half second before its autosave.
        application.context().setAutosaveEnabled(false);
        TaskBuilder(application.context()).titled(quitEditedTitle).build();
        application.services.defaults().setValue(quitDefaultsKey, qint64(42));
        if (!application.services.defaults().hasUnsavedChanges())
            std::_Exit(13);
        QTimer::singleShot(0, QCoreApplication::instance(), [] { (void)::raise(SIGTERM); });
        exitCode = application.quit(QCoreApplication::exec() + quitExitCode, ending);
    }
    // Every object of the quitting application is gone; the test program's own application
    // object, alive in this child, is no part of the quit and goes with the process.
    ExitLeftovers::endProcess(exitCode);
}

// The child of a quit while the application holds the clipboard, under X: the text is copied in
// the loop's last turn. Exits with the loop's code, plus one when the quit returned to go through
// every destructor.
void quitHoldingTheClipboard(const QString &home)
{
    qputenv("QUORVALE_HOME", home.toUtf8());
    int exitCode = 0;
    {
        QuittingApplication application;
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            QGuiApplication::clipboard()->setText(quitEditedTitle);
            QCoreApplication::exit(quitExitCode);
        });
        exitCode = ApplicationQuit::runAndFinish(*application.windows, application.shell, application.services);
    }
    ExitLeftovers::endProcess(exitCode + 1);
}

// A logout's SIGTERM quits as Quit does, with nobody asked: the edit is saved, the store's log
// and the instance socket go, and the preferences their folder refused come back at the next start.
// Both endings take the same steps: the one through every destructor, which a quit takes while
// the application holds the clipboard, keeps the preferences as well.
class ApplicationQuitEndingTest : public ::testing::TestWithParam<ApplicationQuit::Ending> { };

TEST_P(ApplicationQuitEndingTest, ASignalToEndQuitsAsQuitDoesAndKeepsWhatCouldNotBeWritten)
{
    const SharedHome home([](const QString &path) {
        // A file where the preferences' folder belongs: not even root writes into it.
        QFile blocker(QDir(path).filePath(u"quorvale"_s));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    });
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitOnSignalWithEditPending(home.path(), GetParam()), ::testing::ExitedWithCode(quitExitCode), "");

    const ScopedEnvironmentVariable container("QUORVALE_HOME", home.path().toUtf8());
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
    EXPECT_TRUE(taskTitlesAtTheNextStart(defaults).contains(quitEditedTitle));
}

INSTANTIATE_TEST_SUITE_P(BothEndings, ApplicationQuitEndingTest,
                         ::testing::Values(ApplicationQuit::Ending::AtOnce,
                                           ApplicationQuit::Ending::ThroughDestructors),
                         [](const ::testing::TestParamInfo<ApplicationQuit::Ending> &info) {
                             return info.param == ApplicationQuit::Ending::AtOnce ? "AtOnce" : "ThroughDestructors";
                         });

TEST(ApplicationQuitTest, AQuitLeavesEveryFileWrittenAndTheNextStartOpensCleanly)
{
    const SharedHome home;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitWithEverythingPending(home.path()), ::testing::ExitedWithCode(quitExitCode), "");

    const ScopedEnvironmentVariable container("QUORVALE_HOME", home.path().toUtf8());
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

    EXPECT_EQ(QFileInfo(quitPoolFile(home.path(), quitPoolFiles - 1)).size(), 64 * 1024)
        << "the pool's work was finished";

    JsonFileUserDefaults defaults(AppGroupContainer::userDefaultsFile(), TimerSource::system());
    EXPECT_EQ(defaults.value(quitDefaultsKey).value_or(0).toLongLong(), 42);
    EXPECT_TRUE(taskTitlesAtTheNextStart(defaults).contains(quitEditedTitle));
}

// Under X, where the application can own the clipboard (scripts/screen-reader-session.sh runs it):
// text copied just before the quit reaches the desktop's clipboard keeper only through the
// destructors, so the quit takes that ending. It was chosen before the loop ran, when the
// application held nothing, and the text was lost with the process.
TEST(ApplicationQuitUnderXTest, AQuitRightAfterACopyEndsThroughEveryDestructor)
{
    if (QGuiApplication::platformName() != u"xcb")
        GTEST_SKIP() << "runs under X, inside scripts/screen-reader-session.sh";
    const SharedHome home;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quitHoldingTheClipboard(home.path()), ::testing::ExitedWithCode(quitExitCode + 1), "");
}
} // namespace
