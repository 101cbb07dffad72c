/*
 * Runs an action once, on the first of four events: a swapped frame, the window hidden, the window
 * destroyed, or the timer running out. Each of them leads to runOnce(), which drops the other
 * triggers.
 */
#include "app/launch/firstframewait.h"

#include <QQuickWindow>

FirstFrameWait::FirstFrameWait(QQuickWindow &window, TimerSource &timers, std::function<void()> action, QObject *parent)
    : QObject(parent)
    , m_action(std::move(action))
    , m_longestWait(timers.createTimer())
{
    // The render thread may swap the frame; queued, the action runs on this thread once it is shown.
    m_connections = {
        connect(&window, &QQuickWindow::frameSwapped, this, &FirstFrameWait::runOnce, Qt::QueuedConnection),
        connect(&window, &QWindow::visibleChanged, this,
                [this](bool visible) {
                    if (!visible)
                        runOnce();
                }),
        connect(&window, &QObject::destroyed, this, &FirstFrameWait::runOnce),
    };
    m_longestWait->setSingleShot(true);
    connect(m_longestWait.get(), &Timer::timeout, this, &FirstFrameWait::runOnce);
    m_longestWait->start(longestWait);
}

FirstFrameWait::~FirstFrameWait() = default;

void FirstFrameWait::runOnce()
{
    if (m_ran)
        return;
    // Set before the action runs, so a call the action itself causes, or a frame signal already
    // queued, returns above.
    m_ran = true;
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_longestWait->stop();
    m_action();
}
