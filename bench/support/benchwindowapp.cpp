/*
 * Builds the application without its main(), for benchmarks to drive step by step. The constructor
 * sets the environment, then makes the application, services and shell; after that either
 * openStore(), on its own or through the two filling methods, or launchWindow() opens the store.
 * context() may be called only from then on. windows() makes the windows' owner when first asked,
 * and openWindow() and launchWindow() share it.
 */
#include "bench/support/benchwindowapp.h"

#include "app/applicationstart.h"
#include "app/window/mainwindows.h"
#include "bench/support/eventgenerator.h"
#include "bench/support/storegenerator.h"
#include "core/models/appsection.h"
#include "core/models/calendarmode.h"
#include "core/services/shell/appstate.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"
#include "platform/timer.h"

#include <QQuickWindow>
#include <QtGui/qtestsupport_gui.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

BenchWindowApp::Environment::Environment(Home home)
{
    // On a screen as large as the virtual X server's, so the window opens at its own size.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUORVALE_BENCH_SCREEN_CONFIG);
    // Has to come before prepareProcess() and the application object. The folder belongs to
    // m_environment, the first member and so the last destroyed: it outlives the shell that keeps
    // its store there.
    if (home == Home::Temporary) {
        temporaryHome = std::make_unique<QTemporaryDir>();
        qputenv("QUORVALE_HOME", temporaryHome->path().toUtf8());
    }
    ApplicationStart::prepareProcess();
}

// Members are made in the order the header declares them, which has to stay: the environment
// before the application that reads it, the services before the shell that takes their defaults
// and settings.
BenchWindowApp::BenchWindowApp(int &argc, char **argv, Home home)
    : m_environment(home)
    , m_app(argc, argv)
    , m_shell(ApplicationShell::Options::fromEnvironment(), m_services.defaults(), m_services.settings())
{
    ApplicationStart::prepareApplication();
}

// Defined here, where MainWindows is a complete type, as the unique_ptr to it needs. Being the
// last member, the windows go before the shell.
BenchWindowApp::~BenchWindowApp() = default;

bool BenchWindowApp::openStore()
{
    QString error;
    if (!m_shell.openStore(&error)) {
        std::fprintf(stderr, "store did not open: %s\n", qPrintable(error));
        return false;
    }
    // Through the settings, which read the defaults once when made.
    m_services.settings().setHasOnboarded(true);
    return true;
}

bool BenchWindowApp::openGeneratedStore(int taskCount)
{
    if (!openStore())
        return false;
    StoreGenerator::populate(context(), taskCount);
    return context().save().isOk();
}

bool BenchWindowApp::openEventStore()
{
    if (!openStore())
        return false;
    EventGenerator::populate(context());
    AppState &appState = m_shell.appState();
    appState.setSection(AppSection::Tasks);
    appState.setCalendarMode(CalendarMode::Month);
    return context().save().isOk();
}

ModelContext &BenchWindowApp::context()
{
    return m_shell.container()->mainContext();
}

QQuickWindow *BenchWindowApp::launchWindow()
{
    QString error;
    if (!ApplicationStart::openStore(m_services, m_shell, true, &error)) {
        std::fprintf(stderr, "store did not open: %s\n", qPrintable(error));
        return nullptr;
    }
    // Set before the windows open, so the first one already starts past onboarding.
    m_services.settings().setHasOnboarded(true);
    return ApplicationStart::openWindows(windows(), m_shell, true, TimerSource::system());
}

QQuickWindow *BenchWindowApp::launchActiveWindow(bool reducedMotion)
{
    QQuickWindow *window = launchWindow();
    if (!window)
        return nullptr;
    m_services.theme().setReduceMotion(reducedMotion);
    window->requestActivate();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
}

QQuickWindow *BenchWindowApp::openWindow()
{
    return windows().openWindow();
}

void BenchWindowApp::closeWindows()
{
    m_windows.reset();
}

MainWindows &BenchWindowApp::windows()
{
    if (!m_windows)
        m_windows = std::make_unique<MainWindows>(m_services.windowServices(m_shell));
    return *m_windows;
}

bool wantsReducedMotion(int argc, char **argv)
{
    // The search starts after the program's name, and the flag has to match whole.
    return std::any_of(argv + 1, argv + argc,
                       [](const char *argument) { return std::strcmp(argument, reducedMotionFlag) == 0; });
}
