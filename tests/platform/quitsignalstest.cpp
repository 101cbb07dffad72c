#include "platform/quitsignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

namespace {
[[nodiscard]] void (*handlerOf(int signalNumber))(int)
{
    struct sigaction current { };
    (void)::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}
} // namespace

// Each signal that asks the process to end reaches the event loop as a request, and the process
// lives on to answer it; once the handler goes, what was there before is back.
TEST(QuitSignalsTest, EachSignalToEndBecomesARequestOnTheEventLoop)
{
    for (const int signalNumber : QuitSignals::handled) {
        SCOPED_TRACE(signalNumber);
        void (*const before)(int) = handlerOf(signalNumber);
        {
            QuitSignals quitSignals;
            ASSERT_TRUE(quitSignals.isInstalled());
            QSignalSpy received(&quitSignals, &QuitSignals::received);

            ASSERT_EQ(::raise(signalNumber), 0);
            ASSERT_TRUE(received.wait(5000));
            ASSERT_EQ(received.size(), 1);
            EXPECT_EQ(received.first().first().toInt(), signalNumber);
        }
        EXPECT_EQ(handlerOf(signalNumber), before);
    }
}
