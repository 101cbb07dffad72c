#include "app/applicationservices.h"

#include "core/services/sync/network/syncbackendfactory.h"
#include "platform/appgroupcontainer.h"

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile())
    , m_notificationService(QDBusConnection::sessionBus())
    , m_notifications(m_notificationService, AppGroupContainer::pendingNotificationsFile())
    , m_devConsole(m_defaults, m_keychain,
                   [this] { return SyncBackendFactory::consoleServer(SyncBackendFactory::settingsOf(m_settings)); })
{
    m_syncEngine.setBackendFactory([this] {
        return SyncBackendFactory::makeBackend(SyncBackendFactory::settingsOf(m_settings),
                                               { QuorvaleCloud::installID(m_defaults), m_keychain, &m_remoteFlags,
                                                 SyncBackendFactory::demoCloudDirectory(), m_demoLaunch });
    });
    QObject::connect(&m_syncEngine, &SyncEngine::pulledChangesApplied, &m_widgetSnapshots,
                     &WidgetSnapshotBuilder::requestRefresh);
    QObject::connect(&m_syncEngine, &SyncEngine::tasksPulled, &m_reminders, &ReminderEngine::followPulledTasks);
    QObject::connect(&m_syncEngine, &SyncEngine::sessionChanged, &m_devConsole,
                     [this] { m_devConsole.sessionChanged(m_syncEngine.session()); });
    m_syncEngine.setNetworkReachable(m_network.isReachable());
    QObject::connect(&m_network, &NetworkReachability::reachabilityChanged, &m_syncEngine,
                     &SyncEngine::setNetworkReachable);
    m_systemCalendar.setSources(m_settings.calendarSources());
    m_focusEngine.setSoundPlayer([this](FocusEngine::Mode ended) { m_completionSound.play(ended); });
}
