/*
 * Carries one process from launch to quit around a single store. A launch first offers its link to
 * an instance already running; if none takes it, this process opens the store and runs the launch
 * sequence, and at the end it closes the store before its socket. Listening comes before opening,
 * because the socket's path is then put into the store's lock, where later launches look for it.
 * Links from this launch and from later ones meet in openLink, which changes the shared AppState
 * and signals the windows.
 */
#include "app/applicationshell.h"

#include "app/launch/firstframewait.h"
#include "app/launch/launchmessage.h"
#include "app/onboarding/firstrun.h"
#include "app/store/damagedstore.h"
#include "core/models/quorvaleschema.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/deeplinkrouter.h"
#include "platform/appgroupcontainer.h"
#include "platform/log.h"
#include "platform/store/modelcontainer.h"
#include "platform/store/storelock.h"
#include "platform/userdefaults.h"

#include <QDir>
#include <cstring>

using namespace Qt::StringLiterals;

ApplicationShell::Options ApplicationShell::Options::fromEnvironment()
{
    Options options;
    options.isTestRun = qEnvironmentVariableIsSet("XCTestConfigurationFilePath");
    // When no folder can be had, the path is empty and storePath stays so; openStore() then turns
    // the error number kept here into the message the user reads.
    const QString container = AppGroupContainer::path(&options.dataFolderError);
    options.instanceName = SingleInstance::serverName(container);
    if (!options.isTestRun && !container.isEmpty()) {
        options.location.storePath = QDir(container).filePath(QString::fromLatin1(AppGroupContainer::storeFileName));
        options.location.legacyContainer = AppGroupContainer::legacyPath();
    }
    return options;
}

// The instance is built from m_options, not from the parameter, which has been moved from by then;
// m_options therefore has to stay declared before m_instance.
ApplicationShell::ApplicationShell(Options options, UserDefaults &defaults, SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_defaults(defaults)
    , m_settings(settings)
    , m_instance(m_options.instanceName, m_options.peerUserId)
{
    connect(&m_instance, &SingleInstance::messageReceived, this, [this](const QString &message) {
        const LaunchMessage::Contents contents = LaunchMessage::decode(message);
        openLink(contents.link, contents.activation);
    });
}

// Defined here, where AppState, FirstRun and FirstFrameWait are complete types; the header only
// declares them, and their unique_ptrs need the full types to delete them.
ApplicationShell::~ApplicationShell() = default;

bool ApplicationShell::handOffToRunningInstance(const LaunchOptions &launch)
{
    const QString link = launch.startsHidden() ? QString::fromLatin1(SingleInstance::stayMessage)
        : !launch.link.isEmpty()               ? launch.link
                                               : QString::fromLatin1(SingleInstance::raiseMessage);
    const QString message = LaunchMessage::encode({ link, launch.activation });
    // Listening succeeds also when the running instance listens under another path, so the store's
    // lock is asked before this process counts as the first.
    if (m_instance.listen()) {
        if (!handOffToStoreHolder(message)) {
            openLink(link);
            return false;
        }
        // This process is about to exit; it gives up the socket so that later launches don't hand
        // their links to it.
        m_instance.stopListening();
        return true;
    }
    if (m_instance.send(message)) {
        qCInfo(lcApp) << "handed the launch to the running instance";
        return true;
    }
    qCWarning(lcApp) << "another instance holds the socket but took nothing; running on our own";
    openLink(link);
    return false;
}

// An instance started with another runtime folder (another session's, or none) listens where this
// launch doesn't look; the lock it holds on the store says where.
bool ApplicationShell::handOffToStoreHolder(const QString &message) const
{
    if (m_options.location.storePath.isEmpty())
        return false;
    // A holder at our own path is passed over: sending there would hand the launch to this very
    // process, which would then exit with nobody showing its link.
    const std::optional<QString> holder = StoreLock::holder(m_options.location.storePath);
    if (!holder || *holder == m_instance.listeningPath()
        || !SingleInstance(*holder, m_options.peerUserId).send(message))
        return false;
    qCInfo(lcApp).noquote() << "handed the launch to the running instance at" << *holder;
    return true;
}

bool ApplicationShell::openStore(QString *fatalMessage, const StoreOpening::OpenFunction &openContainer)
{
    // A copy, so that a test run's empty location leaves m_options as it was. On failure
    // fatalMessage is written through unchecked and must not be null.
    StoreOpening::Location location = m_options.location;
    if (m_options.isTestRun)
        location = {};
    else if (location.storePath.isEmpty()) {
        *fatalMessage = u"Could not create ModelContainer: the shared container can't be created"_s;
        m_storeFailure = { dataFolderMessage(m_options.dataFolderError), {} };
        return false;
    }
    StoreOpening::Result result = StoreOpening::open(location, QuorvaleSchema::current(), m_defaults, openContainer);
    if (!result.container.isOk()) {
        *fatalMessage = u"Could not create ModelContainer: "_s + result.container.error();
        // The store's own words stay in the log: what the user can do is start without it.
        m_storeFailure = result.unreadableLegacyStore.isEmpty()
            ? StoreFailure { result.container.error(), location.storePath }
            : StoreFailure { legacyUnreadableMessage(result.container.errorKind()), result.unreadableLegacyStore,
                             true };
        return false;
    }
    m_container = result.container.takeValue();
    // Gives the lock the path that handOffToStoreHolder() of a later launch reads. Without a
    // listener there is no path to give.
    if (const QString listening = m_instance.listeningPath(); !listening.isEmpty())
        m_container->describeLockHolder(listening);
    m_firstRun = std::make_unique<FirstRun>(m_container->mainContext(), appState(), m_settings);
    // The opening was handed the same preferences this flag is read from, so whoever read the
    // property earlier may hold an old value.
    if (storeRecoveryPresented())
        Q_EMIT storeRecoveryPresentedChanged();
    return true;
}

void ApplicationShell::leaveLegacyStoreBehind()
{
    // Clears the stored options, not one call's copy, so each later openStore() goes without the
    // earlier version's store.
    m_options.location.legacyContainer.clear();
}

QString ApplicationShell::legacyUnreadableMessage(StoreErrorKind kind)
{
    QString why;
    if (isDamage(kind))
        why = tr("its file is damaged");
    else if (kind == StoreErrorKind::ReadOnly)
        why = tr("your account isn't allowed to read its file (check the file's permissions)");
    else
        why = tr("where its file should be, there is nothing Quorvale can read");
    return tr("Quorvale found the data of its previous version, but can't read it: %1. Nothing of your current "
              "data is affected. You can start without it; its files stay where they are, untouched.")
        .arg(why);
}

QString ApplicationShell::dataFolderMessage(int systemError)
{
    // strerror() answers in the locale's encoding, not necessarily UTF-8.
    const QString reason = QString::fromLocal8Bit(std::strerror(systemError));
    switch (systemErrorKind(systemError)) {
    case StoreErrorKind::ReadOnly:
        return tr("Quorvale's data folder can't be written (%1). Allow writing to it: check its permissions, or "
                  "whether the disk is mounted read-only, then open Quorvale again.")
            .arg(reason);
    case StoreErrorKind::DiskFull:
        return tr("Quorvale couldn't create the folder for its data: the disk is full (%1). Free some space on it, "
                  "then open Quorvale again.")
            .arg(reason);
    default:
        return tr("Quorvale couldn't create the folder for its data (%1). Check that your home folder can be "
                  "written, then open Quorvale again.")
            .arg(reason);
    }
}

// Made on first use, since a launch's own link may be routed into it before openStore() runs;
// FirstRun later gets the same object.
AppState &ApplicationShell::appState()
{
    if (!m_appState)
        m_appState = std::make_unique<AppState>(m_settings);
    return *m_appState;
}

void ApplicationShell::startServices()
{
    if (m_options.isTestRun || !m_container)
        return;
    m_launchSequence.run(*m_container);
}

void ApplicationShell::startServicesAfterFirstFrame(QQuickWindow *window, TimerSource &timers)
{
    // An existing wait means the early steps have run and the rest are due, so a second call must
    // not start them again.
    if (m_options.isTestRun || !m_container || m_firstFrameWait)
        return;
    if (!window) {
        startServices();
        return;
    }
    // Runs the sequence up to and including that step; the wait's callback then goes through
    // startServices() for the others.
    m_launchSequence.runThrough(LaunchSequence::lastBeforeFirstFrame, *m_container);
    m_firstFrameWait = std::make_unique<FirstFrameWait>(*window, timers, [this] { startServices(); });
}

void ApplicationShell::closeForExit()
{
    if (m_container) {
        // A failed save is only logged: the quit goes on, and the socket below is still let go.
        if (const StoreStatus closed = m_container->closeForExit(); !closed.isOk())
            qCWarning(lcApp) << "the last save before quitting failed:" << closed.error();
    }
    // Only now: a launch that finds no listener opens the store itself.
    m_instance.stopListening();
}

void ApplicationShell::openLink(const QString &link, const LaunchActivation &activation)
{
    // The "stay" message ends here with no signal, so the window stays as it is. A "raise" skips
    // the routing but still signals; other links do both.
    if (link == QLatin1StringView(SingleInstance::stayMessage))
        return;
    if (link != QLatin1StringView(SingleInstance::raiseMessage))
        DeepLinkRouter::route(link, appState());
    Q_EMIT activationRequested(activation);
}

bool ApplicationShell::storeRecoveryPresented() const
{
    // A missing key reads as false, so removing it is what acknowledges the alert.
    return m_defaults.value(QString::fromLatin1(DamagedStore::recoveryPendingKey)).value_or(false).toBool();
}

void ApplicationShell::acknowledgeStoreRecovery()
{
    if (!storeRecoveryPresented())
        return;
    m_defaults.remove(QString::fromLatin1(DamagedStore::recoveryPendingKey));
    Q_EMIT storeRecoveryPresentedChanged();
}
