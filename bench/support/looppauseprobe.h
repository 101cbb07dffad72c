#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// How long the main thread went without returning to its event loop: a timer without interval
// ticks on every turn, and the longest gap between two ticks is the longest the window would
// have waited to draw or to take a key.
class LoopPauseProbe {
public:
    LoopPauseProbe();

    // Runs the event loop until `done` answers true and returns the longest pause in
    // milliseconds, counted from this call or the last restart().
    double runUntil(const std::function<bool()> &done);
    // The longest pause so far, the one under way included; restart() counts afresh from now.
    [[nodiscard]] double longestMs() const;
    void restart();

private:
    QTimer m_ticker;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
};
