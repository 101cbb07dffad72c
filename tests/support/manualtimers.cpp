/*
 * Runs timers on a time that moves only when a test calls advance() or sleep(). Awake time stands
 * still in a sleep, while elapsed time adds what was slept. Each timer enters itself in its
 * source's list and keeps a deadline on its own clock; the source picks the next one due and fires
 * it. The source must outlive its timers, as they reach back into it even when destroyed.
 */
#include "tests/support/manualtimers.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <optional>

class ManualTimers::ManualTimer final : public Timer {
public:
    ManualTimer(ManualTimers &source, Qt::TimerType type, TimerClock clock)
        : m_source(source)
        , m_clock(clock)
        , m_early(clock == TimerClock::Awake && type == Qt::CoarseTimer && source.m_coarse == CoarseTiming::Early)
    {
        m_source.m_timers.push_back(this);
    }
    ~ManualTimer() override { std::erase(m_source.m_timers, this); }
    ManualTimer(const ManualTimer &) = delete;
    ManualTimer &operator=(const ManualTimer &) = delete;

    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    // As on a QTimer, a new interval restarts a running countdown.
    void setInterval(std::chrono::milliseconds interval) override
    {
        m_interval = interval;
        if (m_deadline)
            start();
    }
    void start() override
    {
        // A repeating timer without an interval would fire for ever within one step.
        Q_ASSERT(m_singleShot || m_interval.count() > 0);
        m_deadline = m_source.now(m_clock) + countdown();
        // Later starts get higher numbers, which decide between timers due at the same moment.
        m_start = ++m_source.m_starts;
    }
    void stop() override { m_deadline.reset(); }
    bool isActive() const override { return m_deadline.has_value(); }

    [[nodiscard]] TimerClock clock() const { return m_clock; }
    [[nodiscard]] std::optional<std::chrono::milliseconds> deadline() const { return m_deadline; }
    [[nodiscard]] quint64 startOrder() const { return m_start; }

    void fire()
    {
        // The new state is set before the signal, and nothing touches the timer after it, so a
        // slot may stop, restart or delete it.
        if (m_singleShot) {
            m_deadline.reset();
        } else {
            // Intervals that passed in a sleep make one timeout, as on a timer that fell behind.
            const std::chrono::milliseconds now = m_source.now(m_clock);
            // With an interval of 100, a deadline of 100 and a wake at 350, the deadline moves
            // through 200 and 300 to 400, for one timeout.
            do
                m_deadline = *m_deadline + countdown();
            while (*m_deadline <= now);
        }
        Q_EMIT timeout();
    }

private:
    // An early timer runs 95% of its interval, 950 ms for 1000, as Qt's coarse timers may be off
    // by 5%.
    [[nodiscard]] std::chrono::milliseconds countdown() const { return m_early ? m_interval * 95 / 100 : m_interval; }

    ManualTimers &m_source;
    const TimerClock m_clock;
    const bool m_early;
    bool m_singleShot = false;
    std::chrono::milliseconds m_interval { 0 };
    std::optional<std::chrono::milliseconds> m_deadline;
    quint64 m_start = 0;
};

ManualTimers::~ManualTimers()
{
    Q_ASSERT(m_timers.empty());
}

std::unique_ptr<Timer> ManualTimers::createTimer(Qt::TimerType type, TimerClock clock)
{
    return std::make_unique<ManualTimer>(*this, type, clock);
}

void ManualTimers::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds end = m_now + by;
    // Looked up again after each firing: a timeout may start, stop or delete timers.
    while (ManualTimer *due = nextDueBy(end)) {
        // Time stops at each deadline, so a timer started in a slot counts from there and can
        // still fire in this call. Advancing 250 over a repeating 100 fires at 100 and 200, then
        // ends at 250.
        m_now = dueAt(*due);
        due->fire();
    }
    m_now = end;
}

void ManualTimers::sleep(std::chrono::milliseconds by)
{
    // Only elapsed time grows, so awake timers keep the countdown they had left.
    m_slept += by;
    // All at the wake, in the order they ran out in the sleep.
    while (ManualTimer *due = nextDueBy(m_now))
        due->fire();
}

// Returns at once if a timer is already due within the span; otherwise it blocks until some event
// starts one.
void ManualTimers::runEventsUntilDueWithin(std::chrono::milliseconds within)
{
    while (!nextDueBy(m_now + within))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::chrono::milliseconds ManualTimers::now(TimerClock clock) const
{
    return clock == TimerClock::Elapsed ? m_now + m_slept : m_now;
}

// Turns a deadline into awake time so both clocks compare. With 100 awake and 300 slept, an
// elapsed deadline of 500 is due at 200.
std::chrono::milliseconds ManualTimers::dueAt(const ManualTimer &timer) const
{
    return *timer.deadline() - (now(timer.clock()) - m_now);
}

// The bound is inclusive, stopped timers are passed over, and null means none is due.
ManualTimers::ManualTimer *ManualTimers::nextDueBy(std::chrono::milliseconds time) const
{
    ManualTimer *next = nullptr;
    for (ManualTimer *timer : m_timers) {
        if (!timer->deadline() || dueAt(*timer) > time)
            continue;
        if (!next || dueAt(*timer) < dueAt(*next)
            || (dueAt(*timer) == dueAt(*next) && timer->startOrder() < next->startOrder()))
            next = timer;
    }
    return next;
}
