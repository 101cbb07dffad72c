#include "tests/support/manualtimers.h"

#include <QtGlobal>
#include <algorithm>
#include <optional>

class ManualTimers::ManualTimer final : public Timer {
public:
    explicit ManualTimer(ManualTimers &source)
        : m_source(source)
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
        m_deadline = m_source.m_now + m_interval;
        m_start = ++m_source.m_starts;
    }
    void stop() override { m_deadline.reset(); }

    [[nodiscard]] std::optional<std::chrono::milliseconds> deadline() const { return m_deadline; }
    [[nodiscard]] quint64 startOrder() const { return m_start; }

    void fire()
    {
        if (m_singleShot)
            m_deadline.reset();
        else
            m_deadline = *m_deadline + m_interval;
        Q_EMIT timeout();
    }

private:
    ManualTimers &m_source;
    bool m_singleShot = false;
    std::chrono::milliseconds m_interval { 0 };
    std::optional<std::chrono::milliseconds> m_deadline;
    quint64 m_start = 0;
};

ManualTimers::~ManualTimers()
{
    Q_ASSERT(m_timers.empty());
}

std::unique_ptr<Timer> ManualTimers::createTimer(Qt::TimerType)
{
    return std::make_unique<ManualTimer>(*this);
}

void ManualTimers::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds end = m_now + by;
    // Looked up again after each firing: a timeout may start, stop or delete timers.
    while (ManualTimer *due = nextDueBy(end)) {
        m_now = *due->deadline();
        due->fire();
    }
    m_now = end;
}

ManualTimers::ManualTimer *ManualTimers::nextDueBy(std::chrono::milliseconds time) const
{
    ManualTimer *next = nullptr;
    for (ManualTimer *timer : m_timers) {
        const auto deadline = timer->deadline();
        if (!deadline || *deadline > time)
            continue;
        if (!next || *deadline < *next->deadline()
            || (*deadline == *next->deadline() && timer->startOrder() < next->startOrder()))
            next = timer;
    }
    return next;
}
