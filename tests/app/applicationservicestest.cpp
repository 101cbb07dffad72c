#include "app/applicationservices.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
TEST(ApplicationServicesTest, EveryServiceIsInstalledWhileTheApplicationRunsAndRemovedAfter)
{
    std::optional<ApplicationServices> services(std::in_place);

    // Each use stops the program when the application forgot to install that service.
    (void)Clock::now();
    (void)Calendar::current();
    (void)UserDefaults::standard();
    (void)SettingsStore::shared();
    (void)NotificationCenter::current();
    (void)WidgetSnapshotBuilder::shared();
    EXPECT_EQ(&SyncEngine::shared(), &services->syncEngine());
    EXPECT_EQ(&ReminderEngine::shared(), &services->reminders());

    services.reset();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)SyncEngine::shared(), "SyncEngine::shared was used before");
    EXPECT_DEATH((void)Clock::now(), "Clock was used before");
}
} // namespace
