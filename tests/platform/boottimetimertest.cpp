/*
 * Drives a BootTimeTimer through a single shot and then a repeating run until it is stopped, with
 * real timeouts.
 */
#include "platform/boottimetimer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(BootTimeTimerTest, RunsOutOnceOrEveryIntervalUntilStopped)
{
    const std::unique_ptr<BootTimeTimer> timer = BootTimeTimer::create();
    ASSERT_TRUE(timer);
    QSignalSpy timeouts(timer.get(), &Timer::timeout);

    timer->setSingleShot(true);
    timer->start(1ms);
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(timeouts.wait(5000));
    EXPECT_FALSE(timer->isActive()) << "a single shot ends with its timeout";

    timer->setSingleShot(false);
    timer->start(1ms);
    // The spy still holds the timeout of the single shot, so reaching 4 takes at least three from
    // the repeating run.
    ASSERT_TRUE(QTest::qWaitFor([&timeouts] { return timeouts.size() >= 4; }, 5000));
    EXPECT_TRUE(timer->isActive()) << "a repeating one goes on";
    timer->stop();
    EXPECT_FALSE(timer->isActive());
}
