#include "bench/support/benchwindowapp.h"

#include "app/focus/focuslaunchsteps.h"
#include "app/launch/launchsteps.h"
#include "app/window/mainwindows.h"
#include "app/window/scriptcompilation.h"
#include "app/window/windowpreload.h"
#include "app/window/windowrendering.h"
#include "bench/support/storegenerator.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/modelcontext.h"

#include <cstdio>

using namespace Qt::StringLiterals;

BenchWindowApp::Environment::Environment(Home home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (home == Home::Temporary) {
        temporaryHome = std::make_unique<QTemporaryDir>();
        qputenv("QUORVALE_HOME", temporaryHome->path().toUtf8());
    }
    // As main() does before its window's engine exists.
    ScriptCompilation::compileOnlyHotFunctions();
}

BenchWindowApp::BenchWindowApp(int &argc, char **argv, Home home)
    : m_environment(home)
    , m_app(argc, argv)
    , m_shell(ApplicationShell::Options::fromEnvironment(), m_services.defaults(), m_services.settings())
{
    WindowRendering::chooseRendererBeforeFirstWindow();
}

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

ModelContext &BenchWindowApp::context()
{
    return m_shell.container()->mainContext();
}

QQuickWindow *BenchWindowApp::launchWindow()
{
    {
        // As main() does: what the window loads once per process loads while the store opens.
        const WindowPreload windowPreload;
        if (!openStore())
            return nullptr;
    }
    LaunchSequence &sequence = m_shell.launchSequence();
    LaunchSteps::install(sequence, m_services.localAccount(), m_services.syncEngine(), m_services.widgetSnapshots());
    LaunchSteps::installReminders(sequence, m_services.reminders());
    LaunchSteps::installLaunchRecord(sequence, m_services.devConsole(), m_services.defaults());
    FocusLaunchSteps::install(sequence, m_services.focusEngine(), m_services.groveRewarder());
    return openWindow();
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
