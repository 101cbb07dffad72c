#pragma once

#include "core/services/sync/network/serviceclient.h"
#include "core/services/sync/network/tokenrenewal.h"
#include "core/services/sync/syncbackend.h"
#include "platform/timer.h"

#include <QPointer>
#include <functional>
#include <memory>

class RemoteFlags;
class Keychain;

// The sync back end of the REST service: JSON over HTTPS below "/api/", bearer tokens kept in the
// keychain under the service's address, one token renewal shared by concurrent callers, change rows pushed in
// batches under deterministic ids and pulled page by page, and polling in place of a live feed.
class AzureBackend : public SyncBackend {
    Q_OBJECT
public:
    // None when the address is no https address (or http on a loopback host). It polls on the
    // given timers.
    [[nodiscard]] static std::unique_ptr<AzureBackend>
    create(QStringView baseURL, const QUuid &deviceID, Keychain &tokens, RemoteFlags *flags, TimerSource &timers);
    ~AzureBackend() override;

    [[nodiscard]] bool isConfigured() const override { return true; }
    [[nodiscard]] const QUrl &baseURL() const { return m_client.baseURL(); }

    QCoro::Task<SyncResult<SyncSession>> signUp(QString email, QString password, QString displayName) override;
    QCoro::Task<SyncResult<SyncSession>> signIn(QString email, QString password) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<SessionRestore> restoreSession() override;
    QCoro::Task<std::optional<SyncSession>> storedSession() override;

    QCoro::Task<SyncResult<void>> push(QList<RemoteChange> changes, SyncSession session) override;
    // Without a row id: the same pull from the date alone.
    QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since, SyncSession session) override;
    QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since, std::optional<QString> sinceID,
                                                      SyncSession session) override;
    QCoro::Task<SyncResult<QList<RemoteChange>>> pullWrittenBy(QUuid author, std::optional<QDateTime> since,
                                                               std::optional<QString> sinceID,
                                                               SyncSession session) override;

    // Calls `onRemoteChange` every poll interval until stopped; the first call comes after one interval.
    void startRealtime(const SyncSession &session, RemoteChangeCallback onRemoteChange) override;
    void stopRealtime() override;

    QCoro::Task<SyncResult<void>> invitePartner(QString email, SyncSession session) override;
    // The first of the account's pairs.
    QCoro::Task<SyncResult<PartnerStatus>> partnerStatus(SyncSession session) override;
    QCoro::Task<SyncResult<QList<PartnerConnection>>> partnerConnections(SyncSession session) override;
    QCoro::Task<SyncResult<void>> respondToInvite(bool accept, std::optional<QUuid> pairID,
                                                  SyncSession session) override;
    QCoro::Task<SyncResult<void>> disconnectPartner(std::optional<QUuid> pairID, SyncSession session) override;

    QCoro::Task<SyncResult<void>> deleteAccount(SyncSession session) override;
    QCoro::Task<SyncResult<void>> requestPasswordReset(QString email) override;
    QCoro::Task<std::optional<bool>> emailVerified(SyncSession session) override;
    QCoro::Task<SyncResult<void>> resendVerificationEmail(SyncSession session) override;

    void setPollInterval(std::chrono::milliseconds interval) { m_poll->setInterval(interval); }
    void setSignUpRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_client.setTransferTimeout(timeout); }
    void setHttpLimits(const HttpLimits &limits) { m_client.setLimits(limits); }

private:
    AzureBackend(QUrl baseURL, const QUuid &deviceID, Keychain &tokens, RemoteFlags *flags, TimerSource &timers);

    // A request to the service, with the bearer token when one is given.
    [[nodiscard]] HttpRequest makeRequest(const QString &path, HttpMethod method, const std::optional<QString> &token,
                                          const QueryItems &query = {},
                                          std::optional<QByteArray> body = std::nullopt) const;
    [[nodiscard]] static SyncBackendError judge(const HttpReply &reply);

    QCoro::Task<SyncResult<SyncSession>> parseSession(QByteArray body, QString fallbackEmail,
                                                      std::optional<QString> fallbackName);
    // The stored access token while it has more than a minute left, else a renewed one.
    QCoro::Task<SyncResult<QString>> validToken();
    QCoro::Task<SyncResult<SyncSession>> exchangeRefreshToken(QString refreshToken);
    // Sends with a valid access token; after a 401, renews the token and sends once more.
    QCoro::Task<SyncResult<HttpReply>> authorizedSend(HttpRequest request);
    // An authorized exchange whose reply must be a success.
    QCoro::Task<SyncResult<HttpReply>> authorizedCall(HttpRequest request);
    QCoro::Task<> upsertProfile(SyncSession session);
    void signOutLocal();
    void refreshRemoteFlags();
    void refreshRemoteFlagsOnce();
    QCoro::Task<SyncResult<void>> pushBatch(QList<RemoteChange> batch);
    // The rows after the cursor, of one author when one is given.
    QCoro::Task<SyncResult<QList<RemoteChange>>> pullRows(std::optional<QDateTime> since,
                                                          std::optional<QString> sinceID, std::optional<QUuid> author);

    ServiceClient m_client;
    TokenRenewal m_renewal;
    QUuid m_deviceID;
    QPointer<RemoteFlags> m_flags;
    std::unique_ptr<Timer> m_poll;
    std::function<void()> m_onRemoteChange;
    TimerSource &m_timers;
    std::chrono::milliseconds m_retryDelay;
    bool m_didRefreshFlags = false;
};
