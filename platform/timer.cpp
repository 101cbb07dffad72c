/*
 * Backs Timer with QTimer, or with a BootTimeTimer where the caller asks for elapsed time. A
 * SystemTimer hands its settings to the QTimer it owns and passes that timer's timeout() on as its
 * own.
 */
#include "platform/timer.h"

#include "platform/boottimetimer.h"
#include "platform/log.h"

#include <QTimer>

namespace {
class SystemTimer final : public Timer {
public:
    explicit SystemTimer(Qt::TimerType type)
    {
        m_timer.setTimerType(type);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }

    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }
    void setInterval(std::chrono::milliseconds interval) override { m_timer.setInterval(interval); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemTimerSource final : public TimerSource {
public:
    std::unique_ptr<Timer> createTimer(Qt::TimerType type, TimerClock clock) override
    {
        if (clock == TimerClock::Elapsed) {
            if (std::unique_ptr<BootTimeTimer> timer = BootTimeTimer::create())
                return timer;
            qCWarning(lcApp, "no timer of elapsed time; a sleep delays the timer by its length");
            // The type asked for gives way here: even without a BootTimeTimer, a timer of elapsed
            // time stays precise.
            type = Qt::PreciseTimer;
        }
        return std::make_unique<SystemTimer>(type);
    }
};
} // namespace

TimerSource &TimerSource::system()
{
    // Built at the first call and shared by all callers, who get a reference and own nothing.
    static SystemTimerSource source;
    return source;
}
