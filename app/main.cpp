#include "app/applicationquit.h"
#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/focus/focuslaunchsteps.h"
#include "app/launch/launchsteps.h"
#include "app/store/storefailurecontroller.h"
#include "app/store/storefailurewindow.h"
#include "app/window/mainwindows.h"
#include "app/window/portalfilechooser.h"
#include "app/window/remindernavigator.h"
#include "app/window/scriptcompilation.h"
#include "app/window/windowpreload.h"
#include "app/window/windowrendering.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/timer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QQuickWindow>
#include <optional>

using namespace Qt::StringLiterals;

namespace {
// The windows, the tray and the event loop, until the application quits, which ends the process
// from here; returns, with everything made here freed, when no window could be opened or when the
// quit must take the long way.
int runWindows(ApplicationServices &services, ApplicationShell &shell, bool startsHidden)
{
    MainWindows windows(services.windowServices(shell));
    QObject::connect(&shell, &ApplicationShell::activationRequested, &windows, &MainWindows::showWindow);
    ReminderNavigator reminderClicks(windows, shell.appState(), shell.container()->mainContext());
    QObject::connect(&services.reminders(), &ReminderEngine::openRequested, &reminderClicks, &ReminderNavigator::open);
    windows.followDesktopAppearance();
    windows.followTraySetting();
    services.notifications().setFrontmostCheck(
        [window = QPointer<MainWindows>(&windows)] { return window && window->isActive(); });
    // Started hidden, the application runs on without a window; a second launch shows one.
    const bool opensWindow = !startsHidden;
    QQuickWindow *window = opensWindow ? windows.openWindow() : nullptr;
    if (opensWindow && !window)
        return EXIT_FAILURE;
    shell.startServicesAfterFirstFrame(window, TimerSource::system());
    const int exitCode = QApplication::exec();
    if (ApplicationQuit::mayEndAtOnce())
        ApplicationQuit::finish(windows, shell, services, exitCode);
    windows.leaveScreen();
    return exitCode;
}
} // namespace

int main(int argc, char *argv[])
{
    // The desktop's own file chooser where a portal offers one; the theme is read at start.
    PortalFileChooser::preferWhereAvailable();
    ScriptCompilation::compileOnlyHotFunctions();
    // A widgets application, for the tray icon and its menu.
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Quorvale"_s);
    QApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
    QApplication::setOrganizationDomain(u"dorvinhalt.com"_s);
    QApplication::setDesktopFileName(u"com.dorvinhalt.quorvale"_s);
    WindowRendering::chooseRendererBeforeFirstWindow();

    // The login autostart entry asks for the tray alone, so reminders fire without a window.
    const QStringList arguments = QApplication::arguments();
    const bool startsHidden = arguments.contains(u"--hidden"_s);

    ApplicationServices services;
    ApplicationShell shell(ApplicationShell::Options::fromEnvironment(), services.defaults(), services.settings());
    if (shell.handOffToRunningInstance(arguments))
        return EXIT_SUCCESS;
    QString fatalMessage;
    std::optional<WindowPreload> windowPreload;
    if (!startsHidden)
        windowPreload.emplace();
    const bool opened = shell.openStore(&fatalMessage);
    // Finished before the window's engine imports the same modules.
    windowPreload.reset();
    if (!opened) {
        qCCritical(lcApp).noquote() << fatalMessage;
        StoreFailureController failure(shell.storeFailure().message, shell.storeFailure().path,
                                       [](const QUrl &folder) { return QDesktopServices::openUrl(folder); });
        return StoreFailureWindow(failure, services.theme()).exec();
    }
    ApplicationServices::removeWriteLeftovers();
    // Before anything reads the store or the preferences: a reset cut short ends as a reset.
    DeleteEverything::resumeIfPending(services.resetServices(shell));
    LaunchSteps::install(shell.launchSequence(), services.localAccount(), services.syncEngine(),
                         services.widgetSnapshots());
    LaunchSteps::installReminders(shell.launchSequence(), services.reminders());
    LaunchSteps::installLaunchRecord(shell.launchSequence(), services.devConsole(), services.defaults());
    LaunchSteps::installCalendarSync(shell.launchSequence(), services.calendarSync());
    FocusLaunchSteps::install(shell.launchSequence(), services.focusEngine(), services.groveRewarder());

    const int exitCode = runWindows(services, shell, startsHidden);
    // The records are left to the process exit, which returns their memory at once.
    shell.closeForExit();
    return exitCode;
}
