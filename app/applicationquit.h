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
// How the process ends once everything is written.
enum class Ending {
    AtOnce, // no destructor runs
    // Every object is destroyed in turn: while this application holds the clipboard, the platform
    // hands the copied text to the desktop's clipboard keeper only as the application object goes.
    ThroughDestructors,
};
// The ending the clipboard allows now.
[[nodiscard]] Ending ending();
// Runs the event loop, then finishes with its exit code and the ending the clipboard allows once
// the loop has ended, when the last copy may have been made.
int runAndFinish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services);
// Takes the same steps for either ending; ends the process with exitCode at once, or returns
// exitCode for the caller to return from main() through every destructor.
int finish(MainWindows &windows, ApplicationShell &shell, ApplicationServices &services, int exitCode, Ending ending);
} // namespace ApplicationQuit
