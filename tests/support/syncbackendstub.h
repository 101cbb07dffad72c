#pragma once

#include "core/services/sync/syncbackend.h"

// A back end in memory that accepts every push and keeps nothing of it, pulls the changes it was
// given and reports the partner it was given; what it lacks keeps the base class's defaults.
// For the account views it signs one account in, keeps a list of pairs that invitations,
// answers and disconnections edit, and has fault switches.
class SyncBackendStub : public SyncBackend {
    Q_OBJECT
public:
    using SyncBackend::pull;

    PartnerStatus partner;
    QList<RemoteChange> stored;
    // The engine's remote-change callback while realtime runs.
    RemoteChangeCallback realtime;
    // Each pull says it stopped at its bound with more rows waiting.
    bool cutsPulls = false;
    int pulls = 0;
    // Rows each pull says it stepped over, too large to take, those after its date.
    QList<RemoteChange> oversized;

    // The account that signs in with its password; without one every sign-in is refused as
    // not configured and the other account requests keep the base class's answers. A sign-up
    // creates it.
    std::optional<SyncSession> account;
    QString password;
    // The pairs the server lists; when absent the one partner above stands for them.
    std::optional<QList<PartnerConnection>> connections;
    // While set, listing the pairs fails with it.
    std::optional<SyncBackendError> partnersFault;
    // What restoreSession() answers, and how often it was asked; while holding, it waits first, as
    // a server that doesn't answer does.
    SessionRestore restored;
    int restores = 0;
    // The session kept on this computer, which storedSession() gives at once.
    std::optional<SyncSession> keptSession;
    // What emailVerified() answers.
    std::optional<bool> verified;
    // Fault switch: the next account or partner request fails with this error.
    std::optional<SyncBackendError> failNext;
    // While set, account and partner requests wait for release().
    bool holding = false;
    // While set, pulls wait for release(); then each fails with the fault when one is set, as a
    // server that stopped answering does once the request times out.
    bool holdingPulls = false;
    std::optional<SyncBackendError> pullFault;
    // What was asked, in order.
    QStringList invited;
    QList<std::pair<bool, std::optional<QUuid>>> answers;
    QList<std::optional<QUuid>> disconnected;
    QStringList resetRequests;
    int signOuts = 0;
    int resends = 0;

    // Lets the held requests answer.
    void release() { Q_EMIT released(); }

    [[nodiscard]] bool isConfigured() const override { return true; }
    QCoro::Task<SyncResult<SyncSession>> signUp(QString email, QString password, QString displayName) override;
    QCoro::Task<SyncResult<SyncSession>> signIn(QString email, QString password) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<SessionRestore> restoreSession() override;
    QCoro::Task<std::optional<SyncSession>> storedSession() override;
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
    QCoro::Task<SyncResult<QList<PartnerConnection>>> partnerConnections(SyncSession session) override;
    QCoro::Task<SyncResult<void>> deleteAccount(SyncSession session) override;
    QCoro::Task<SyncResult<void>> requestPasswordReset(QString email) override;
    QCoro::Task<std::optional<bool>> emailVerified(SyncSession session) override;
    QCoro::Task<SyncResult<void>> resendVerificationEmail(SyncSession session) override;

Q_SIGNALS:
    void released();

private:
    // Waits while held, then gives the switched fault, once.
    QCoro::Task<std::optional<SyncBackendError>> answer();
};
