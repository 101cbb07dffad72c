#include "app/applicationservices.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
TEST(ApplicationServicesTest, TheClockCalendarAndNotificationCentreAreInstalledWhileTheApplicationRuns)
{
    std::optional<ApplicationServices> services(std::in_place);

    // Each use stops the program when the application forgot to install that source.
    (void)Clock::now();
    (void)Calendar::current();
    EXPECT_EQ(&NotificationCenter::current(), &services->notifications());

    services.reset();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)NotificationCenter::current(), "NotificationCenter::current was used before");
    EXPECT_DEATH((void)Clock::now(), "Clock was used before");
}
} // namespace
