#pragma once

#include <QString>

class ApplicationServices;
class ApplicationShell;
class MainWindows;
class QQuickWindow;
class TimerSource;

// The start of the application, step by step in the order a launch takes them. main() and the
// benchmarks that time a start both go through it, so what they measure is what a user waits
// for. The window's first frame waits only for what it shows: the tray icon and the services it
// doesn't show follow that frame.
namespace ApplicationStart {

// Before the application object exists: the platform theme (the desktop's own file chooser
// where a portal offers one) and how scripts are compiled.
void prepareProcess();
// The application's names and version, which help and the version also give.
void nameApplication();
// Right after the application object exists: its names and the window's renderer.
void prepareApplication();
// Opens the store, the window's modules loading beside it when a window will open, finishes a
// reset cut short and installs the launch steps; false with the message to stop on when the
// store can't be opened.
[[nodiscard]] bool openStore(ApplicationServices &services, ApplicationShell &shell, bool opensWindow,
                             QString *fatalMessage);
// The main window over the open store, or none when started hidden (null also when it can't be
// built). The desktop's appearance is asked for first, so its answer colours the first frame; the
// tray icon and the services the frame doesn't show start once it is shown, at once without a
// window.
[[nodiscard]] QQuickWindow *openWindows(MainWindows &windows, ApplicationShell &shell, bool opensWindow,
                                        TimerSource &timers);

} // namespace ApplicationStart
