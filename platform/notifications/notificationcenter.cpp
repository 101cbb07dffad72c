#include "notificationcenter.h"

#include "serviceslot.h"

namespace {
constinit ServiceSlot<NotificationCenter> installedCenter("NotificationCenter::current");
} // namespace

NotificationCenter &NotificationCenter::current()
{
    return installedCenter.get();
}

NotificationCenter *NotificationCenter::setCurrent(NotificationCenter *center)
{
    return installedCenter.install(center);
}
