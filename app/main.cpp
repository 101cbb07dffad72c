#include "app/applicationquit.h"
#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/applicationstart.h"
#include "app/launch/launchoptions.h"
#include "app/quitrequests.h"
#include "app/store/storefailurecontroller.h"
#include "app/store/storefailurewindow.h"
#include "app/window/mainwindows.h"
#include "app/window/remindernavigator.h"
#include "core/support/texts/pluraltexts.h"
#include "platform/appgroupcontainer.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/timer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

namespace {
// The windows, the tray and the event loop, until the application quits, which ends the process
// from here; returns, with everything made here freed, when no window could be opened or when the
// quit must take the long way (after the same steps).
int runWindows(ApplicationServices &services, ApplicationShell &shell, bool startsHidden)
{
    MainWindows windows(services.windowServices(shell));
    QObject::connect(&shell, &ApplicationShell::activationRequested, &windows, &MainWindows::raiseWindow);
    ReminderNavigator reminderClicks(windows, shell.appState(), shell.container()->mainContext(),
                                     &services.notificationService());
    QObject::connect(&services.reminders(), &ReminderEngine::openRequested, &reminderClicks, &ReminderNavigator::open);
    services.notifications().setFrontmostCheck(
        [window = QPointer<MainWindows>(&windows)] { return window && window->isActive(); });
    const QuitRequests outsideQuits(windows);
    // Started hidden, the application runs on without a window; a second launch shows one.
    const bool opensWindow = !startsHidden;
    if (!ApplicationStart::openWindows(windows, shell, opensWindow, TimerSource::system()) && opensWindow)
        return EXIT_FAILURE;
    return ApplicationQuit::runAndFinish(windows, shell, services);
}
} // namespace

int main(int argc, char *argv[])
{
    // Qt names its own options only beside an application object of the kind that takes them, which
    // on its minimal platform needs no display.
    if (LaunchOptions::asksForHelpAll(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "minimal");
        const QApplication app(argc, argv);
        ApplicationStart::nameApplication();
        LaunchOptions::showHelpAll(app);
        return EXIT_SUCCESS;
    }
    // Help, the version and, without a display, a usage error need none, which the application
    // object below would. With a display, Qt's own options are taken off the command line first.
    if (LaunchOptions::asksForHelpOrVersion(argc, argv) || !LaunchOptions::hasDisplay()) {
        const QCoreApplication app(argc, argv);
        ApplicationStart::nameApplication();
        const LaunchOptions asked = LaunchOptions::parse(QCoreApplication::arguments());
        if (asked.answer)
            return LaunchOptions::print(*asked.answer);
    }
    // The session's login entry runs for every account; it starts nothing, not the desktop's
    // portal nor the keyring, for one that has never opened Quorvale.
    if (LaunchOptions::asksForLogin(argc, argv) && !AppGroupContainer::hasBeenUsed())
        return EXIT_SUCCESS;
    // Before the application object takes the startup notification's id away.
    const LaunchActivation activation = LaunchActivation::fromEnvironment();
    ApplicationStart::prepareProcess();
    // A widgets application, for the tray icon and its menu.
    QApplication app(argc, argv);
    PluralTexts::install(app);
    ApplicationStart::prepareApplication();

    LaunchOptions launch = LaunchOptions::parse(QApplication::arguments());
    if (launch.answer)
        return LaunchOptions::print(*launch.answer);
    launch.activation = activation;
    // Started hidden, the application keeps to the tray, so reminders fire without a window.
    const bool startsHidden = launch.startsHidden();

    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    if (shell.handOffToRunningInstance(launch))
        return EXIT_SUCCESS;
    QString fatalMessage;
    while (!ApplicationStart::openStore(services, shell, !startsHidden, &fatalMessage)) {
        qCCritical(lcApp).noquote() << fatalMessage;
        StoreFailureController failure(shell.storeFailure(),
                                       [](const QUrl &folder) { return QDesktopServices::openUrl(folder); });
        if (StoreFailureWindow(failure, services.theme()).exec() != StoreFailureWindow::Answer::StartWithoutLegacyStore)
            return EXIT_FAILURE;
        shell.leaveLegacyStoreBehind();
    }
    // Someone who uses Quorvale gets it at login, where no system entry does that already.
    services.loginEntries().ensureForUser();

    const int exitCode = runWindows(services, shell, startsHidden);
    // The records are left to the process exit, which returns their memory at once.
    shell.closeForExit();
    return exitCode;
}
