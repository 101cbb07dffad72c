#include "app/applicationstart.h"

#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "app/focus/focuslaunchsteps.h"
#include "app/launch/launchsteps.h"
#include "app/window/mainwindows.h"
#include "app/window/portalfilechooser.h"
#include "app/window/scriptcompilation.h"
#include "app/window/windowpreload.h"
#include "app/window/windowrendering.h"
#include "platform/store/heapreservation.h"
#include "platform/windowsystem.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFile>
#include <optional>

using namespace Qt::StringLiterals;

namespace ApplicationStart {

namespace {
// What the main thread's heap grows by until the window's first frame over a small store: the
// application object, the records and the window's objects (about 18 MiB over 10,000 tasks).
// A large store reserves more for its records as it opens.
constexpr qint64 startHeapBytes = 32 << 20;
} // namespace

void prepareProcess()
{
    HeapReservation::reserve(startHeapBytes);
    // QUORVALE_HOME keeps every file of a run inside it, also the compiled QML Qt caches.
    if (const QString home = qEnvironmentVariable("QUORVALE_HOME");
        !home.isEmpty() && !qEnvironmentVariableIsSet("QML_DISK_CACHE_PATH"))
        qputenv("QML_DISK_CACHE_PATH", QFile::encodeName(home + u"/qmlcache"_s));
    WindowSystem::chooseForApplication();
    PortalFileChooser::preferWhereAvailable();
    ScriptCompilation::compileOnlyHotFunctions();
}

void nameApplication()
{
    QCoreApplication::setApplicationName(u"Quorvale"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVALE_VERSION));
    QCoreApplication::setOrganizationDomain(u"dorvinhalt.com"_s);
    QGuiApplication::setDesktopFileName(u"com.dorvinhalt.quorvale"_s);
}

void prepareApplication()
{
    nameApplication();
    WindowRendering::chooseRendererBeforeFirstWindow();
}

bool openStore(ApplicationServices &services, ApplicationShell &shell, bool opensWindow, QString *fatalMessage)
{
    {
        // Finished before the window's engine imports the same modules.
        std::optional<WindowPreload> windowPreload;
        if (opensWindow)
            windowPreload.emplace();
        if (!shell.openStore(fatalMessage))
            return false;
    }
    ApplicationServices::removeWriteLeftovers();
    // Before anything reads the store or the preferences: a reset cut short ends as a reset.
    DeleteEverything::resumeIfPending(services.resetServices(shell));
    LaunchSequence &sequence = shell.launchSequence();
    LaunchSteps::install(sequence, services.localAccount(), services.syncEngine(), services.widgetSnapshots());
    LaunchSteps::installReminders(sequence, services.reminders());
    LaunchSteps::installLaunchRecord(sequence, services.devConsole(), services.defaults());
    LaunchSteps::installCalendarSync(sequence, services.calendarSync());
    FocusLaunchSteps::install(sequence, services.focusEngine(), services.groveRewarder());
    return true;
}

QQuickWindow *openWindows(MainWindows &windows, ApplicationShell &shell, bool opensWindow, TimerSource &timers)
{
    windows.followDesktopAppearance();
    QQuickWindow *window = opensWindow ? windows.openWindow() : nullptr;
    if (opensWindow && !window)
        return nullptr;
    windows.followTraySetting(window, timers, QDBusConnection::sessionBus());
    shell.startServicesAfterFirstFrame(window, timers);
    return window;
}

} // namespace ApplicationStart
