#pragma once

#include "platform/clock.h"
#include "platform/serviceslot.h"

#include <QDateTime>

// Installs a settable "now" for the lifetime of the object, over whatever clock was installed.
class FakeClock {
public:
    explicit FakeClock(const QDateTime &now);
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    void set(const QDateTime &now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    [[nodiscard]] QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
    ScopedInstallation<Clock::Source> m_installation;
};
