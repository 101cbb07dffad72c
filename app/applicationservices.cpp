#include "applicationservices.h"

#include "appgroupcontainer.h"
#include "integrationscontroller.h"
#include "syncbackendfactory.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
    , m_notificationService(QDBusConnection::sessionBus())
    , m_notifications(m_notificationService, AppGroupContainer::pendingNotificationsFile())
    , m_devConsole(m_defaults, m_keychain,
                   [this] { return SyncBackendFactory::consoleServer(SyncBackendFactory::settingsOf(m_settings)); })
{
    m_syncEngine.setBackendFactory(
        [this] { return SyncBackendFactory::makeBackend(QuorvaleCloud::installID(m_defaults), &m_remoteFlags); });
    QObject::connect(&m_syncEngine, &SyncEngine::sessionChanged, &m_devConsole,
                     [this] { m_devConsole.sessionChanged(m_syncEngine.session()); });
    m_syncEngine.setNetworkReachable(m_network.isReachable());
    QObject::connect(&m_network, &NetworkReachability::reachabilityChanged, &m_syncEngine,
                     &SyncEngine::setNetworkReachable);
    m_systemCalendar.setSources(IntegrationsController::sources(m_defaults));
    m_focusEngine.setSoundPlayer([this](FocusEngine::Mode ended) { m_completionSound.play(ended); });
}
