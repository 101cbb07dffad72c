/*
 * Polls a condition from a timer inside a nested event loop, so that events are still handled
 * while the caller waits, until it holds or the deadline passes.
 */
#include "tests/support/eventloopwait.h"

#include <QEventLoop>
#include <QTimer>

using namespace std::chrono_literals;

bool waitInEventLoop(const std::function<bool()> &predicate, std::chrono::milliseconds timeout)
{
    if (predicate())
        return true;
    QEventLoop loop;
    // Most predicates read state that changes without a signal to wait for.
    QTimer poll;
    poll.setInterval(5ms);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (predicate())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(timeout);
    loop.exec();
    // Asked again because the loop may have ended at the deadline, not at a poll that succeeded.
    return predicate();
}
