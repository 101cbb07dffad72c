#pragma once

#include <algorithm>
#include <chrono>

// How long a write that failed waits before it is tried again: twice the first delay after one
// failure, twice as long again after each further one, never more than a minute; no wait once a
// write went through. The store's autosave and the preferences' file retry by it.
class RetryBackoff {
public:
    static constexpr std::chrono::milliseconds longestDelay { 60000 };

    explicit RetryBackoff(std::chrono::milliseconds firstDelay)
        : m_firstDelay(firstDelay)
    {
    }

    void setFirstDelay(std::chrono::milliseconds firstDelay) { m_firstDelay = firstDelay; }
    // Another try failed: how long to wait before the next.
    std::chrono::milliseconds failed()
    {
        m_delay = std::min(2 * std::max(m_delay, m_firstDelay), longestDelay);
        return m_delay;
    }
    void succeeded() { m_delay = {}; }
    // Whether the last try failed.
    [[nodiscard]] bool isBackingOff() const { return m_delay.count() > 0; }

private:
    std::chrono::milliseconds m_firstDelay;
    std::chrono::milliseconds m_delay {};
};
