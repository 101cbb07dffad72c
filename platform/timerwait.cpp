#include "platform/timerwait.h"

#include <QVariant>
#include <coroutine>

namespace {
// Marks a pause's timer among the owner's children, and one that endAll() ended.
constexpr char pauseName[] = "TimerWait";
constexpr char endedProperty[] = "timerWaitEnded";

// Resumes the paused coroutine inside the timer's timeout(), not on a later turn as a signal's
// usual awaiter does: a pause ended as its owner goes away then finishes while the owner exists.
class TimeoutAwaiter {
public:
    explicit TimeoutAwaiter(Timer &timer)
        : m_timer(timer)
    {
    }
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> paused)
    {
        m_connection = QObject::connect(&m_timer, &Timer::timeout, &m_timer, [this, paused] {
            QObject::disconnect(m_connection);
            paused.resume();
        });
    }
    void await_resume() const noexcept { }

private:
    Timer &m_timer;
    QMetaObject::Connection m_connection;
};
} // namespace

namespace TimerWait {

QCoro::Task<bool> pause(TimerSource &timers, QObject &owner, std::chrono::milliseconds interval)
{
    Timer *timer = timers.createTimer().release();
    timer->setObjectName(QLatin1StringView(pauseName));
    timer->setParent(&owner);
    timer->setSingleShot(true);
    timer->start(interval);
    co_await TimeoutAwaiter(*timer);
    const bool ranOut = !timer->property(endedProperty).toBool();
    // Still inside its timeout(); an ending owner deletes it with its other children.
    timer->deleteLater();
    co_return ranOut;
}

void endAll(QObject &owner)
{
    for (Timer *timer : owner.findChildren<Timer *>(QLatin1StringView(pauseName), Qt::FindDirectChildrenOnly)) {
        if (!timer->isActive())
            continue;
        timer->stop();
        timer->setProperty(endedProperty, true);
        Q_EMIT timer->timeout();
    }
}

} // namespace TimerWait
