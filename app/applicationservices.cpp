#include "applicationservices.h"

#include "appgroupcontainer.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
    , m_notificationService(QDBusConnection::sessionBus())
    , m_notifications(m_notificationService, AppGroupContainer::pendingNotificationsFile())
{
}
