#include "fakeclock.h"

#include "clock.h"

FakeClock::FakeClock(const QDateTime &now)
    : m_now(now)
{
    Clock::setSource([this] { return m_now; });
}

FakeClock::~FakeClock()
{
    Clock::setSource({});
}
