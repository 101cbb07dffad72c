#include "bench/support/framewatch.h"

#include "bench/support/windowdrawings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

FrameTimes watchFrames(QQuickWindow &window, const std::function<void()> &action, const std::function<bool()> &changed,
                       std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    FrameTimes times;
    QEventLoop loop;
    QElapsedTimer clock;
    WindowDrawings drawings(window);
    QTimer quietTimer;
    quietTimer.setSingleShot(true);
    quietTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&quietTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A frame is told of on the render thread where there is one: its time is taken there, and
    // the rest is done on this thread, where the items live.
    const QMetaObject::Connection frames = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            const double at = double(clock.nsecsElapsed()) / 1e6;
            QMetaObject::invokeMethod(
                &quietTimer,
                [&, at] {
                    if (!drawings.drewSinceAsked())
                        return;
                    if (times.firstChange < 0 && (!changed || changed()))
                        times.firstChange = at;
                    if (times.firstChange >= 0)
                        times.lastChange = at;
                    quietTimer.start(quiet);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    clock.start();
    action();
    quietTimer.start(quiet);
    loop.exec();
    QObject::disconnect(frames);
    // What a frame told of just before the end still waits in the queue.
    QCoreApplication::processEvents();
    return times;
}

void runEventsFor(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}
