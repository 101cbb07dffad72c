#pragma once

#include "platform/timer.h"

#include <chrono>
#include <vector>

// Timers that run only when the test moves their time on, so that a test of a delay neither
// waits nor depends on how busy the computer is. Outlives every timer it made.
class ManualTimers final : public TimerSource {
public:
    ManualTimers() = default;
    ~ManualTimers() override;
    ManualTimers(const ManualTimers &) = delete;
    ManualTimers &operator=(const ManualTimers &) = delete;

    [[nodiscard]] std::unique_ptr<Timer> createTimer(Qt::TimerType type = Qt::CoarseTimer) override;

    // Moves the time on, firing every timer that runs out on the way in the order they run out,
    // a repeating one as often as its interval fits.
    void advance(std::chrono::milliseconds by);

private:
    class ManualTimer;

    [[nodiscard]] ManualTimer *nextDueBy(std::chrono::milliseconds time) const;

    std::chrono::milliseconds m_now { 0 };
    // Orders timers that run out at the same time by when they were started.
    quint64 m_starts = 0;
    std::vector<ManualTimer *> m_timers;
};
