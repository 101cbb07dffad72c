/*
 * Answers the sync calls from a local store, with a random pause standing in for the network. Most
 * calls await latency first and touch the store only afterwards, so other code can run in between.
 * Restoring a session, asking for the partner's status and the two calls that merely report
 * success do not pause.
 */
#include "core/services/sync/democloudbackend.h"

#include "platform/timerwait.h"

#include <QRandomGenerator>

DemoCloudBackend::DemoCloudBackend(const QString &directory, const QUuid &deviceID, DemoCloudLaunch &launch,
                                   TimerSource &timers, QObject *parent)
    : SyncBackend(parent)
    , m_store(directory)
    , m_deviceID(deviceID)
    , m_launch(launch)
    , m_timers(timers)
{
}

DemoCloudBackend::~DemoCloudBackend()
{
    // Left waiting, a call and every coroutine awaiting it would never end: their frames would
    // stay for as long as the process runs.
    TimerWait::endAll(*this);
}

void DemoCloudBackend::setLatency(std::chrono::milliseconds least, std::chrono::milliseconds most)
{
    m_leastLatency = least;
    // A most below least is raised to it: 200 and 50 give a fixed 200 ms.
    m_mostLatency = std::max(least, most);
}

QCoro::Task<> DemoCloudBackend::latency()
{
    if (m_mostLatency.count() <= 0)
        co_return;
    // The upper bound of bounded is exclusive, hence the + 1: 100 and 300 draw from 100 to 300.
    const auto wait =
        QRandomGenerator::global()->bounded(qint64(m_leastLatency.count()), qint64(m_mostLatency.count()) + 1);
    co_await TimerWait::pause(m_timers, *this, std::chrono::milliseconds(wait));
}

// The strings are taken by value because the coroutine suspends before using them, when a caller's
// reference might be gone.
QCoro::Task<SyncResult<SyncSession>> DemoCloudBackend::signUp(QString email, QString password, QString displayName)
{
    co_await latency();
    co_return m_store.signUp(email, password, displayName);
}

QCoro::Task<SyncResult<SyncSession>> DemoCloudBackend::signIn(QString email, QString password)
{
    co_await latency();
    co_return m_store.signIn(email, password);
}

QCoro::Task<> DemoCloudBackend::signOut()
{
    co_await latency();
    m_store.removeSession();
}

QCoro::Task<SessionRestore> DemoCloudBackend::restoreSession()
{
    co_return SessionRestore::of(m_store.storedSession());
}

QCoro::Task<SyncResult<void>> DemoCloudBackend::push(QList<RemoteChange> changes, SyncSession)
{
    co_await latency();
    co_return m_store.append(changes);
}

QCoro::Task<SyncResult<QList<RemoteChange>>> DemoCloudBackend::pull(std::optional<QDateTime> since, SyncSession session)
{
    co_await latency();
    // The flag is set only when the partner did act, so a pull where nothing came of it leaves the
    // next one to try again. This runs before the store's pull, so that pull can already find what
    // was added.
    if (!m_launch.partnerActed && m_store.synthesizePartnerActivity(session))
        m_launch.partnerActed = true;
    co_return m_store.pull(since, session.accountID, m_deviceID);
}

void DemoCloudBackend::startRealtime(const SyncSession &, RemoteChangeCallback onRemoteChange)
{
    m_onRemoteChange = std::move(onRemoteChange);
}

void DemoCloudBackend::stopRealtime()
{
    m_onRemoteChange = nullptr;
}

QCoro::Task<SyncResult<void>> DemoCloudBackend::invitePartner(QString, SyncSession session)
{
    co_await latency();
    m_store.linkDemoPartner(session);
    // Looked at after the pause, as stopRealtime may have cleared the callback meanwhile.
    if (m_onRemoteChange)
        m_onRemoteChange();
    co_return {};
}

QCoro::Task<SyncResult<PartnerStatus>> DemoCloudBackend::partnerStatus(SyncSession session)
{
    co_return m_store.partnerStatus(session.accountID);
}

QCoro::Task<SyncResult<void>> DemoCloudBackend::respondToInvite(bool, std::optional<QUuid>, SyncSession)
{
    co_return {};
}

QCoro::Task<SyncResult<void>> DemoCloudBackend::disconnectPartner(std::optional<QUuid>, SyncSession)
{
    co_return {};
}
