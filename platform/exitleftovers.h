#pragma once

#include <QObject>
#include <memory>

// What the application leaves to the process exit as it quits, once everything that writes has
// finished: objects whose destruction would only return memory, which the exit returns whole and
// at once. They stay listed here, so leak checkers count them as still reachable; no destructor
// of theirs runs.
namespace ExitLeftovers {
void keep(std::unique_ptr<QObject> object);
} // namespace ExitLeftovers
