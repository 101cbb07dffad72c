#include "app/applicationservices.h"

#include "app/applicationshell.h"
#include "app/window/mainwindows.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/sync/network/syncbackendfactory.h"
#include "platform/appgroupcontainer.h"
#include "platform/atomicfile.h"
#include "platform/log.h"
#include "platform/writejournal.h"

#include <QFileInfo>
#include <QThreadPool>

ApplicationServices::ApplicationServices()
    : m_defaults(AppGroupContainer::userDefaultsFile(), AppGroupContainer::keptUserDefaultsFile(), m_timers)
    , m_notificationService(QDBusConnection::sessionBus())
    , m_notifications(m_notificationService, AppGroupContainer::pendingNotificationsFile(), m_timers)
    , m_devConsole(
          m_defaults, m_keychain,
          [this] { return SyncBackendFactory::consoleServer(SyncBackendFactory::settingsOf(m_settings)); }, m_timers)
{
    m_syncEngine.setBackendFactory([this] {
        return SyncBackendFactory::makeBackend(SyncBackendFactory::settingsOf(m_settings),
                                               { QuorvaleCloud::installID(m_defaults), m_keychain, &m_remoteFlags,
                                                 SyncBackendFactory::demoCloudDirectory(), m_demoLaunch, m_timers });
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

WindowServices ApplicationServices::windowServices(ApplicationShell &shell)
{
    return { shell.container()->mainContext(),
             shell.appState(),
             m_settings,
             m_theme,
             m_syncEngine,
             m_defaults,
             m_habitReminders,
             m_focusEngine,
             m_groveRewarder,
             m_ambientPlayer,
             m_plantImages,
             shell,
             *shell.firstRun(),
             m_reminders,
             m_notifications,
             m_calendarSync,
             m_systemCalendar,
             m_widgetSnapshots,
             m_localAccount,
             m_timers,
             DesktopNotificationSettings::pathLookup(),
             &m_devConsole,
             &m_remoteFlags,
             &m_loginEntries };
}

void ApplicationServices::removeWriteLeftovers()
{
    // The widget program may be writing into the container as we start; its writes take moments.
    constexpr std::chrono::seconds writeUnderWay(10);
    const QStringList folders { QFileInfo(AppGroupContainer::userDefaultsFile()).absolutePath(),
                                AppGroupContainer::path(), SettingsDataIO::backupsDirectory(),
                                SyncBackendFactory::demoCloudDirectory() };
    for (const QString &folder : folders) {
        if (!folder.isEmpty())
            (void)AtomicFile::removeStaleTemporaries(folder, writeUnderWay);
    }
    // An export cut short leaves its temporary, as large as the export, hidden in a folder of the
    // user's; only the one we listed goes, never another program's that looks the same.
    (void)WriteJournal(AppGroupContainer::exportTemporariesFile()).removeLeftovers();
}

DeleteEverything::Services ApplicationServices::resetServices(ApplicationShell &shell)
{
    return { shell.container()->mainContext(),
             m_syncEngine,
             m_focusEngine,
             m_calendarSync,
             m_notifications,
             m_defaults,
             m_settings,
             m_theme,
             m_localAccount,
             m_widgetSnapshots,
             AppGroupContainer::resetMarkerFile() };
}

void ApplicationServices::finishForExit()
{
    // Calendar edits go to their files on the calendar's own pool, reads of backups on the shared
    // one. Waiting also joins a pool's idle threads, which the exit ends as well, so only work that
    // runs or waits is waited for.
    m_calendarSync.finishWork();
    if (QThreadPool::globalInstance()->activeThreadCount() > 0)
        QThreadPool::globalInstance()->waitForDone();
    if (SyncBackend *backend = m_syncEngine.backend())
        backend->stopRealtime();
    m_widgetSnapshots.refreshIfRequested();
    // Last: the steps above may still have changed what waits.
    m_notifications.flush();
    if (const QString error = m_defaults.saveForExit(); !error.isEmpty())
        qCWarning(lcApp).noquote() << "quitting with preferences that could not be written:" << error;
}
