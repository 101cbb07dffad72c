#pragma once

#include "app/applicationservices.h"
#include "app/applicationshell.h"
#include "bench/support/timedapplication.h"

#include <QTemporaryDir>
#include <memory>

class MainWindows;
class ModelContext;
class QQuickWindow;

// The flag of a window benchmark's command line that turns the window's animations off, and
// whether the command line gives it.
inline constexpr auto reducedMotionFlag = "--reduced-motion";
[[nodiscard]] bool wantsReducedMotion(int argc, char **argv);

// The whole application in a temporary home, offscreen on a 1920x1080 screen unless the environment
// names a platform, for benchmarks that measure the real window: services, shell, an open store
// past onboarding.
class BenchWindowApp {
public:
    // Where the application keeps its files: a new temporary folder, or the one QUORVALE_HOME
    // names, for a fresh process measuring a store its parent made.
    enum class Home { Temporary, Inherited };

    BenchWindowApp(int &argc, char **argv, Home home = Home::Temporary);
    ~BenchWindowApp();

    // False, with the reason printed, when the store does not open.
    [[nodiscard]] bool openStore();
    // Opens the store, fills it with that many generated tasks and saves it; false on a failure.
    [[nodiscard]] bool openGeneratedStore(int taskCount);
    // Opens the store, fills it with the generated events and saves it on Tasks with the calendar
    // on Month, which Ctrl+2 then shows; false on a failure.
    [[nodiscard]] bool openEventStore();
    // Opens the store and the main window as main() does, through the same steps: the tray icon
    // and the services start after the window's first frame. Null when either could not be made.
    [[nodiscard]] QQuickWindow *launchWindow();
    // launchWindow() with the window's animations on or off, once the window has the keyboard,
    // which alone the shortcuts reach. Null when it could not be made or never got the keys.
    [[nodiscard]] QQuickWindow *launchActiveWindow(bool reducedMotion);
    // The main window over the store; null when it could not be made.
    [[nodiscard]] QQuickWindow *openWindow();
    // What opens the windows and the tray panel, made on first use.
    [[nodiscard]] MainWindows &windows();
    // Destroys the windows, as a test does before it closes the store.
    void closeWindows();

    [[nodiscard]] TimedApplication &app() { return m_app; }
    [[nodiscard]] ApplicationServices &services() { return m_services; }
    [[nodiscard]] ApplicationShell &shell() { return m_shell; }
    [[nodiscard]] ModelContext &context();

private:
    // Set before the application object exists, which reads the platform and the home once.
    struct Environment {
        explicit Environment(Home home);
        std::unique_ptr<QTemporaryDir> temporaryHome;
    };

    Environment m_environment;
    TimedApplication m_app;
    ApplicationServices m_services;
    ApplicationShell m_shell;
    std::unique_ptr<MainWindows> m_windows;
};
