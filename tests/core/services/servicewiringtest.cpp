#include "core/services/reminders/reminderengine.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sync/syncengine.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/memoryuserdefaults.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Every service reached through a process-wide accessor, and the name its failure gives.
struct Accessor {
    const char *name;
    std::function<void()> use;
};

const Accessor accessors[] = {
    { "Clock", [] { (void)Clock::now(); } },
    { "Calendar", [] { (void)Calendar::current(); } },
    { "UserDefaults::standard", [] { (void)UserDefaults::standard(); } },
    { "SettingsStore::shared", [] { (void)SettingsStore::shared(); } },
    { "NotificationCenter::current", [] { (void)NotificationCenter::current(); } },
    { "WidgetSnapshotBuilder::shared", [] { (void)WidgetSnapshotBuilder::shared(); } },
    { "SyncEngine::shared", [] { (void)SyncEngine::shared(); } },
    { "ReminderEngine::shared", [] { (void)ReminderEngine::shared(); } },
};

TEST(ServiceWiringDeathTest, AServiceUsedBeforeItIsInstalledStopsTheProgramAndNamesIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Accessor &accessor : accessors) {
        SCOPED_TRACE(accessor.name);
        EXPECT_DEATH(accessor.use(), std::string(accessor.name) + " was used before the application installed it");
    }
}

TEST(ServiceWiringTest, AScopedInstallationPutsBackWhatWasInstalledBefore)
{
    MemoryUserDefaults defaults;
    SettingsStore outer(defaults);
    SettingsStore inner(defaults);
    const ScopedInstallation<SettingsStore *> outerInstallation(&SettingsStore::setShared, &outer);
    {
        const ScopedInstallation<SettingsStore *> innerInstallation(&SettingsStore::setShared, &inner);
        EXPECT_EQ(&SettingsStore::shared(), &inner);
    }
    EXPECT_EQ(&SettingsStore::shared(), &outer);
}
} // namespace
