#pragma once

#include "platform/timer.h"

#include <QSocketNotifier>
#include <memory>

// A timer on the kernel's boot-time clock, which goes on while the computer sleeps: a countdown
// whose end passed during a sleep fires as the computer wakes. It keeps to the millisecond.
class BootTimeTimer final : public Timer {
public:
    // None when the kernel offers no such timer.
    [[nodiscard]] static std::unique_ptr<BootTimeTimer> create();
    BootTimeTimer(const BootTimeTimer &) = delete;
    BootTimeTimer &operator=(const BootTimeTimer &) = delete;

    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    // As on a QTimer, a new interval restarts a running countdown.
    void setInterval(std::chrono::milliseconds interval) override;
    using Timer::start;
    void start() override;
    void stop() override;
    [[nodiscard]] bool isActive() const override { return m_active; }

private:
    // The kernel timer's file descriptor, closed with it.
    class Descriptor {
    public:
        explicit Descriptor(int fd)
            : m_fd(fd)
        {
        }
        ~Descriptor();
        Descriptor(const Descriptor &) = delete;
        Descriptor &operator=(const Descriptor &) = delete;
        [[nodiscard]] int fd() const { return m_fd; }

    private:
        int m_fd;
    };

    explicit BootTimeTimer(int fd);
    void arm(std::chrono::nanoseconds first, std::chrono::nanoseconds interval);
    void expire();

    Descriptor m_descriptor; // outlives the notifier that watches it
    QSocketNotifier m_notifier;
    std::chrono::milliseconds m_interval { 0 };
    bool m_singleShot = false;
    bool m_active = false;
};
