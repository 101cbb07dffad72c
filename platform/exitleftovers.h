#pragma once

#include <QObject>
#include <memory>

// What the application leaves to the process exit as it quits, once everything that writes has
// finished: objects whose destruction would only return memory, which the exit returns whole and
// at once.
namespace ExitLeftovers {
// Keeps the object listed, so leak checkers count it as still reachable; no destructor of its runs.
void keep(std::unique_ptr<QObject> object);
// Ends the process with that code: the standard streams are flushed, and no destructor or exit
// handler runs, so every object still alive is left to the exit. Only for the end of a quit that
// has already written, closed and released everything.
[[noreturn]] void endProcess(int exitCode);
} // namespace ExitLeftovers
