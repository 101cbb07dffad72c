/*
 * Checks the slots behind the process-wide service accessors: using an empty one ends the program
 * with a message naming it, and a scoped installation restores its predecessor.
 */
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"

#include <functional>
#include <gtest/gtest.h>

namespace {
// Every source reached through a process-wide accessor, and the name its failure gives.
struct Accessor {
    const char *name;
    // Wrapped in a function so that the call runs inside the death-test child and not while the
    // table is built.
    std::function<void()> use;
};

const Accessor accessors[] = {
    { "Clock", [] { (void)Clock::now(); } },
    { "Calendar", [] { (void)Calendar::current(); } },
    { "NotificationCenter::current", [] { (void)NotificationCenter::current(); } },
};

TEST(ServiceWiringDeathTest, AServiceUsedBeforeItIsInstalledStopsTheProgramAndNamesIt)
{
    // This style starts the child by running the test binary again, which avoids forking with
    // threads alive.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Accessor &accessor : accessors) {
        SCOPED_TRACE(accessor.name);
        EXPECT_DEATH(accessor.use(), std::string(accessor.name) + " was used before the application installed it");
    }
}

TEST(ServiceWiringTest, AScopedInstallationPutsBackWhatWasInstalledBefore)
{
    // Both centres are declared before the installations and so outlive them.
    MemoryNotificationCenter outer;
    MemoryNotificationCenter inner;
    const ScopedInstallation<NotificationCenter *> outerInstallation(&NotificationCenter::setCurrent, &outer);
    {
        const ScopedInstallation<NotificationCenter *> innerInstallation(&NotificationCenter::setCurrent, &inner);
        EXPECT_EQ(&NotificationCenter::current(), &inner);
    }
    EXPECT_EQ(&NotificationCenter::current(), &outer);
}
} // namespace
