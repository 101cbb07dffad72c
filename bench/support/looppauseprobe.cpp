/*
 * The ticker measures gaps only while an event loop runs; runUntil supplies that loop and a second
 * timer that asks `done` on its turns.
 */
#include "bench/support/looppauseprobe.h"

#include <QEventLoop>
#include <algorithm>

LoopPauseProbe::LoopPauseProbe()
{
    m_ticker.setInterval(0);
    QObject::connect(&m_ticker, &QTimer::timeout, &m_ticker, [this] {
        m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed());
        m_sinceTick.start();
    });
}

double LoopPauseProbe::longestMs() const
{
    // The gap still open counts too, since a long pause may not have been ended by a tick yet.
    return double(std::max(m_longestNs, m_sinceTick.nsecsElapsed())) / 1e6;
}

void LoopPauseProbe::restart()
{
    m_longestNs = 0;
    m_sinceTick.start();
}

double LoopPauseProbe::runUntil(const std::function<bool()> &done)
{
    restart();
    m_ticker.start();
    QEventLoop loop;
    QTimer check;
    check.setInterval(0);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start();
    loop.exec();
    m_ticker.stop();
    return longestMs();
}
