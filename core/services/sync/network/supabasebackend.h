#pragma once

#include "core/services/sync/network/serviceclient.h"
#include "core/services/sync/network/tokenrenewal.h"
#include "core/services/sync/syncbackend.h"
#include "platform/timer.h"

#include <QPointer>
#include <functional>
#include <memory>

class RealtimeFeed;
class RemoteFlags;
class Keychain;

// The sync back end of a hosted database project: authentication under "auth/v1/", the sign-up
// function, the change, pair and profile tables under "rest/v1/" and a realtime socket that
// wakes the engine when another device writes. Tokens live in the keychain under the project's
// address, so another project starts signed out.
class SupabaseBackend : public SyncBackend {
    Q_OBJECT
public:
    // None when the address is blank, unparsable, not https (http only on a loopback host) or
    // without a host, or when the key is blank. The address is trimmed; the key is kept as given.
    // Its live feed runs on the given timers.
    [[nodiscard]] static std::unique_ptr<SupabaseBackend> create(QStringView urlString, const QString &apiKey,
                                                                 const QUuid &deviceID, Keychain &tokens,
                                                                 RemoteFlags *flags, TimerSource &timers);
    ~SupabaseBackend() override;

    [[nodiscard]] bool isConfigured() const override { return true; }
    [[nodiscard]] const QUrl &baseURL() const { return m_client.baseURL(); }

    QCoro::Task<SyncResult<SyncSession>> signUp(QString email, QString password, QString displayName) override;
    QCoro::Task<SyncResult<SyncSession>> signIn(QString email, QString password) override;
    QCoro::Task<> signOut() override;
    QCoro::Task<SessionRestore> restoreSession() override;
    QCoro::Task<std::optional<SyncSession>> storedSession() override;

    QCoro::Task<SyncResult<void>> push(QList<RemoteChange> changes, SyncSession session) override;
    using SyncBackend::pull;
    QCoro::Task<SyncResult<QList<RemoteChange>>> pull(std::optional<QDateTime> since, SyncSession session) override;
    QCoro::Task<SyncResult<QList<RemoteChange>>> pullWrittenBy(QUuid author, std::optional<QDateTime> since,
                                                               std::optional<QString> sinceID,
                                                               SyncSession session) override;

    void startRealtime(const SyncSession &session, RemoteChangeCallback onRemoteChange) override;
    void stopRealtime() override;
    [[nodiscard]] RealtimeFeed &realtimeFeed() { return *m_feed; }

    QCoro::Task<SyncResult<void>> invitePartner(QString email, SyncSession session) override;
    // The first of the account's pairs.
    QCoro::Task<SyncResult<PartnerStatus>> partnerStatus(SyncSession session) override;
    QCoro::Task<SyncResult<QList<PartnerConnection>>> partnerConnections(SyncSession session) override;
    QCoro::Task<SyncResult<void>> respondToInvite(bool accept, std::optional<QUuid> pairID,
                                                  SyncSession session) override;
    QCoro::Task<SyncResult<void>> disconnectPartner(std::optional<QUuid> pairID, SyncSession session) override;

    // The feed carries the changes, not the pairs: a signed-in device is woken this often as well,
    // so that a pairing's end or an invitation reaches it without a change of its own.
    static constexpr std::chrono::seconds pairsPollInterval { 60 };

    void setSignUpRetryDelay(std::chrono::milliseconds delay) { m_retryDelay = delay; }
    void setHttpLimits(const HttpLimits &limits) { m_client.setLimits(limits); }

private:
    SupabaseBackend(QUrl baseURL, QString apiKey, const QUuid &deviceID, Keychain &tokens, RemoteFlags *flags,
                    TimerSource &timers);

    // A request to the project, with its key.
    [[nodiscard]] HttpRequest request(HttpMethod method, const QString &path, const QueryItems &query,
                                      std::optional<QByteArray> body) const;
    [[nodiscard]] HttpRequest refreshRequest(const QString &refreshToken) const;
    [[nodiscard]] static SyncBackendError judge(const HttpReply &reply);

    QCoro::Task<SyncResult<SyncSession>> parseSession(QByteArray body, QString fallbackEmail,
                                                      std::optional<QString> fallbackName);
    QCoro::Task<SyncResult<SyncSession>> legacySignUp(QString email, QString password, QString displayName);
    QCoro::Task<SyncResult<void>> upsertProfile(SyncSession session);
    QCoro::Task<SyncResult<SyncSession>> exchangeRefreshToken(QString refreshToken);
    // The rows after the date, of one author when one is given.
    QCoro::Task<SyncResult<QList<RemoteChange>>> pullRows(std::optional<QDateTime> since, std::optional<QUuid> author);
    // The stored access token, or a renewed one when none is stored.
    QCoro::Task<SyncResult<QString>> accessToken();
    // Sends with the access token; after a 401, renews it and sends once more.
    QCoro::Task<SyncResult<HttpReply>> callWithRetry(HttpRequest request);
    QCoro::Task<SyncResult<std::optional<SyncSession>>> fetchProfile(QString id, QString token);
    QCoro::Task<SyncResult<void>> deletePair(QString ownID, QString pairID, QString token);
    void refreshRemoteFlags();
    void refreshRemoteFlagsOnce();

    ServiceClient m_client;
    TokenRenewal m_renewal;
    QString m_apiKey;
    QUuid m_deviceID;
    QPointer<RemoteFlags> m_flags;
    std::unique_ptr<RealtimeFeed> m_feed;
    std::unique_ptr<Timer> m_pairsPoll;
    RemoteChangeCallback m_onPoll;
    TimerSource &m_timers;
    std::chrono::milliseconds m_retryDelay;
    bool m_didRefreshFlags = false;
};
