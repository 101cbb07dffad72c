/*
 * Makes Clock read m_now at each call, so set() and advance() show at once.
 */
#include "tests/support/fakeclock.h"

FakeClock::FakeClock(const QDateTime &now)
    : m_now(now)
    , m_installation(&Clock::setSource, [this] { return m_now; })
{
}
