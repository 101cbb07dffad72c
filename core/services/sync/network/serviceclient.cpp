/*
 * Sends JSON requests to one server, turns failures into SyncBackendError values, and keeps that
 * server's tokens and account in the keychain. send() reports only transport failures, call() adds
 * the judging of the status, and the authorized forms add a token and a single renewal around the
 * same send(). A session is stored, read and forgotten through three keychain entries that belong
 * together. The HttpExchange is replaced whole when its limits change, so a change of limits ends
 * the requests under way.
 */
#include "core/services/sync/network/serviceclient.h"

#include "core/services/sync/network/serveraddress.h"
#include "platform/keychain/keychain.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

// The account names are computed from m_baseURL and not from the parameter, which has been moved
// from by then. This needs m_baseURL to stay declared before them in the class.
ServiceClient::ServiceClient(QUrl baseURL, QStringView tokenName, Keychain &tokens, Judge judge,
                             std::chrono::milliseconds transferTimeout, TimerSource &timers)
    : m_baseURL(std::move(baseURL))
    , m_tokens(tokens)
    , m_judge(std::move(judge))
    , m_accessAccount(ServerAddress::keychainAccount(tokenName.toString() + u".accessToken"_s, m_baseURL))
    , m_refreshAccount(ServerAddress::keychainAccount(tokenName.toString() + u".refreshToken"_s, m_baseURL))
    , m_sessionAccount(ServerAddress::keychainAccount(tokenName.toString() + u".session"_s, m_baseURL))
    , m_timers(timers)
    , m_http(std::make_unique<HttpExchange>(transferTimeout, timers))
{
}

void ServiceClient::setTransferTimeout(std::chrono::milliseconds timeout)
{
    // Replacing m_http destroys the exchange that the waiting callers depend on, so they are
    // resumed with a failure while it still exists.
    abortAll();
    m_http = std::make_unique<HttpExchange>(timeout, m_timers);
}

void ServiceClient::setLimits(const HttpLimits &limits)
{
    abortAll();
    m_http = std::make_unique<HttpExchange>(limits, m_timers);
}

QUrl ServiceClient::url(const QUrl &base, const QString &path, const QueryItems &query)
{
    // The path is replaced, not appended: a base whose path is "/a" asked for "/b" gives "/b".
    QUrl url = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    url.setPath(path);
    if (!query.isEmpty()) {
        QUrlQuery items;
        // Only values have their "+" encoded, so "a+b" goes out as "a%2Bb"; keys go in as given.
        for (const auto &[key, value] : query)
            items.addQueryItem(key, QString(value).replace(u'+', u"%2B"_s));
        url.setQuery(items);
    }
    return url;
}

HttpRequest ServiceClient::request(HttpMethod method, const QString &path, const QueryItems &query,
                                   std::optional<QByteArray> body) const
{
    return { method,
             url(m_baseURL, path, query),
             { { "Content-Type", "application/json" }, { "Accept", "application/json" } },
             std::move(body) };
}

HttpRequest ServiceClient::withToken(HttpRequest request, const QString &token)
{
    request.addHeader("Authorization", "Bearer " + token.toUtf8());
    return request;
}

SyncResult<void> ServiceClient::validate(const HttpReply &reply) const
{
    if (reply.isSuccess())
        return {};
    // The judge runs for a 5xx too, as its text is reused: a 503 becomes an outage with the judged
    // wording, while a 404 keeps the judged error itself.
    const SyncBackendError judged = m_judge(reply);
    // The server is there but can't serve: as for no answer, a later try may get through.
    if (reply.status >= 500 && reply.status <= 599)
        return SyncBackendError::unreachable(judged.localizedDescription());
    return judged;
}

QCoro::Task<SyncResult<HttpReply>> ServiceClient::send(HttpRequest request)
{
    HttpOutcome outcome = co_await m_http->send(std::move(request));
    // An over-long reply is told apart from an outage, so that a caller can ask again for less.
    if (!outcome.reply)
        co_return outcome.overLong ? SyncBackendError::overLong(outcome.failure)
                                   : SyncBackendError::unreachable(outcome.failure);
    co_return std::move(*outcome.reply);
}

QCoro::Task<SyncResult<HttpReply>> ServiceClient::call(HttpRequest request)
{
    SyncResult<HttpReply> reply = co_await send(std::move(request));
    if (!reply.isOk())
        co_return reply;
    // The error takes the place of the reply, so a caller that must tell statuses apart, such as a
    // 404 from a 409, needs send() instead.
    if (const SyncResult<void> status = validate(reply.value()); !status.isOk())
        co_return status.error();
    co_return reply;
}

QCoro::Task<SyncResult<HttpReply>> ServiceClient::sendAuthorized(HttpRequest request, TokenSource current,
                                                                 TokenSource renewed)
{
    QCoro::Task<SyncResult<QString>> currentToken = current();
    const SyncResult<QString> token = co_await currentToken;
    if (!token.isOk())
        co_return token.error();
    // The first attempt works on a copy, because the request must still be without a token when
    // the renewed one is added below.
    HttpRequest first = withToken(request, token.value());
    SyncResult<HttpReply> reply = co_await send(std::move(first));
    // A transport failure and each status but 401 go back as they are, without a renewal.
    if (!reply.isOk() || reply.value().status != 401)
        co_return reply;
    QCoro::Task<SyncResult<QString>> renewing = renewed();
    const SyncResult<QString> renewedToken = co_await renewing;
    if (!renewedToken.isOk())
        co_return renewedToken.error();
    // There is no third attempt: a second 401 is returned as the reply, and callAuthorized() turns
    // it into the judged error.
    HttpRequest second = withToken(std::move(request), renewedToken.value());
    co_return co_await send(std::move(second));
}

QCoro::Task<SyncResult<HttpReply>> ServiceClient::callAuthorized(HttpRequest request, TokenSource current,
                                                                 TokenSource renewed)
{
    SyncResult<HttpReply> reply = co_await sendAuthorized(std::move(request), std::move(current), std::move(renewed));
    if (!reply.isOk())
        co_return reply;
    if (const SyncResult<void> status = validate(reply.value()); !status.isOk())
        co_return status.error();
    co_return reply;
}

QCoro::Task<std::optional<QString>> ServiceClient::accessToken()
{
    co_return co_await m_tokens.get(m_accessAccount);
}

QCoro::Task<std::optional<QString>> ServiceClient::refreshToken()
{
    co_return co_await m_tokens.get(m_refreshAccount);
}

QCoro::Task<SyncResult<SyncSession>> ServiceClient::keepSession(SessionReplyResult parsed)
{
    if (!parsed.reply)
        co_return SyncBackendError::network(parsed.failure);
    // The refresh token is written only after the access token was stored, and the account only
    // after both.
    QCoro::Task<bool> keepAccess = m_tokens.set(parsed.reply->accessToken, m_accessAccount);
    bool stored = co_await keepAccess;
    if (stored) {
        QCoro::Task<bool> keepRefresh = m_tokens.set(parsed.reply->refreshToken, m_refreshAccount);
        stored = co_await keepRefresh;
    }
    // One token may have been stored before the other failed. Removing all entries leaves no half
    // session behind, and takes an earlier session of this server with it.
    if (!stored) {
        co_await forgetTokens();
        co_return SyncBackendError::network(
            QCoreApplication::translate("ServiceClient",
                                        "Couldn't keep your sign-in on this computer — check that the system keyring "
                                        "is running, then sign in again."));
    }
    co_await keepAccount(parsed.reply->session);
    co_return parsed.reply->session;
}

QCoro::Task<> ServiceClient::keepAccount(SyncSession session)
{
    // Without it a start that can't reach the server can't name the account; the tokens still work.
    (void)co_await m_tokens.set(QString::fromUtf8(QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact)),
                                m_sessionAccount);
}

QCoro::Task<std::optional<SyncSession>> ServiceClient::keptSession()
{
    // Either token is enough to count as signed in, since a refresh token alone can still obtain
    // an access token.
    if (!co_await accessToken() && !co_await refreshToken())
        co_return std::nullopt;
    const std::optional<QString> kept = co_await m_tokens.get(m_sessionAccount);
    // Text that is no JSON object reaches fromJson() as an empty object.
    co_return kept ? SyncSession::fromJson(QJsonDocument::fromJson(kept->toUtf8()).object()) : std::nullopt;
}

QCoro::Task<SessionRestore> ServiceClient::unconfirmedRestore(SyncBackendError why)
{
    // Only an outage leaves open whether the session is valid. Each other error gives no session,
    // even when an account is kept.
    if (!why.isOutage())
        co_return SessionRestore::none();
    const std::optional<SyncSession> session = co_await keptSession();
    if (!session)
        co_return SessionRestore::none();
    co_return SessionRestore::kept(*session, why);
}

QCoro::Task<> ServiceClient::forgetTokens()
{
    co_await m_tokens.remove(m_accessAccount);
    co_await m_tokens.remove(m_refreshAccount);
    co_await m_tokens.remove(m_sessionAccount);
}
