#include "platform/boottimetimer.h"

#include <algorithm>
#include <cstdint>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace {
timespec timespecOf(std::chrono::nanoseconds span)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
    return { time_t(seconds.count()), long((span - seconds).count()) };
}
} // namespace

BootTimeTimer::Descriptor::~Descriptor()
{
    ::close(m_fd);
}

std::unique_ptr<BootTimeTimer> BootTimeTimer::create()
{
    const int fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<BootTimeTimer>(new BootTimeTimer(fd));
}

BootTimeTimer::BootTimeTimer(int fd)
    : m_descriptor(fd)
    , m_notifier(fd, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &BootTimeTimer::expire);
}

void BootTimeTimer::setInterval(std::chrono::milliseconds interval)
{
    m_interval = interval;
    if (m_active)
        start();
}

void BootTimeTimer::start()
{
    // A zero first expiry would disarm the kernel timer; the shortest countdown is 1 ns.
    arm(std::max<std::chrono::nanoseconds>(m_interval, std::chrono::nanoseconds(1)),
        m_singleShot ? std::chrono::nanoseconds(0) : std::chrono::nanoseconds(m_interval));
    m_active = true;
}

void BootTimeTimer::stop()
{
    arm(std::chrono::nanoseconds(0), std::chrono::nanoseconds(0));
    m_active = false;
}

void BootTimeTimer::arm(std::chrono::nanoseconds first, std::chrono::nanoseconds interval)
{
    const itimerspec spec { timespecOf(interval), timespecOf(first) };
    ::timerfd_settime(m_descriptor.fd(), 0, &spec, nullptr);
}

void BootTimeTimer::expire()
{
    // How often it ran out since the last read: a sleep may have swallowed several intervals,
    // which make one timeout, as on a QTimer that fell behind.
    std::uint64_t expirations = 0;
    if (::read(m_descriptor.fd(), &expirations, sizeof expirations) != sizeof expirations)
        return;
    if (m_singleShot)
        m_active = false;
    Q_EMIT timeout();
}
