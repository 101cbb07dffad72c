#pragma once

#include "core/services/sync/syncbackend.h"

// The back end of a sync method whose server is not set up (a custom project without a usable
// address or key): it reports itself unconfigured and refuses every request, so the engine stays
// off and the user is told, rather than syncing somewhere they did not choose.
class UnconfiguredBackend : public SyncBackend {
    Q_OBJECT
public:
    using SyncBackend::pull;
    // Every refusal carries the reason given here.
    explicit UnconfiguredBackend(SyncBackendError reason = SyncBackendError::notConfigured())
        : m_reason(std::move(reason))
    {
    }

    [[nodiscard]] bool isConfigured() const override { return false; }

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
    QCoro::Task<SyncResult<void>> deleteAccount(SyncSession session) override;
    QCoro::Task<SyncResult<void>> requestPasswordReset(QString email) override;
    QCoro::Task<SyncResult<void>> resendVerificationEmail(SyncSession session) override;

private:
    SyncBackendError m_reason;
};
