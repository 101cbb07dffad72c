#pragma once

#include <QObject>
#include <chrono>
#include <memory>

// A countdown that emits timeout() when it runs out, once or every interval. Code that waits
// asks a TimerSource for its timers, so that tests can move their time on by hand.
class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Repeating until set otherwise.
    virtual void setSingleShot(bool singleShot) = 0;
    virtual void setInterval(std::chrono::milliseconds interval) = 0;
    // Starts the countdown of the interval, or starts it again when it runs.
    virtual void start() = 0;
    void start(std::chrono::milliseconds interval)
    {
        setInterval(interval);
        start();
    }
    virtual void stop() = 0;
    // Whether a countdown runs.
    [[nodiscard]] virtual bool isActive() const = 0;

Q_SIGNALS:
    void timeout();
};

// What a countdown counts. The computer's timers count only the time it is awake, so one whose end
// falls in a sleep runs out only after the rest of its interval has passed awake; one that counts
// elapsed time counts the sleep as well, and fires as the computer wakes.
enum class TimerClock { Awake, Elapsed };

// Makes the timers of the code that is given it: the computer's in the program, hand-run ones in
// tests.
class TimerSource {
public:
    virtual ~TimerSource() = default;

    // A stopped timer; a precise one keeps to the millisecond where a coarse one may fire 5 % early
    // or late. One that counts elapsed time is always precise.
    [[nodiscard]] virtual std::unique_ptr<Timer> createTimer(Qt::TimerType type = Qt::CoarseTimer,
                                                             TimerClock clock = TimerClock::Awake) = 0;

    // The computer's own timers, the source the composition root hands out.
    [[nodiscard]] static TimerSource &system();
};
