#pragma once

class ApplicationServices;
class ApplicationShell;
class MainWindows;

// The application's quit, once its loop has ended. Whatever writes a file, holds a lock or talks
// to another process finishes while every object of the application is still whole: the windows
// leave the screen, the services end their work and write what waits, the store saves, closes
// and lets go of its lock, and the instance socket goes. Then the process ends without running a
// single destructor: no service can reach a controller that is half destroyed, and the memory goes
// back with the process rather than object by object.
namespace ApplicationQuit {
// False while this application holds the clipboard: the platform hands copied text to the
// desktop's clipboard keeper only as the application object is destroyed, so that quit takes the
// long way and destroys everything in turn.
[[nodiscard]] bool mayEndAtOnce();
[[noreturn]] void finish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services, int exitCode);
} // namespace ApplicationQuit
