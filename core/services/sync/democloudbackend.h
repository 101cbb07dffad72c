#pragma once

#include "core/services/sync/democloudlaunch.h"
#include "core/services/sync/democloudstore.h"
#include "core/services/sync/syncbackend.h"
#include "platform/timer.h"

#include <chrono>

// The sync back end of the demo cloud: every call that stands for a request waits a short random
// delay, then works on the store's files. Invitations link the simulated partner, who acts on a
// shared task at most once per launch.
class DemoCloudBackend : public SyncBackend {
    Q_OBJECT
public:
    // Changes this installation pushed carry its device id and never come back to it. The delays
    // run on the given timers.
    DemoCloudBackend(const QString &directory, const QUuid &deviceID, DemoCloudLaunch &launch, TimerSource &timers,
                     QObject *parent = nullptr);
    // Calls still waiting out their delay end now, while the back end is whole.
    ~DemoCloudBackend() override;

    // The simulated network delay, 100 to 300 ms by default; zero makes every call finish at once.
    void setLatency(std::chrono::milliseconds least, std::chrono::milliseconds most);
    [[nodiscard]] DemoCloudStore &store() { return m_store; }

    using SyncBackend::pull;

    [[nodiscard]] bool isConfigured() const override { return true; }
    QCoro::Task<SyncResult<SyncSession>> signUp(QString email, QString password, QString displayName) override;
    QCoro::Task<SyncResult<SyncSession>> signIn(QString email, QString password) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<SessionRestore> restoreSession() override;
    QCoro::Task<SyncResult<void>> push(QList<RemoteChange> changes, SyncSession session) override;
    QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since, SyncSession session) override;
    void startRealtime(const SyncSession &session, RemoteChangeCallback onRemoteChange) override;
    void stopRealtime() override;
    QCoro::Task<SyncResult<void>> invitePartner(QString email, SyncSession session) override;
    QCoro::Task<SyncResult<PartnerStatus>> partnerStatus(SyncSession session) override;
    QCoro::Task<SyncResult<void>> respondToInvite(bool accept, std::optional<QUuid> pairID,
                                                  SyncSession session) override;
    QCoro::Task<SyncResult<void>> disconnectPartner(std::optional<QUuid> pairID, SyncSession session) override;

private:
    QCoro::Task<> latency();

    DemoCloudStore m_store;
    QUuid m_deviceID;
    DemoCloudLaunch &m_launch;
    TimerSource &m_timers;
    RemoteChangeCallback m_onRemoteChange;
    std::chrono::milliseconds m_leastLatency { 100 };
    std::chrono::milliseconds m_mostLatency { 300 };
};
