#include "applicationservices.h"

#include "appgroupcontainer.h"
#include "integrationscontroller.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
    , m_notificationService(QDBusConnection::sessionBus())
    , m_notifications(m_notificationService, AppGroupContainer::pendingNotificationsFile())
{
    m_syncEngine.setNetworkReachable(m_network.isReachable());
    QObject::connect(&m_network, &NetworkReachability::reachabilityChanged, &m_syncEngine,
                     &SyncEngine::setNetworkReachable);
    m_systemCalendar.setSources(IntegrationsController::sources(m_defaults));
    m_focusEngine.setSoundPlayer([this](FocusEngine::Mode ended) { m_completionSound.play(ended); });
}
