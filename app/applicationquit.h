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
[[noreturn]] void finish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services, int exitCode);
} // namespace ApplicationQuit
