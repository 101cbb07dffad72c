/*
 * Tests the application shell from command line to quit: opening the store, handing a launch over
 * to the running instance, first run, and the steps that wait for the window's first frame. Shells
 * built from one fixture's options share a store path and a socket name, so two of them in one
 * process meet as two launches would. The tests follow the order a start needs: the hand-off is
 * asked first, then the store is opened, then the services start. Steps are replaced by recorders
 * and timers are moved by hand, so the order can be compared with fixed lists. The parsing of
 * launch arguments and the one-line message between launches are tested without a shell.
 */
#include "app/applicationshell.h"

#include "app/launch/firstframewait.h"
#include "app/launch/launchmessage.h"
#include "app/onboarding/firstrun.h"
#include "core/models/quorvaleschema.h"
#include "core/models/taskitem.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/settingsstore.h"
#include "platform/memoryuserdefaults.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "tests/support/fakeclock.h"
#include "tests/support/manualtimers.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// GoogleTest builds a new fixture for each test, so no test sees another's store folder, socket
// name or defaults. Members are initialised in the order they are declared, and two of them depend
// on an earlier one.
class ApplicationShellTest : public ::testing::Test {
protected:
    // Repeated calls within a test give the same store path and instance name. The tests rely on
    // this to start a second launch against the first, and to reopen the store file after a quit.
    [[nodiscard]] ApplicationShell::Options options(bool isTestRun = false) const
    {
        ApplicationShell::Options options;
        options.isTestRun = isTestRun;
        options.location = { QDir(m_folder.path()).filePath(u"default.store"_s), QString() };
        options.instanceName = m_instanceName;
        return options;
    }
    // Tests run as one user: here whoever is at the other end of the socket reads as another.
    [[nodiscard]] ApplicationShell::Options amongOtherUsers() const
    {
        ApplicationShell::Options among = options();
        // Adding 1 to our own effective user id gives a value that never equals it: for a test run
        // as 1000 the peer reads as 1001. The socket itself is still ours.
        among.peerUserId = [](qintptr) { return std::optional<uid_t>(::geteuid() + 1); };
        return among;
    }

    // Stands in for the real opening of the store. The result ignores schema and path and always
    // fails with the given kind and a fixed detail text, so the wording of the final message can
    // be checked exactly.
    static StoreOpening::OpenFunction failing(StoreErrorKind kind)
    {
        // The kind is captured by value because the returned function is called after this one has
        // ended.
        return [kind](const Schema &, const QString &) {
            return StoreOpening::ContainerResult::failure(u"database disk image is malformed"_s, kind);
        };
    }

    // Steps at the start, at the last place before the first frame and after it, each noting
    // whether the window had shown a frame when it ran.
    void recordSteps(ApplicationShell &shell)
    {
        using Step = LaunchSequence::Step;
        for (const Step step : { Step::SeedData, LaunchSequence::lastBeforeFirstFrame, Step::RecordLaunch,
                                 Step::StartWidgetSnapshot, Step::StartReminders }) {
            // Sets the recorder in the step's place, so the real work of these five steps does not
            // run. The recorder points into the fixture, which outlives the shells that the tests
            // create locally.
            shell.launchSequence().setStep(
                step, [this, step](ModelContainer &) { m_ran.append(std::pair(step, m_frameShown.load())); });
        }
    }
    // Drops the frame flag and keeps the order and any repeats, so a comparison with an expected
    // list also fails when a step runs twice.
    [[nodiscard]] QList<LaunchSequence::Step> ranSteps() const
    {
        QList<LaunchSequence::Step> steps;
        for (const auto &[step, afterFrame] : m_ran)
            steps.append(step);
        return steps;
    }
    // Expected right after the services are asked for, while the window has yet to show a frame.
    static inline const QList<LaunchSequence::Step> beforeFrame { LaunchSequence::Step::SeedData,
                                                                  LaunchSequence::lastBeforeFirstFrame };
    static inline const QList<LaunchSequence::Step> everyStep {
        LaunchSequence::Step::SeedData, LaunchSequence::lastBeforeFirstFrame, LaunchSequence::Step::RecordLaunch,
        LaunchSequence::Step::StartWidgetSnapshot, LaunchSequence::Step::StartReminders
    };

    // Each step that ran, in order, with the value m_frameShown had at that moment.
    QList<std::pair<LaunchSequence::Step, bool>> m_ran;
    // Atomic because the handler that sets it may run on the render thread while a step reads it
    // on the main thread.
    std::atomic<bool> m_frameShown = false;
    const ZonedCalendar m_calendar { "Europe/Berlin" };
    // Reads the time from m_calendar while being built, so it must stay declared after it. Berlin
    // is still on winter time on that day, so 10:00 there is 09:00 UTC.
    const FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    QTemporaryDir m_folder;
    // The random part keeps test processes running side by side from meeting on one socket, or
    // from reaching an installed application that is running.
    const QString m_instanceName = u"quorvale-test-"_s + QUuid::createUuid().toString(QUuid::Id128);
    MemoryUserDefaults m_defaults;
    // Built on m_defaults, which therefore has to be declared first and is destroyed last.
    SettingsStore m_settings { m_defaults };
};

// The options still name a store file here, so the empty folder at the end shows that the path is
// left unused in a test run.
TEST_F(ApplicationShellTest, ATestRunKeepsTheStoreInMemoryAndStartsNothing)
{
    ApplicationShell shell(options(true), m_defaults, m_settings);
    bool ran = false;
    // A step set by hand is skipped as well: the services are asked to start below, and the flag
    // must stay false.
    shell.launchSequence().setStep(LaunchSequence::Step::SeedData, [&ran](ModelContainer &) { ran = true; });

    QString message;
    ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
    shell.startServices();

    EXPECT_TRUE(shell.container()->isInMemory());
    EXPECT_TRUE(QDir(m_folder.path()).isEmpty());
    EXPECT_FALSE(ran);
}

// The text to stop on is put together from three parts: a fixed opening, a sentence for the error
// kind, and in parentheses the detail that the opening function reported.
TEST_F(ApplicationShellTest, AStoreThatCannotBeOpenedGivesTheMessageToStopOn)
{
    ApplicationShell shell(options(), m_defaults, m_settings);
    QString message;

    EXPECT_FALSE(shell.openStore(&message, failing(StoreErrorKind::Corrupt)));
    EXPECT_EQ(message, u"Could not create ModelContainer: The store is damaged. (database disk image is malformed)"_s);
    EXPECT_EQ(shell.container(), nullptr);
}

// The data folder could not be made: the window names the cause the system gave.
TEST_F(ApplicationShellTest, ADataFolderThatCannotBeMadeIsReportedByItsCause)
{
    // The first two causes share one sentence and differ only in the system's own text in
    // parentheses, while a full disk and a path through something that is no folder have their own
    // wording.
    const struct {
        int systemError;
        QString says;
    } cases[] = {
        { EROFS, u"Quorvale's data folder can't be written (Read-only file system)."_s },
        { EACCES, u"Quorvale's data folder can't be written (Permission denied)."_s },
        { ENOSPC, u"the disk is full (No space left on device)"_s },
        { ENOTDIR, u"Quorvale couldn't create the folder for its data (Not a directory)."_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.systemError);
        ApplicationShell::Options withoutFolder = options();
        // Empties the store path, as there is no folder to put it in. The errno value set next is
        // then what the failure is explained by.
        withoutFolder.location = {};
        withoutFolder.dataFolderError = c.systemError;
        ApplicationShell shell(withoutFolder, m_defaults, m_settings);
        QString message;

        EXPECT_FALSE(shell.openStore(&message));
        // Looks for a part of the text only, so the advice around the cause can be reworded
        // without touching this table.
        EXPECT_TRUE(shell.storeFailure().message.contains(c.says)) << shell.storeFailure().message.toStdString();
    }
}

// An earlier version's store that can't be read is described by what stops it, so that a file
// the account may not read is not called missing.
TEST(ApplicationShellMessagesTest, AnUnreadableEarlierStoreIsDescribedByItsCause)
{
    // Corrupt and NotADatabase share one description, since both mean that the file's content is
    // unusable. ReadOnly must not fall in with Io, which says there is nothing to read.
    const struct {
        StoreErrorKind kind;
        QString says;
    } cases[] = {
        { StoreErrorKind::Corrupt, u"its file is damaged"_s },
        { StoreErrorKind::NotADatabase, u"its file is damaged"_s },
        { StoreErrorKind::ReadOnly, u"isn't allowed to read its file"_s },
        { StoreErrorKind::Io, u"there is nothing Quorvale can read"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        const QString message = ApplicationShell::legacyUnreadableMessage(c.kind);
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        // Whatever the cause, the user has to be told that a start without the old store is
        // possible.
        EXPECT_TRUE(message.contains(u"You can start without it"_s)) << message.toStdString();
    }
}

TEST_F(ApplicationShellTest, TheRecoveryAlertStaysUntilAcknowledged)
{
    // Set before the shell is built. The store folder is empty and nothing is recovered in this
    // run, so the alert can only come from this flag.
    m_defaults.setValue(u"store.recoveryPending"_s, true);
    ApplicationShell shell(options(), m_defaults, m_settings);
    QString message;
    ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
    EXPECT_TRUE(shell.storeRecoveryPresented());

    // Connected after the opening, so the single signal counted below is the one from the
    // acknowledgement.
    QSignalSpy changed(&shell, &ApplicationShell::storeRecoveryPresentedChanged);
    shell.acknowledgeStoreRecovery();

    EXPECT_FALSE(shell.storeRecoveryPresented());
    // The key is removed and not set to false, so the next start finds no trace of the alert.
    EXPECT_FALSE(m_defaults.contains(u"store.recoveryPending"_s));
    EXPECT_EQ(changed.size(), 1);
}

// The test never saves by itself: the edit reaches the file only if closing for the exit writes
// it.
TEST_F(ApplicationShellTest, QuittingSavesTheLastEditLeavesTheFileClosedAndReleasesTheInstanceSocket)
{
    ApplicationShell shell(options(), m_defaults, m_settings);
    // Besides answering that no instance runs, this call makes the shell listen. Without it there
    // would be no socket whose removal could be checked.
    ASSERT_FALSE(shell.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })));
    // Given a plain name, QLocalServer on Unix creates its socket in the temporary folder under
    // that name.
    const QString socket = QDir(QDir::tempPath()).filePath(m_instanceName);
    ASSERT_TRUE(QFileInfo::exists(socket));
    QString message;
    ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
    auto *task = shell.container()->mainContext().insert(new TaskItem(u"Written at the quit"_s));

    shell.closeForExit();

    // Removed, not left for the next launch to find stale.
    EXPECT_FALSE(QFileInfo::exists(socket));

    // The lock is released, so the file opens again, with the edit in it.
    auto reopened = ModelContainer::open(QuorvaleSchema::current(), options().location.storePath);
    ASSERT_TRUE(reopened.isOk()) << reopened.error().toStdString();
    // Found by its id in a second container, so the title checked comes from the file and not from
    // the object still in memory.
    const TaskItem *saved = reopened.value()->mainContext().find<TaskItem>(task->id());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->title(), u"Written at the quit"_s);
    EXPECT_EQ(task->title(), u"Written at the quit"_s) << "the record outlives the close";
}

TEST_F(ApplicationShellTest, FirstRunIsNeededUntilOnboardingIsFinished)
{
    ApplicationShell shell(options(true), m_defaults, m_settings);
    QString message;
    ASSERT_TRUE(shell.openStore(&message));
    ASSERT_NE(shell.firstRun(), nullptr);
    EXPECT_TRUE(shell.firstRun()->needed());

    QSignalSpy changed(shell.firstRun(), &FirstRun::neededChanged);
    // The list holds a duplicate and an identifier that is not known. Both have to be tolerated:
    // "habits" remains as the primary use case and decides the section, and the change is
    // signalled once.
    shell.firstRun()->finish({ u"habits"_s, u"unknown"_s, u"habits"_s });

    EXPECT_FALSE(shell.firstRun()->needed());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(shell.appState().section(), AppSection::Habits);
    EXPECT_EQ(m_settings.primaryUseCase(), u"habits"_s);
}

// Four launches follow the running instance, and three of them activate its window: the link to
// the habits, the plain launch with tokens and the link to the calendar. The hidden one adds
// nothing, hence 3 at the end.
TEST_F(ApplicationShellTest, ASecondLaunchHandsItsLinkToTheRunningInstance)
{
    ApplicationShell running(options(), m_defaults, m_settings);
    ASSERT_FALSE(running.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })))
        << "the first launch keeps running";
    QSignalSpy activations(&running, &ApplicationShell::activationRequested);

    ApplicationShell second(options(), m_defaults, m_settings);
    EXPECT_TRUE(second.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s, u"quorvale://habits"_s })));
    // Both shells live on this thread, so the running one handles the message only when the event
    // loop turns. The wait does that, for two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&activations] { return activations.size() == 1; }, 2000));
    EXPECT_EQ(running.appState().section(), AppSection::Habits);

    // The launcher's tokens go along, so the raised window may take the focus.
    ApplicationShell third(options(), m_defaults, m_settings);
    LaunchOptions fromLauncher = LaunchOptions::parse({ u"quorvale"_s });
    // Set by hand so that the test does not depend on the environment it runs in. The two tokens
    // must arrive unchanged, while the launch before this one carried none and yields an empty
    // activation.
    fromLauncher.activation = { u"wayland-token-7"_s, u"launcher-1234_TIME5678"_s };
    EXPECT_TRUE(third.handOffToRunningInstance(fromLauncher));
    ASSERT_TRUE(QTest::qWaitFor([&activations] { return activations.size() == 2; }, 2000));
    EXPECT_EQ(running.appState().section(), AppSection::Habits) << "a plain launch only raises the window";
    EXPECT_EQ(activations.at(0).at(0).value<LaunchActivation>(), LaunchActivation {});
    EXPECT_EQ(activations.at(1).at(0).value<LaunchActivation>(), fromLauncher.activation);

    ApplicationShell autostart(options(), m_defaults, m_settings);
    EXPECT_TRUE(autostart.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s, u"--hidden"_s })));
    // Messages are taken in the order their launches connected: once the link that follows has
    // moved the window on, the autostart's message has been handled.
    ApplicationShell later(options(), m_defaults, m_settings);
    EXPECT_TRUE(later.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s, u"quorvale://calendar"_s })));
    ASSERT_TRUE(QTest::qWaitFor([&running] { return running.appState().section() == AppSection::Calendar; }, 2000));
    EXPECT_EQ(activations.size(), 3) << "the login autostart leaves the running window alone";
}

// A launch that looks for the running instance's socket in another runtime folder (another
// session's) finds it through the lock the instance holds on the store, and hands it the link
// without trying the store; once the instance has quit, a launch runs on its own.
TEST_F(ApplicationShellTest, ALaunchThatMissesTheInstanceSocketFindsItThroughTheStoresLock)
{
    // Changes the socket name only and keeps the store path. Such a launch finds nobody at its own
    // socket, which leaves the store's lock as the way to the instance.
    const auto elsewhere = [this](const QString &suffix, ApplicationShell::Options launch) {
        launch.instanceName = m_instanceName + suffix;
        return launch;
    };
    {
        ApplicationShell running(options(), m_defaults, m_settings);
        ASSERT_FALSE(running.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })));
        QString message;
        ASSERT_TRUE(running.openStore(&message)) << message.toStdString();
        QSignalSpy activations(&running, &ApplicationShell::activationRequested);

        ApplicationShell second(elsewhere(u"-b"_s, options()), m_defaults, m_settings);
        // No container is opened by this launch, as the running instance holds the store at this
        // point.
        EXPECT_TRUE(second.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s, u"quorvale://habits"_s })));
        ASSERT_TRUE(QTest::qWaitFor([&activations] { return activations.size() == 1; }, 2000));
        EXPECT_EQ(running.appState().section(), AppSection::Habits);
        EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(m_instanceName + u"-b"_s)))
            << "the launch that handed over listens no more";

        // An instance of another user is handed nothing.
        ApplicationShell stranger(elsewhere(u"-c"_s, amongOtherUsers()), m_defaults, m_settings);
        EXPECT_FALSE(stranger.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })));
        // A message that must not come cannot be waited for, so this gives a wrong one 100 ms to
        // arrive. The count then still stands at 1, from the second launch.
        QTest::qWait(100);
        EXPECT_EQ(activations.size(), 1);
        // Releases the lock on the store, without which the launch below would find an instance
        // again and could not open the file.
        running.closeForExit();
    }

    ApplicationShell later(elsewhere(u"-d"_s, options()), m_defaults, m_settings);
    EXPECT_FALSE(later.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s })));
    QString message;
    EXPECT_TRUE(later.openStore(&message)) << message.toStdString();
}

// What a command line asks: help and the version are answered without starting, a usage error
// says what went wrong, and the login entry's start is told from the tray-only one.
TEST(LaunchOptionsTest, TheCommandLineAsksForAStartOrAnAnswer)
{
    using Start = LaunchOptions::Start;
    // A row without an exit code expects a start and compares start and link. A row with one
    // expects an answer and compares the code and a fragment of its text: 0 for help and version,
    // 2 for a command line that can't be used.
    const struct {
        QStringList arguments;
        Start start;
        QString link;
        std::optional<int> exitCode; // an answer instead of a start
        QString says;
    } cases[] = {
        { { u"quorvale"_s }, Start::Window, {}, std::nullopt, {} },
        { { u"quorvale"_s, u"quorvale://add"_s }, Start::Window, u"quorvale://add"_s, std::nullopt, {} },
        { { u"quorvale"_s, u"--hidden"_s }, Start::Hidden, {}, std::nullopt, {} },
        { { u"quorvale"_s, u"--login"_s }, Start::Login, {}, std::nullopt, {} },
        { { u"quorvale"_s, u"--help"_s }, Start::Window, {}, 0, u"--login"_s },
        { { u"quorvale"_s, u"-h"_s }, Start::Window, {}, 0, u"quorvale://"_s },
        { { u"quorvale"_s, u"--help-all"_s }, Start::Window, {}, 0, u"--hidden"_s },
        { { u"quorvale"_s, u"--version"_s }, Start::Window, {}, 0, QCoreApplication::applicationVersion() },
        { { u"quorvale"_s, u"--frobnicate"_s }, Start::Window, {}, 2, u"frobnicate"_s },
        { { u"quorvale"_s, u"quorvale://add"_s, u"quorvale://focus"_s }, Start::Window, {}, 2, u"one link"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const LaunchOptions launch = LaunchOptions::parse(c.arguments);
        ASSERT_EQ(launch.answer.has_value(), c.exitCode.has_value());
        if (launch.answer) {
            EXPECT_EQ(launch.answer->exitCode, *c.exitCode);
            EXPECT_TRUE(launch.answer->text.contains(c.says)) << launch.answer->text.toStdString();
            // With an answer nothing is started, so the start and link columns of these rows are
            // only fillers and are not compared.
            continue;
        }
        EXPECT_EQ(launch.start, c.start);
        EXPECT_EQ(launch.link, c.link);
    }
    // The help promises Qt's options under --help-all, which main() answers with them
    // (tests/desktop/nodisplaytest.sh reads them).
    const LaunchOptions helped = LaunchOptions::parse({ u"quorvale"_s, u"--help"_s });
    ASSERT_TRUE(helped.answer.has_value());
    EXPECT_TRUE(helped.answer->text.contains(u"--help-all"_s)) << helped.answer->text.toStdString();
    // Shaped like the arguments of main(), with the program's name first and the count passed
    // beside them. The option for Qt and its value come before --help and must not hide it.
    const char *const asksHelp[] = { "quorvale", "-platform", "offscreen", "--help" };
    const char *const asksAll[] = { "quorvale", "--help-all" };
    // A link that merely contains the word "help" is no request for it.
    const char *const asksNothing[] = { "quorvale", "quorvale://help" };
    EXPECT_TRUE(LaunchOptions::asksForHelpOrVersion(4, asksHelp));
    EXPECT_FALSE(LaunchOptions::asksForHelpAll(4, asksHelp));
    EXPECT_TRUE(LaunchOptions::asksForHelpAll(2, asksAll));
    EXPECT_FALSE(LaunchOptions::asksForHelpOrVersion(2, asksNothing));
    const char *const atLogin[] = { "quorvale", "--login" };
    EXPECT_TRUE(LaunchOptions::asksForLogin(2, atLogin));
    EXPECT_FALSE(LaunchOptions::asksForLogin(2, asksNothing));
}

// The message a second launch sends carries its launcher's tokens beside the link on its one
// line, and a token that would break the line or its fields is left out.
TEST(LaunchMessageTest, CarriesTheLinkAndTheLaunchersTokens)
{
    // Neither token holds a tab or a newline, so encoding and decoding must give back exactly
    // these contents.
    const LaunchMessage::Contents full { u"quorvale://focus"_s, { u"token-1"_s, u"id-2_TIME3"_s } };
    const QString encoded = LaunchMessage::encode(full);
    EXPECT_FALSE(encoded.contains(u'\n'));
    const LaunchMessage::Contents decoded = LaunchMessage::decode(encoded);
    EXPECT_EQ(decoded.link, full.link);
    EXPECT_EQ(decoded.activation, full.activation);

    // With no tokens the message is the bare word or link, without separators behind it.
    EXPECT_EQ(LaunchMessage::encode({ u"raise"_s, {} }), u"raise"_s);
    // Fields are separated by tabs, and one with an unknown name is passed over without upsetting
    // the rest.
    EXPECT_EQ(LaunchMessage::decode(u"raise\tSOMETHING=else"_s).activation, LaunchActivation {});
    // A newline would end the message early and a tab would start a new field, so a token holding
    // either is dropped whole and the message shrinks to "raise".
    for (const QString &broken : { u"two\nlines"_s, u"two\tfields"_s })
        EXPECT_EQ(LaunchMessage::encode({ u"raise"_s, { broken, {} } }), u"raise"_s);
}

TEST_F(ApplicationShellTest, ALaunchThatFindsAnotherUsersListenerRunsOnItsOwnAndSendsNothing)
{
    QLocalServer squatter;
    // Takes the name before the launch does, so the launch finds a listener where it expects its
    // own instance.
    ASSERT_TRUE(squatter.listen(m_instanceName));
    ApplicationShell launch(amongOtherUsers(), m_defaults, m_settings);
    QSignalSpy activations(&launch, &ApplicationShell::activationRequested);

    EXPECT_FALSE(launch.handOffToRunningInstance(LaunchOptions::parse({ u"quorvale"_s, u"quorvale://habits"_s })))
        << "it does not exit";
    // The signal comes from the launch itself and within the call, as no event loop has been
    // turned since.
    EXPECT_EQ(activations.size(), 1) << "its own window comes up";
    EXPECT_EQ(launch.appState().section(), AppSection::Habits) << "it opens its link itself";

    // The launch connected twice: to ask whether an instance listens, and to hand the link over.
    QList<QLocalSocket *> connections;
    // Pending connections are collected over several turns of the loop, because the second may
    // show up later than the first.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            while (QLocalSocket *connection = squatter.nextPendingConnection())
                connections.append(connection);
            return connections.size() == 2;
        },
        2000));
    for (QLocalSocket *connection : std::as_const(connections)) {
        // Only after the other end has closed is it certain that no more bytes follow, so an empty
        // read proves that the link was not sent.
        ASSERT_TRUE(
            QTest::qWaitFor([connection] { return connection->state() == QLocalSocket::UnconnectedState; }, 2000));
        EXPECT_EQ(connection->readAll(), QByteArray());
    }
}
TEST_F(ApplicationShellTest, TheServicesStartOnceAfterTheWindowsFirstFrame)
{
    // Time moves only when the test advances it. The steps seen after the window is shown are
    // therefore started by the frame and not by the longest wait running out.
    ManualTimers timers;
    ApplicationShell shell(options(), m_defaults, m_settings);
    QString message;
    ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
    recordSteps(shell);
    QQuickWindow window;
    window.resize(200, 120);
    // The render thread may swap the frame.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [this] { m_frameShown = true; }, Qt::DirectConnection);

    // Called after the test's own handler was connected. Qt runs handlers in the order of
    // connection, so the flag is already set when the shell reacts to the same frame.
    shell.startServicesAfterFirstFrame(&window, timers);
    EXPECT_EQ(ranSteps(), beforeFrame) << "the steps the first frame shows run at once";
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_ran.size() == everyStep.size(); }));

    EXPECT_EQ(ranSteps(), everyStep);
    // Index 1 is the last step before the frame and index 2 the first one after it, so these two
    // entries mark the boundary.
    EXPECT_FALSE(m_ran.at(1).second);
    EXPECT_TRUE(m_ran.at(2).second) << "the others wait for the window's first frame";
    // Later frames, the longest wait running out, hiding the window and asking again start nothing.
    Q_EMIT window.frameSwapped();
    timers.advance(FirstFrameWait::longestWait);
    window.hide();
    shell.startServicesAfterFirstFrame(&window, timers);
    // Lets a start that was only queued run now, so that it would show up as a repeated step.
    QCoreApplication::processEvents();
    EXPECT_EQ(ranSteps(), everyStep) << "each step runs once";
}

// Whatever keeps a frame from coming, the remaining steps must still run. Each case ends with the
// full list, in order and without repeats.
TEST_F(ApplicationShellTest, TheServicesStartWithoutAFrameWhenTheWindowShowsNone)
{
    enum class Start { WithoutWindow, WindowHiddenAtOnce, WindowClosedAtOnce, WindowNeverDrawn };
    const std::pair<Start, const char *> cases[] = { { Start::WithoutWindow, "started to the tray" },
                                                     { Start::WindowHiddenAtOnce, "hidden before its first frame" },
                                                     { Start::WindowClosedAtOnce, "gone before its first frame" },
                                                     { Start::WindowNeverDrawn, "never drawn" } };
    for (const auto &[start, name] : cases) {
        SCOPED_TRACE(name);
        // All cases share one fixture, so the steps of the previous case have to go before the
        // next is recorded.
        m_ran.clear();
        // A folder for each case gives it a fresh store. Declared before the shell, it is removed
        // only after the shell is gone.
        QTemporaryDir folder;
        ApplicationShell::Options ownStore = options();
        ownStore.location.storePath = QDir(folder.path()).filePath(u"default.store"_s);
        ManualTimers timers;
        ApplicationShell shell(ownStore, m_defaults, m_settings);
        QString message;
        ASSERT_TRUE(shell.openStore(&message)) << message.toStdString();
        recordSteps(shell);
        // Held by pointer so that one case can destroy the window while the shell is still waiting
        // for its frame.
        auto window = std::make_unique<QQuickWindow>();

        // No window at all is passed as null, and then there is nothing to wait for.
        shell.startServicesAfterFirstFrame(start == Start::WithoutWindow ? nullptr : window.get(), timers);
        switch (start) {
        case Start::WithoutWindow:
            break;
        case Start::WindowHiddenAtOnce:
            window->show();
            window->hide();
            break;
        case Start::WindowClosedAtOnce:
            window.reset();
            break;
        case Start::WindowNeverDrawn:
            EXPECT_EQ(ranSteps(), beforeFrame);
            // Stops one millisecond short of the limit, where nothing more may have run. The
            // single millisecond added next reaches the limit exactly and must start the rest.
            timers.advance(FirstFrameWait::longestWait - std::chrono::milliseconds(1));
            EXPECT_EQ(ranSteps(), beforeFrame) << "the window is given its time";
            timers.advance(std::chrono::milliseconds(1));
            break;
        }

        // No event loop is turned by the test before this, so hiding or destroying the window has
        // to start the steps directly.
        EXPECT_EQ(ranSteps(), everyStep);
    }
}
} // namespace
