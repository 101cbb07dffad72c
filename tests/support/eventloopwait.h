#pragma once

#include <chrono>
#include <functional>

// Waits until the predicate holds, inside an event loop that sleeps only until the next event.
// QTest::qWaitFor sleeps 10 ms between its rounds of events, and a screen reader, which asks the
// window a dozen questions over the bus for each event it handles, then waits up to 10 ms for
// each answer: its sessions took minutes where they need seconds.
[[nodiscard]] bool waitInEventLoop(const std::function<bool()> &predicate, std::chrono::milliseconds timeout);
