#include "notificationcenter.h"

#include "memorynotificationcenter.h"

namespace {
NotificationCenter *&installedCenter()
{
    static NotificationCenter *center = nullptr;
    return center;
}
} // namespace

NotificationCenter &NotificationCenter::current()
{
    if (NotificationCenter *center = installedCenter())
        return *center;
    static MemoryNotificationCenter fallback;
    return fallback;
}

void NotificationCenter::setCurrent(NotificationCenter *center)
{
    installedCenter() = center;
}
