#pragma once

#include "core/services/sync/syncbackend.h"

// A back end in memory that accepts every push and keeps nothing of it, pulls the changes it was
// given and reports the partner it was given; what it lacks keeps the base class's defaults.
class SyncBackendStub : public SyncBackend {
public:
    using SyncBackend::pull;

    PartnerStatus partner;
    QList<RemoteChange> stored;
    // The engine's remote-change callback while realtime runs.
    RemoteChangeCallback realtime;

    [[nodiscard]] bool isConfigured() const override { return true; }
    QCoro::Task<SyncResult<SyncSession>> signUp(QString email, QString password, QString displayName) override;
    QCoro::Task<SyncResult<SyncSession>> signIn(QString email, QString password) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<std::optional<SyncSession>> restoreSession() override;
    QCoro::Task<SyncResult<void>> push(QList<RemoteChange> changes, SyncSession session) override;
    // The stored changes after the date, in the order given.
    QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since, SyncSession session) override;
    void startRealtime(const SyncSession &session, RemoteChangeCallback onRemoteChange) override;
    void stopRealtime() override;
    QCoro::Task<SyncResult<void>> invitePartner(QString email, SyncSession session) override;
    QCoro::Task<SyncResult<PartnerStatus>> partnerStatus(SyncSession session) override;
    QCoro::Task<SyncResult<void>> respondToInvite(bool accept, std::optional<QUuid> pairID,
                                                  SyncSession session) override;
    QCoro::Task<SyncResult<void>> disconnectPartner(std::optional<QUuid> pairID, SyncSession session) override;
};
