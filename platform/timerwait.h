#pragma once

#include "platform/timer.h"

#include <QCoroTask>
#include <chrono>

// A coroutine's pause on a timer from a TimerSource, the timer a child of the object that pauses.
// The object ends its pauses as it goes away (endAll), so that a pause under way finishes while the
// object is still whole, instead of resuming into freed memory or never.
namespace TimerWait {
// Whether the interval ran out: false when the owner ended the pause.
[[nodiscard]] QCoro::Task<bool> pause(TimerSource &timers, QObject &owner, std::chrono::milliseconds interval);
// Ends each pause under way on the owner; its destructor calls this first.
void endAll(QObject &owner);
} // namespace TimerWait
