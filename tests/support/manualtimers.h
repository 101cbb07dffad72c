#pragma once

#include "platform/timer.h"

#include <chrono>
#include <vector>

// Timers that run only when the test moves their time on, so that a test of a delay neither
// waits nor depends on how busy the computer is. Outlives every timer it made.
class ManualTimers final : public TimerSource {
public:
    // When coarse timers run out: on time, or as early as the computer's may (5 % before).
    enum class CoarseTiming { OnTime, Early };

    explicit ManualTimers(CoarseTiming coarse = CoarseTiming::OnTime)
        : m_coarse(coarse)
    {
    }
    ~ManualTimers() override;
    ManualTimers(const ManualTimers &) = delete;
    ManualTimers &operator=(const ManualTimers &) = delete;

    [[nodiscard]] std::unique_ptr<Timer> createTimer(Qt::TimerType type = Qt::CoarseTimer,
                                                     TimerClock clock = TimerClock::Awake) override;

    // Moves the time on, firing every timer that runs out on the way in the order they run out,
    // a repeating one as often as its interval fits.
    void advance(std::chrono::milliseconds by);
    // The computer sleeps for this long: timers of the time awake stand still, and each timer of
    // elapsed time whose end passed fires once as it wakes.
    void sleep(std::chrono::milliseconds by);
    // Runs the event loop until a timer runs out within the given time: until work that talks with
    // a server on this loop pauses between its exchanges.
    void runEventsUntilDueWithin(std::chrono::milliseconds within);

private:
    class ManualTimer;

    // When the timer runs out, counted in time awake.
    [[nodiscard]] std::chrono::milliseconds dueAt(const ManualTimer &timer) const;
    [[nodiscard]] ManualTimer *nextDueBy(std::chrono::milliseconds time) const;
    [[nodiscard]] std::chrono::milliseconds now(TimerClock clock) const;

    CoarseTiming m_coarse;
    // The time awake; the time slept adds to it for timers of elapsed time.
    std::chrono::milliseconds m_now { 0 };
    std::chrono::milliseconds m_slept { 0 };
    // Orders timers that run out at the same time by when they were started.
    quint64 m_starts = 0;
    std::vector<ManualTimer *> m_timers;
};
