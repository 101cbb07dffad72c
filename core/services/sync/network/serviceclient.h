#pragma once

#include "core/services/sync/network/httpexchange.h"
#include "core/services/sync/network/sessionreply.h"
#include "core/services/sync/sessionrestore.h"
#include "core/services/sync/syncresult.h"

#include <QCoroTask>
#include <QUrl>
#include <functional>
#include <memory>

class Keychain;

using QueryItems = QList<std::pair<QString, QString>>;

// What both network back ends do alike with their server: requests with JSON headers whose path
// and query replace those of the server's address, replies judged by their status (a 5xx as an
// outage), one renewal of the access token after a 401, and the access and refresh tokens kept in
// the keychain together with the account they sign in, under names that hold the server's address.
class ServiceClient {
public:
    // The error of a reply whose status is no success.
    using Judge = std::function<SyncBackendError(const HttpReply &reply)>;
    // An access token, or why there is none.
    using TokenSource = std::function<QCoro::Task<SyncResult<QString>>()>;

    // `tokenName` prefixes the keychain names of the tokens ("azure", "supabase").
    ServiceClient(QUrl baseURL, QStringView tokenName, Keychain &tokens, Judge judge,
                  std::chrono::milliseconds transferTimeout, TimerSource &timers);

    [[nodiscard]] const QUrl &baseURL() const { return m_baseURL; }
    [[nodiscard]] Keychain &keychain() const { return m_tokens; }
    [[nodiscard]] const QString &accessAccount() const { return m_accessAccount; }

    // `base` with its path replaced by `path` and its query by `query` (none when empty); the
    // values keep a "+" as "%2B", which servers would otherwise read as a space.
    [[nodiscard]] static QUrl url(const QUrl &base, const QString &path, const QueryItems &query = {});
    // A request below the server with "Content-Type" and "Accept" set to JSON.
    [[nodiscard]] HttpRequest request(HttpMethod method, const QString &path, const QueryItems &query = {},
                                      std::optional<QByteArray> body = std::nullopt) const;
    [[nodiscard]] static HttpRequest withToken(HttpRequest request, const QString &token);

    // The reply whatever its status; a transport failure is an outage with its user text.
    QCoro::Task<SyncResult<HttpReply>> send(HttpRequest request);
    // The reply when its status is a success; otherwise the judged error.
    QCoro::Task<SyncResult<HttpReply>> call(HttpRequest request);
    // Sends with the `current` token and, after a 401, once more with the `renewed` one.
    QCoro::Task<SyncResult<HttpReply>> sendAuthorized(HttpRequest request, TokenSource current, TokenSource renewed);
    // The same, with the reply judged.
    QCoro::Task<SyncResult<HttpReply>> callAuthorized(HttpRequest request, TokenSource current, TokenSource renewed);
    [[nodiscard]] SyncResult<void> validate(const HttpReply &reply) const;

    QCoro::Task<std::optional<QString>> accessToken();
    QCoro::Task<std::optional<QString>> refreshToken();
    // Keeps the reply's tokens and gives its session; a sign-in whose tokens could not be kept
    // fails, since it would look signed in only until the next launch.
    QCoro::Task<SyncResult<SyncSession>> keepSession(SessionReplyResult parsed);
    // Keeps the account the stored tokens sign in, as the server last named it.
    QCoro::Task<> keepAccount(SyncSession session);
    // The account kept with the stored tokens, without asking the server; none without tokens.
    QCoro::Task<std::optional<SyncSession>> keptSession();
    // A start whose server didn't confirm the stored session: while it can't be reached the account
    // kept with the tokens stays signed in; a server that refused them signs nobody in.
    QCoro::Task<SessionRestore> unconfirmedRestore(SyncBackendError why);
    QCoro::Task<> forgetTokens();

    // New limits for the requests to come; those under way end first, as abortAll() ends them.
    void setTransferTimeout(std::chrono::milliseconds timeout);
    void setLimits(const HttpLimits &limits);
    // Cancels every request under way: their callers resume at once with a failure. A back end
    // calls it as it goes, while its members are whole, so that no caller waits for ever.
    void abortAll() { m_http->abortAll(); }

private:
    QUrl m_baseURL;
    Keychain &m_tokens;
    Judge m_judge;
    QString m_accessAccount;
    QString m_refreshAccount;
    QString m_sessionAccount;
    TimerSource &m_timers;
    std::unique_ptr<HttpExchange> m_http;
};
