/*
 * Checks that refresh requests are merged by a restarting delay and dropped while no build step is
 * set.
 */
#include "widgetsnapshotbuilder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
TEST(WidgetSnapshotBuilderTest, ABurstOfRequestsBuildsOnceAfterTheLast)
{
    WidgetSnapshotBuilder builder(std::chrono::milliseconds(60));
    int builds = 0;
    builder.setBuildStep([&builds] { ++builds; });

    // The requests come about 20 ms apart, under the 60 ms delay, yet the loop lasts about 80 ms.
    // A delay counted from the first request would have built by now, so zero builds shows that
    // later requests restart it.
    for (int i = 0; i < 4; ++i) {
        builder.requestRefresh();
        QTest::qWait(20);
    }
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(QTest::qWaitFor([&builds] { return builds == 1; }, 1000));

    builder.requestRefresh();
    EXPECT_TRUE(QTest::qWaitFor([&builds] { return builds == 2; }, 1000));
}

TEST(WidgetSnapshotBuilderTest, BeforeLaunchInstallsTheBuildARequestDoesNothing)
{
    WidgetSnapshotBuilder builder(std::chrono::milliseconds(10));
    builder.requestRefresh();
    QTest::qWait(40);

    int builds = 0;
    builder.setBuildStep([&builds] { ++builds; });
    QTest::qWait(40);
    EXPECT_EQ(builds, 0) << "a request made before the build step existed is not replayed";
}
} // namespace
