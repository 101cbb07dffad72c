#include "platform/timer.h"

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

private:
    QTimer m_timer;
};

class SystemTimerSource final : public TimerSource {
public:
    std::unique_ptr<Timer> createTimer(Qt::TimerType type) override { return std::make_unique<SystemTimer>(type); }
};
} // namespace

TimerSource &TimerSource::system()
{
    static SystemTimerSource source;
    return source;
}
