/*
 * Speaks to the sync service over REST: accounts and sessions, pushing and pulling changes, and
 * partner pairs. Requests are built by makeRequest(); those that need a session go through
 * authorizedSend() or authorizedCall(), which take tokens from validToken() and m_renewal, while
 * m_client keeps the tokens and the account. News is noticed by polling: a timer calls the
 * callback given to startRealtime(), and the listener is expected to pull. The methods are
 * coroutines, so the object may be destroyed while one waits, and the destructor ends those waits
 * first.
 */
#include "core/services/sync/network/azurebackend.h"

#include "core/services/records/synctimestamp.h"
#include "core/services/sync/network/jsonreplies.h"
#include "core/services/sync/network/pullpaging.h"
#include "core/services/sync/network/remoteflags.h"
#include "core/services/sync/network/restwire.h"
#include "core/services/sync/network/serveraddress.h"
#include "platform/clock.h"
#include "platform/timerwait.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr auto defaultTimeout = 30s;
constexpr auto defaultPollInterval = 25s;
constexpr auto defaultRetryDelay = 1200ms;
const QString profileColor = u"4772FA"_s;

} // namespace

// Gives null when the address is not acceptable, so callers must check before use.
std::unique_ptr<AzureBackend> AzureBackend::create(QStringView baseURL, const QUuid &deviceID, Keychain &tokens,
                                                   RemoteFlags *flags, TimerSource &timers)
{
    const std::optional<QUrl> url = ServerAddress::acceptable(baseURL);
    if (!url)
        return nullptr;
    return std::unique_ptr<AzureBackend>(new AzureBackend(*url, deviceID, tokens, flags, timers));
}

AzureBackend::AzureBackend(QUrl baseURL, const QUuid &deviceID, Keychain &tokens, RemoteFlags *flags,
                           TimerSource &timers)
    : m_client(std::move(baseURL), u"azure", tokens, &AzureBackend::judge, defaultTimeout, timers)
    , m_renewal(m_client, [this](QString refreshToken) { return exchangeRefreshToken(std::move(refreshToken)); })
    , m_deviceID(deviceID)
    , m_flags(flags)
    , m_poll(timers.createTimer())
    , m_timers(timers)
    , m_retryDelay(defaultRetryDelay)
{
    m_poll->setInterval(defaultPollInterval);
    // A tick carries no data and asks the server nothing; it just runs the callback, if one has
    // been given.
    connect(m_poll.get(), &Timer::timeout, this, [this] {
        if (m_onRemoteChange)
            m_onRemoteChange();
    });
}

AzureBackend::~AzureBackend()
{
    // A pass or refresh waiting for a reply ends now, while every member is whole; left waiting,
    // its frame would stay for as long as the process runs.
    m_client.abortAll();
    TimerWait::endAll(*this);
}

// --- transport ---

HttpRequest AzureBackend::makeRequest(const QString &path, HttpMethod method, const std::optional<QString> &token,
                                      const QueryItems &query, std::optional<QByteArray> body) const
{
    // Without a token the request goes out bare. Callers of authorizedSend() and authorizedCall()
    // rely on this, as the token is added there.
    HttpRequest request = m_client.request(method, path, query, std::move(body));
    return token ? ServiceClient::withToken(std::move(request), *token) : request;
}

SyncBackendError AzureBackend::judge(const HttpReply &reply)
{
    // 401 gets its own kind of error so that callers can tell a refused session from other
    // failures, which carry the server's own message or else a text for the status.
    if (reply.status == 401)
        return SyncBackendError::unauthorized();
    return SyncBackendError::network(
        RestWire::serverMessage(reply.body).value_or(RestWire::genericStatusMessage(reply.status)));
}

// --- session and tokens ---

QCoro::Task<SyncResult<SyncSession>> AzureBackend::parseSession(QByteArray body, QString fallbackEmail,
                                                                std::optional<QString> fallbackName)
{
    // The result is handed on unopened, failed or not. The arguments are taken by value because a
    // coroutine outlives the caller's temporaries once it suspends.
    SessionReplyResult parsed = RestWire::parseSessionReply(body, fallbackEmail, fallbackName);
    co_return co_await m_client.keepSession(std::move(parsed));
}

// Uses the stored token unless it is about to expire by the clock; a missing one takes the same
// way to renewal.
QCoro::Task<SyncResult<QString>> AzureBackend::validToken()
{
    const std::optional<QString> stored = co_await m_client.accessToken();
    if (stored && !RestWire::isExpiring(*stored, Clock::now()))
        co_return *stored;
    co_return co_await m_renewal.renewedToken();
}

// The exchange that m_renewal runs through the callback given in the constructor. It sends its
// request without an access token, since going through validToken() would lead back to renewal.
QCoro::Task<SyncResult<SyncSession>> AzureBackend::exchangeRefreshToken(QString refreshToken)
{
    HttpRequest refresh = makeRequest(u"/api/auth/refresh"_s, HttpMethod::Post, std::nullopt, {},
                                      RestWire::textBody({ { u"refresh_token"_s, refreshToken } }));
    const SyncResult<HttpReply> reply = co_await m_client.send(std::move(refresh));
    if (!reply.isOk())
        co_return reply.error();
    const int status = reply.value().status;
    // These two mean that the server refuses the refresh token, so keeping it is pointless. Other
    // failures, such as a lost connection or a 503, leave the tokens in place for a later try.
    if (status == 401 || status == 403) {
        co_await m_client.forgetTokens();
        co_return SyncBackendError::unauthorized();
    }
    if (const SyncResult<void> valid = m_client.validate(reply.value()); !valid.isOk())
        co_return valid.error();
    co_return co_await parseSession(reply.value().body, QString(), std::nullopt);
}

// Hands over two sources of tokens: validToken() may answer with the stored one, while
// renewedToken() goes straight to renewal. Callers check the status of the reply themselves, as
// emailVerified() does.
QCoro::Task<SyncResult<HttpReply>> AzureBackend::authorizedSend(HttpRequest request)
{
    co_return co_await m_client.sendAuthorized(
        std::move(request), [this] { return validToken(); }, [this] { return m_renewal.renewedToken(); });
}

// Takes its tokens as authorizedSend() does, but its callers treat a reply that is ok as a success
// and go on to the body without looking at the status.
QCoro::Task<SyncResult<HttpReply>> AzureBackend::authorizedCall(HttpRequest request)
{
    co_return co_await m_client.callAuthorized(
        std::move(request), [this] { return validToken(); }, [this] { return m_renewal.renewedToken(); });
}

// Tries three ways in turn: the stored access token, checked by asking the server for the user; a
// renewed session; and last whatever the client can restore unconfirmed, given the renewal's
// error.
QCoro::Task<SessionRestore> AzureBackend::restoreSession()
{
    const std::optional<QString> access = co_await m_client.accessToken();
    if (access) {
        HttpRequest user = makeRequest(u"/api/auth/user"_s, HttpMethod::Get, access);
        const SyncResult<HttpReply> reply = co_await m_client.send(std::move(user));
        // Whatever goes wrong here, be it no connection, a refused token or an unreadable body,
        // falls through to the renewal below instead of ending the restore.
        if (reply.isOk() && reply.value().isSuccess()) {
            const std::optional<QJsonObject> user = JsonReplies::object(reply.value().body);
            if (const std::optional<SyncSession> session = user ? RestWire::sessionFromUser(*user) : std::nullopt) {
                co_await m_client.keepAccount(*session);
                refreshRemoteFlags();
                co_return SessionRestore::confirmed(*session);
            }
        }
    }
    const SyncResult<SyncSession> refreshed = co_await m_renewal.renewSession();
    refreshRemoteFlags();
    if (refreshed.isOk())
        co_return SessionRestore::confirmed(refreshed.value());
    co_return co_await m_client.unconfirmedRestore(refreshed.error());
}

QCoro::Task<std::optional<SyncSession>> AzureBackend::storedSession()
{
    co_return co_await m_client.keptSession();
}

// Stops the polling and leaves the tokens alone; signOut() and deleteAccount() forget those
// themselves.
void AzureBackend::signOutLocal()
{
    stopRealtime();
}

QCoro::Task<> AzureBackend::signOut()
{
    // Read before the tokens are forgotten, because the logout request below needs it. That
    // request goes last and its outcome is ignored, so an unreachable server does not keep the
    // user signed in here.
    const std::optional<QString> refreshToken = co_await m_client.refreshToken();
    signOutLocal();
    co_await m_client.forgetTokens();
    if (!refreshToken)
        co_return;
    HttpRequest logout = makeRequest(u"/api/auth/logout"_s, HttpMethod::Post, std::nullopt, {},
                                     RestWire::textBody({ { u"refresh_token"_s, *refreshToken } }));
    (void)co_await m_client.send(std::move(logout));
}

void AzureBackend::refreshRemoteFlags()
{
    if (!m_flags)
        return;
    // Runs on its own; nobody awaits it. The values are passed as parameters, not captured,
    // because the lambda object is gone after this statement while parameters live in the
    // coroutine's frame. The guarded pointers turn null when their objects are deleted, hence the
    // new test after each wait.
    [](QPointer<AzureBackend> self, QPointer<RemoteFlags> flags, QUrl base) -> QCoro::Task<> {
        std::optional<QString> token;
        std::optional<QString> stored;
        if (self)
            stored = co_await self->m_client.accessToken();
        // A refresh token alone still means there is a session: validToken() can then renew the
        // missing access token. With neither, the flags are asked for without a token.
        if (self && !stored)
            stored = co_await self->m_client.refreshToken();
        if (self && stored) {
            const SyncResult<QString> valid = co_await self->validToken();
            // A failed renewal leaves the token unset, and the flags are still fetched.
            if (valid.isOk())
                token = valid.value();
        }
        if (flags)
            co_await flags->refreshFromService(base, token);
    }(this, m_flags, m_client.baseURL());
}

void AzureBackend::refreshRemoteFlagsOnce()
{
    if (m_didRefreshFlags)
        return;
    // Set before the refresh starts, so that the push() and pull calls that follow do not start
    // another. Refreshes after signing in or restoring do not go through here.
    m_didRefreshFlags = true;
    refreshRemoteFlags();
}

// --- account operations ---

QCoro::Task<SyncResult<SyncSession>> AzureBackend::signUp(QString email, QString password, QString displayName)
{
    HttpRequest signUp = makeRequest(
        u"/api/auth/signup"_s, HttpMethod::Post, std::nullopt, {},
        RestWire::textBody({ { u"email"_s, email }, { u"password"_s, password }, { u"display_name"_s, displayName } }));
    // Uses send(), not call(), so that the 409 below can be told from other failures.
    const SyncResult<HttpReply> reply = co_await m_client.send(std::move(signUp));
    if (!reply.isOk())
        co_return reply.error();
    // The email is taken, perhaps by this same person signing up again, so the given password is
    // tried. If both tries fail, the answer is that the account exists, not the error of the
    // sign-in.
    if (reply.value().status == 409) {
        SyncResult<SyncSession> first = co_await signIn(email, password);
        if (first.isOk())
            co_return first;
        // The account may be new and not yet able to sign in; a back end going away ends the wait.
        if (co_await TimerWait::pause(m_timers, *this, m_retryDelay)) {
            SyncResult<SyncSession> second = co_await signIn(email, password);
            if (second.isOk())
                co_return second;
        }
        co_return SyncBackendError::network(
            QCoreApplication::translate("AzureBackend", "An account with that email already exists — try signing in."));
    }
    if (const SyncResult<void> status = m_client.validate(reply.value()); !status.isOk())
        co_return status.error();
    SyncResult<SyncSession> session = co_await parseSession(reply.value().body, email, displayName);
    // No profile request as in signIn(): the sign-up request already carried the display name.
    if (session.isOk())
        refreshRemoteFlags();
    co_return session;
}

QCoro::Task<SyncResult<SyncSession>> AzureBackend::signIn(QString email, QString password)
{
    HttpRequest signIn = makeRequest(u"/api/auth/signin"_s, HttpMethod::Post, std::nullopt, {},
                                     RestWire::textBody({ { u"email"_s, email }, { u"password"_s, password } }));
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(signIn));
    if (!reply.isOk())
        co_return reply.error();
    SyncResult<SyncSession> session = co_await parseSession(reply.value().body, email, std::nullopt);
    if (!session.isOk())
        co_return session;
    // Comes after parseSession(), which gives the client the new session to keep, because the
    // profile request reads its access token from there. It returns no result, so a failure does
    // not undo the sign-in.
    co_await upsertProfile(session.value());
    refreshRemoteFlags();
    co_return session;
}

QCoro::Task<> AzureBackend::upsertProfile(SyncSession session)
{
    const std::optional<QString> token = co_await m_client.accessToken();
    // Without a token the profile is left as it is.
    if (!token)
        co_return;
    HttpRequest profile =
        makeRequest(u"/api/profile"_s, HttpMethod::Post, token, {},
                    RestWire::textBody({ { u"display_name"_s, session.displayName }, { u"color"_s, profileColor } }));
    (void)co_await m_client.send(std::move(profile));
}

QCoro::Task<SyncResult<void>> AzureBackend::requestPasswordReset(QString email)
{
    HttpRequest forgot = makeRequest(u"/api/auth/password/forgot"_s, HttpMethod::Post, std::nullopt, {},
                                     RestWire::textBody({ { u"email"_s, email } }));
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(forgot));
    co_return reply.isOk() ? SyncResult<void>() : SyncResult<void>(reply.error());
}

// Has three answers: no value means unknown, so that a failed request is not taken for an
// unverified email.
QCoro::Task<std::optional<bool>> AzureBackend::emailVerified(SyncSession)
{
    HttpRequest request = makeRequest(u"/api/auth/user"_s, HttpMethod::Get, std::nullopt);
    const SyncResult<HttpReply> reply = co_await authorizedSend(std::move(request));
    if (!reply.isOk() || !reply.value().isSuccess())
        co_return std::nullopt;
    const QJsonValue verified =
        JsonReplies::object(reply.value().body).value_or(QJsonObject()).value(u"email_verified"_s);
    // A missing value, or a text such as "true", counts as unknown too.
    if (!verified.isBool())
        co_return std::nullopt;
    co_return verified.toBool();
}

QCoro::Task<SyncResult<void>> AzureBackend::resendVerificationEmail(SyncSession)
{
    HttpRequest request = makeRequest(u"/api/auth/verify/request"_s, HttpMethod::Post, std::nullopt);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    if (!reply.isOk())
        co_return reply.error();
    const std::optional<QJsonObject> object = JsonReplies::object(reply.value().body);
    // The request has already succeeded here, so a body that is not an object passes as well.
    // {"verified": true} means that no email is needed and {"sent": true} that one went out;
    // {"sent": false} alone gives the error.
    if (!object || object->value(u"verified"_s) == QJsonValue(true) || object->value(u"sent"_s) == QJsonValue(true))
        co_return SyncResult<void>();
    co_return SyncBackendError::network(QCoreApplication::translate(
        "AzureBackend", "The email couldn't be sent right now — try again in a little while."));
}

QCoro::Task<SyncResult<void>> AzureBackend::deleteAccount(SyncSession)
{
    HttpRequest request = makeRequest(u"/api/account/delete"_s, HttpMethod::Post, std::nullopt);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    if (!reply.isOk())
        co_return reply.error();
    // Reached just when the server has confirmed the deletion; after a failure the user stays
    // signed in and can try again.
    signOutLocal();
    co_await m_client.forgetTokens();
    co_return SyncResult<void>();
}

// --- change exchange ---

QCoro::Task<SyncResult<void>> AzureBackend::push(QList<RemoteChange> changes, SyncSession)
{
    refreshRemoteFlagsOnce();
    // Sends the batches in order, one at a time, and stops at the first failure; the batches
    // before it have been accepted by then. With batches of 100, 250 changes would go as 100, 100
    // and 50, as mid() cuts the last one short. An empty list sends no batch and succeeds.
    for (qsizetype start = 0; start < changes.size(); start += PullPaging::rowsPerPush) {
        QList<RemoteChange> batch = changes.mid(start, PullPaging::rowsPerPush);
        const SyncResult<void> sent = co_await pushBatch(std::move(batch));
        if (!sent.isOk())
            co_return sent;
    }
    co_return SyncResult<void>();
}

QCoro::Task<SyncResult<void>> AzureBackend::pushBatch(QList<RemoteChange> batch)
{
    QJsonArray rows;
    for (const RemoteChange &change : std::as_const(batch))
        rows.append(RestWire::changeRow(change));
    const QByteArray body = JsonReplies::compact(rows);
    HttpRequest request = makeRequest(u"/api/changes"_s, HttpMethod::Post, std::nullopt, {}, body);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    if (!reply.isOk())
        co_return reply.error();
    co_return SyncResult<void>();
}

QCoro::Task<SyncResult<QList<RemoteChange>>> AzureBackend::pull(std::optional<QDateTime> since, SyncSession session)
{
    // Without a row id the cursor is the time alone.
    co_return co_await pull(since, std::nullopt, std::move(session));
}

QCoro::Task<SyncResult<QList<RemoteChange>>> AzureBackend::pull(std::optional<QDateTime> since,
                                                                std::optional<QString> sinceID, SyncSession)
{
    co_return co_await pullRows(since, sinceID, std::nullopt);
}

QCoro::Task<SyncResult<QList<RemoteChange>>> AzureBackend::pullWrittenBy(QUuid author, std::optional<QDateTime> since,
                                                                         std::optional<QString> sinceID, SyncSession)
{
    // The same walk over the pages, narrowed to one author.
    co_return co_await pullRows(since, sinceID, author);
}

// Walks the server's changes page by page. The cursor is a pair, the time and the id of the last
// row seen, because several rows may share one time and the id tells where among them to go on.
// Both are copies, so the caller's cursor does not move.
QCoro::Task<SyncResult<QList<RemoteChange>>>
AzureBackend::pullRows(std::optional<QDateTime> since, std::optional<QString> sinceID, std::optional<QUuid> author)
{
    refreshRemoteFlagsOnce();
    // Cleared first so that the flag speaks of this pull; it is set again just when the loop runs
    // out of pages.
    setLastPullWasCut(false);
    QList<RemoteChange> result;
    const QString device = UuidText::format(m_deviceID);
    // A page too large to take goes again in smaller pages, so that large rows slow a pull down
    // without stopping it.
    int pageRows = PullPaging::rowsPerPage;
    for (int page = 0; page < PullPaging::pagesPerPull; ++page) {
        // The lambda refers to since and sinceID, which move on after each page. That holds
        // because the page is awaited within this statement, while these locals are alive.
        const SyncResult<QList<QJsonObject>> rows = co_await PullPaging::page(pageRows, [&](int limit) {
            QueryItems query { { u"device"_s, device }, { u"limit"_s, QString::number(limit) } };
            if (author)
                query.append({ u"author"_s, UuidText::format(*author) });
            if (since)
                query.append({ u"since"_s, SyncTimestamp::formatFractional(*since) });
            if (sinceID)
                query.append({ u"since_id"_s, *sinceID });
            HttpRequest request = makeRequest(u"/api/changes"_s, HttpMethod::Get, std::nullopt, query);
            request.replyLimit = PullPaging::pageReplyBytes;
            return authorizedCall(std::move(request));
        });
        // An error drops the rows of the earlier pages too, so the caller gets either an error or
        // a list without a gap.
        if (!rows.isOk())
            co_return rows.error();
        for (const QJsonObject &row : rows.value()) {
            // A row that does not decode is skipped. The cursor below is taken from the raw rows,
            // so such a row at the end of a page does not hold up the pull.
            if (std::optional<RemoteChange> change = RestWire::decodeChange(row))
                result.append(std::move(*change));
        }
        // A page that is not full is the last: 137 rows where 200 were asked for end the pull.
        // When the count comes out even, one more request returns an empty page and ends here,
        // which also keeps last() below from being called on an empty list.
        if (rows.value().size() != pageRows)
            co_return result;
        const QJsonValue lastTime = rows.value().last().value(u"updated_at"_s);
        const QJsonValue lastID = rows.value().last().value(u"id"_s);
        const std::optional<QDateTime> nextSince =
            lastTime.isString() ? SyncTimestamp::parse(lastTime.toString()) : std::nullopt;
        // Without both halves of the cursor the next page cannot be asked for, so what has arrived
        // is returned.
        if (!nextSince || !lastID.isString())
            co_return result;
        // A page that ends where it began would be asked for again and again.
        if (since == nextSince && sinceID == lastID.toString())
            co_return result;
        since = nextSince;
        sinceID = lastID.toString();
    }
    // More rows wait than one pull takes; the next pass goes on from the cursor reached.
    setLastPullWasCut(true);
    co_return result;
}

// --- polling ---

void AzureBackend::startRealtime(const SyncSession &, RemoteChangeCallback onRemoteChange)
{
    // Set before the timer starts; a second call replaces the callback and restarts the interval.
    m_onRemoteChange = std::move(onRemoteChange);
    m_poll->start();
}

void AzureBackend::stopRealtime()
{
    // The callback stays stored but is not called while the timer rests.
    m_poll->stop();
}

// --- partner pairs ---

QCoro::Task<SyncResult<void>> AzureBackend::invitePartner(QString email, SyncSession)
{
    const QByteArray body = RestWire::textBody({ { u"email"_s, email } });
    HttpRequest request = makeRequest(u"/api/pairs/invite"_s, HttpMethod::Post, std::nullopt, {}, body);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    co_return reply.isOk() ? SyncResult<void>() : SyncResult<void>(reply.error());
}

QCoro::Task<SyncResult<void>> AzureBackend::respondToInvite(bool accept, std::optional<QUuid> pairID, SyncSession)
{
    QJsonObject answer { { u"accept"_s, accept } };
    // Left out of the body, not sent as null, when no pair is named.
    if (pairID)
        answer.insert(u"pairID"_s, UuidText::format(*pairID));
    const QByteArray body = JsonReplies::compact(answer);
    HttpRequest request = makeRequest(u"/api/pairs/respond"_s, HttpMethod::Post, std::nullopt, {}, body);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    co_return reply.isOk() ? SyncResult<void>() : SyncResult<void>(reply.error());
}

QCoro::Task<SyncResult<void>> AzureBackend::disconnectPartner(std::optional<QUuid> pairID, SyncSession)
{
    QueryItems query;
    // The pair goes into the query, as this request is sent without a body.
    if (pairID)
        query.append({ u"pair"_s, UuidText::format(*pairID) });
    HttpRequest request = makeRequest(u"/api/pairs"_s, HttpMethod::Delete, std::nullopt, query);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    co_return reply.isOk() ? SyncResult<void>() : SyncResult<void>(reply.error());
}

QCoro::Task<SyncResult<QList<PartnerConnection>>> AzureBackend::partnerConnections(SyncSession)
{
    HttpRequest request = makeRequest(u"/api/pairs/status"_s, HttpMethod::Get, std::nullopt);
    const SyncResult<HttpReply> reply = co_await authorizedCall(std::move(request));
    if (!reply.isOk())
        co_return reply.error();
    // Passes on the decoder's result as it is, whether a list or an error.
    co_return RestWire::decodePairs(reply.value().body);
}

// Reduces the connections to the first in the order received. An empty list is not an error but
// the status "none" without a partner, while a failed request stays an error, so the two can be
// told apart.
QCoro::Task<SyncResult<PartnerStatus>> AzureBackend::partnerStatus(SyncSession session)
{
    SyncResult<QList<PartnerConnection>> connections = co_await partnerConnections(std::move(session));
    if (!connections.isOk())
        co_return connections.error();
    if (connections.value().isEmpty())
        co_return PartnerStatus { u"none"_s, std::nullopt };
    co_return PartnerStatus { connections.value().first().status, connections.value().first().partner };
}
