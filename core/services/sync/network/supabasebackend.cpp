/*
 * Signs the user in to a hosted project and exchanges changes and partner pairs with its REST
 * endpoints. ServiceClient carries the requests and keeps the tokens; the code here adds the
 * project key, judges errors and supplies exchangeRefreshToken() to m_renewal. Pushes and pulls go
 * through callWithRetry(), so a 401 costs one renewal, while the pair methods fetch a token once
 * and use it for all their requests. A pull reports through its result and through the last-pull
 * state, which belong together. Waiting calls are ended in the destructor, before the members go.
 */
#include "core/services/sync/network/supabasebackend.h"

#include "core/services/records/synctimestamp.h"
#include "core/services/sync/network/changerow.h"
#include "core/services/sync/network/hostedwire.h"
#include "core/services/sync/network/jsonreplies.h"
#include "core/services/sync/network/pullpaging.h"
#include "core/services/sync/network/realtimefeed.h"
#include "core/services/sync/network/remoteflags.h"
#include "core/services/sync/network/restwire.h"
#include "core/services/sync/network/serveraddress.h"
#include "platform/keychain/keychain.h"
#include "platform/log.h"
#include "platform/timerwait.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
constexpr auto requestTimeout = 30s;
// The wait between the two sign-ins that signUp() tries for a new account.
constexpr auto initialRetryDelay = 1200ms;
// The paths have no leading slash; request() adds it.
const QString changesPath = u"rest/v1/zelto_changes"_s;
const QString pairsPath = u"rest/v1/zelto_pairs"_s;
const QString profilesPath = u"rest/v1/zelto_profiles"_s;

// How many rows a change touched, from the "Content-Range" of a counted request ("0-1/2",
// "*/0"); none when the server did not count.
std::optional<qint64> changedRowCount(const HttpReply &reply)
{
    const QByteArray range = reply.header("Content-Range");
    const qsizetype slash = range.lastIndexOf('/');
    bool ok = false;
    // Without a slash `ok` stays false, so the 0 chosen here is not taken for a count of no rows.
    const qint64 total = slash < 0 ? 0 : range.mid(slash + 1).toLongLong(&ok);
    return ok ? std::optional(total) : std::nullopt;
}

} // namespace

std::unique_ptr<SupabaseBackend> SupabaseBackend::create(QStringView urlString, const QString &apiKey,
                                                         const QUuid &deviceID, Keychain &tokens, RemoteFlags *flags,
                                                         TimerSource &timers)
{
    const std::optional<QUrl> url = ServerAddress::acceptable(urlString);
    // An empty key counts as blank too, as all_of() holds for an empty range.
    const bool keyIsBlank =
        std::all_of(apiKey.cbegin(), apiKey.cend(), [](QChar c) { return c == u' ' || c == u'\t'; });
    // A null pointer is the only sign of refusal, so callers must test the result before using it.
    if (!url || keyIsBlank)
        return nullptr;
    return std::unique_ptr<SupabaseBackend>(new SupabaseBackend(*url, apiKey, deviceID, tokens, flags, timers));
}

// The feed is built from m_client and m_apiKey, so both must be declared before m_feed in the
// class. The renewal's callback holds `this`, which ties m_renewal to the lifetime of this object.
SupabaseBackend::SupabaseBackend(QUrl baseURL, QString apiKey, const QUuid &deviceID, Keychain &tokens,
                                 RemoteFlags *flags, TimerSource &timers)
    : m_client(std::move(baseURL), u"supabase", tokens, &SupabaseBackend::judge, requestTimeout, timers)
    , m_renewal(m_client, [this](QString refreshToken) { return exchangeRefreshToken(std::move(refreshToken)); })
    , m_apiKey(std::move(apiKey))
    , m_deviceID(deviceID)
    , m_flags(flags)
    , m_feed(std::make_unique<RealtimeFeed>(HostedWire::socketUrl(m_client.baseURL(), m_apiKey), tokens,
                                            m_client.accessAccount(), timers))
    , m_pairsPoll(timers.createTimer())
    , m_timers(timers)
    , m_retryDelay(initialRetryDelay)
{
    m_pairsPoll->setInterval(pairsPollInterval);
    // The callback is set by startRealtime(), so it is tested before the call. Naming `this` as
    // the context ends the connection together with the object.
    connect(m_pairsPoll.get(), &Timer::timeout, this, [this] {
        if (m_onPoll)
            m_onPoll();
    });
}

SupabaseBackend::~SupabaseBackend()
{
    // A pass or refresh waiting for a reply ends now, while every member is whole; left waiting,
    // its frame would stay for as long as the process runs.
    m_client.abortAll();
    // This ends the pause in signUp(), whose second sign-in is then not tried.
    TimerWait::endAll(*this);
}

// --- transport ---

HttpRequest SupabaseBackend::request(HttpMethod method, const QString &path, const QueryItems &query,
                                     std::optional<QByteArray> body) const
{
    // The project key goes with every request built here. It is separate from the "Authorization"
    // header, which withToken() adds where a request needs one.
    HttpRequest request = m_client.request(method, u'/' + path, query, std::move(body));
    request.addHeader("apikey", m_apiKey.toUtf8());
    return request;
}

HttpRequest SupabaseBackend::refreshRequest(const QString &refreshToken) const
{
    // The refresh token travels in the body and no "Authorization" header is set, so the exchange
    // also works once the access token has run out.
    return request(HttpMethod::Post, u"auth/v1/token"_s, { { u"grant_type"_s, u"refresh_token"_s } },
                   JsonReplies::compact(QJsonObject { { u"refresh_token"_s, refreshToken } }));
}

SyncBackendError SupabaseBackend::judge(const HttpReply &reply)
{
    const std::optional<QString> message = HostedWire::serverMessage(reply.body);
    // A 401 is judged by its status alone, whatever message came with it.
    if (reply.status == 401)
        return SyncBackendError::unauthorized();
    // A row policy that refuses a write is no reason to sign the user out; a refused token is.
    if (reply.status == 403) {
        // A code such as "PGRST301", or a message that mentions a JWT, means the token was
        // refused. A code such as "42501" is a denied write and falls through to a network error
        // with the server's message.
        const QJsonValue code = JsonReplies::object(reply.body).value_or(QJsonObject()).value(u"code"_s);
        if (code.toString().startsWith(u"PGRST3"_s) || message.value_or(QString()).contains(u"JWT"_s))
            return SyncBackendError::unauthorized();
    }
    // A 5xx ends here as well; ServiceClient::validate() then takes over the text and makes it an
    // outage.
    return SyncBackendError::network(message.value_or(RestWire::genericStatusMessage(reply.status)));
}

// --- session and auth ---

QCoro::Task<SyncResult<SyncSession>> SupabaseBackend::parseSession(QByteArray body, QString fallbackEmail,
                                                                   std::optional<QString> fallbackName)
{
    SessionReplyResult parsed = HostedWire::parseSessionReply(body, fallbackEmail, fallbackName);
    // An unreadable body comes back from here as an error with its failure text. Success means
    // that the tokens are already in the keychain, where later requests read them.
    co_return co_await m_client.keepSession(std::move(parsed));
}

QCoro::Task<SyncResult<SyncSession>> SupabaseBackend::signIn(QString email, QString password)
{
    const QByteArray body = JsonReplies::compact(QJsonObject { { u"email"_s, email }, { u"password"_s, password } });
    // The password goes in the body; only the grant type is part of the query.
    HttpRequest token = request(HttpMethod::Post, u"auth/v1/token"_s, { { u"grant_type"_s, u"password"_s } }, body);
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(token));
    if (!reply.isOk())
        co_return reply.error();
    // The tokens must be stored before the profile is written, as upsertProfile() reads the access
    // token back from the keychain. Its result is dropped, so a failed profile write doesn't undo
    // the sign-in.
    SyncResult<SyncSession> session = co_await parseSession(reply.value().body, email, std::nullopt);
    if (!session.isOk())
        co_return session;
    (void)co_await upsertProfile(session.value());
    refreshRemoteFlags();
    co_return session;
}

// Creates the account through the project's own function and then signs in with the same details.
// A 404 means the project has no such function and leads to legacySignUp(). A 409 means the
// account exists, and the sign-in is still tried, so a user who signs up again with the right
// password gets in.
QCoro::Task<SyncResult<SyncSession>> SupabaseBackend::signUp(QString email, QString password, QString displayName)
{
    const QByteArray body = JsonReplies::compact(
        QJsonObject { { u"email"_s, email }, { u"password"_s, password }, { u"display_name"_s, displayName } });
    // Nobody is signed in yet, so the project key also serves as the bearer token.
    HttpRequest function =
        ServiceClient::withToken(request(HttpMethod::Post, u"functions/v1/zelto-signup"_s, {}, body), m_apiKey);
    // Sent without judging, because 404 and 409 choose the next step here and call() would turn
    // both into errors.
    const SyncResult<HttpReply> reply = co_await m_client.send(std::move(function));
    if (!reply.isOk())
        co_return reply.error();
    const int status = reply.value().status;
    if (status == 404)
        co_return co_await legacySignUp(email, password, displayName);
    if (status != 409) {
        if (const SyncResult<void> valid = m_client.validate(reply.value()); !valid.isOk())
            co_return valid.error();
        // Only a JSON true stops here. A missing member, an unreadable body or the text "true"
        // goes on to the sign-in.
        const QJsonValue confirm =
            JsonReplies::object(reply.value().body).value_or(QJsonObject()).value(u"confirm_email"_s);
        if (confirm == QJsonValue(true))
            co_return SyncBackendError::network(
                QCoreApplication::translate("SupabaseBackend",
                                            "Almost done — tap the link we emailed to %1, then sign in here.")
                    .arg(email));
    }
    SyncResult<SyncSession> first = co_await signIn(email, password);
    if (first.isOk())
        co_return first;
    // This is reached only after the sign-in failed, so the existing account has another password
    // or can't be signed in now.
    if (status == 409)
        co_return SyncBackendError::network(QCoreApplication::translate(
            "SupabaseBackend", "An account with that email already exists — try signing in."));
    // The project may not let the new account sign in at once; a back end going away ends the wait.
    if (co_await TimerWait::pause(m_timers, *this, m_retryDelay)) {
        SyncResult<SyncSession> second = co_await signIn(email, password);
        if (second.isOk())
            co_return second;
    }
    // The account exists by now, but there is no session to return. The result is therefore an
    // error whose text tells the user how to finish.
    co_return SyncBackendError::network(QCoreApplication::translate(
        "SupabaseBackend", "Your account was created — tap Sign In with the same email and password to finish."));
}

QCoro::Task<SyncResult<SyncSession>> SupabaseBackend::legacySignUp(QString email, QString password, QString displayName)
{
    // This endpoint takes the display name inside "data", where the function above takes it at the
    // top level.
    const QByteArray body =
        JsonReplies::compact(QJsonObject { { u"email"_s, email },
                                           { u"password"_s, password },
                                           { u"data"_s, QJsonObject { { u"display_name"_s, displayName } } } });
    HttpRequest signUp = request(HttpMethod::Post, u"auth/v1/signup"_s, {}, body);
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(signUp));
    if (!reply.isOk())
        co_return reply.error();
    const QJsonObject object = JsonReplies::object(reply.value().body).value_or(QJsonObject());
    const QJsonObject user = object.value(u"user"_s).toObject();
    // A project that wants the address confirmed replies without tokens, and the time of its
    // message stands either at the top level or under "user". An unreadable body is not counted as
    // such: it goes on to parseSession(), which gives the failure text.
    const bool awaitsConfirmation = !object.isEmpty() && !object.contains(u"access_token"_s)
        && (object.contains(u"confirmation_sent_at"_s) || user.contains(u"confirmation_sent_at"_s));
    if (awaitsConfirmation)
        co_return SyncBackendError::network(
            QCoreApplication::translate("SupabaseBackend",
                                        "Account created — confirm the link sent to %1, then sign in.")
                .arg(email));
    // As in signIn(), the tokens are stored before the profile is written. The name just typed is
    // passed on as the fallback.
    SyncResult<SyncSession> session = co_await parseSession(reply.value().body, email, displayName);
    if (!session.isOk())
        co_return session;
    (void)co_await upsertProfile(session.value());
    refreshRemoteFlags();
    co_return session;
}

QCoro::Task<SyncResult<void>> SupabaseBackend::upsertProfile(SyncSession session)
{
    // Without a stored token there is nobody to write as, and that counts as success, not as a
    // failure.
    const std::optional<QString> token = co_await m_client.accessToken();
    if (!token)
        co_return SyncResult<void>();
    // The row holds e-mail, name and a fixed color, so each sign-in writes all three again over an
    // existing profile.
    const QJsonArray rows { QJsonObject { { u"id"_s, UuidText::format(session.accountID) },
                                          { u"email"_s, session.email },
                                          { u"display_name"_s, session.displayName },
                                          { u"color"_s, u"4772FA"_s } } };
    HttpRequest upsert =
        ServiceClient::withToken(request(HttpMethod::Post, profilesPath, {}, JsonReplies::compact(rows)), *token);
    // Merging duplicates turns the insert into an update when the id is already there, and the
    // minimal return keeps the row out of the reply.
    upsert.addHeader("Prefer", "resolution=merge-duplicates,return=minimal");
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(upsert));
    co_return reply.isOk() ? SyncResult<void>() : SyncResult<void>(reply.error());
}

// Asks the server whom the stored access token belongs to, and renews the session when that gives
// no usable answer. Only when the renewal fails too does unconfirmedRestore() decide: an outage
// keeps the stored account signed in, a refusal signs nobody in.
QCoro::Task<SessionRestore> SupabaseBackend::restoreSession()
{
    const std::optional<QString> access = co_await m_client.accessToken();
    if (!access) {
        // The announcement is for signed-out users as well; the fetch then runs without a token.
        refreshRemoteFlags();
        co_return SessionRestore::none();
    }
    HttpRequest lookup =
        ServiceClient::withToken(request(HttpMethod::Get, u"auth/v1/user"_s, {}, std::nullopt), *access);
    // Any failure of the lookup, even a missing reply, falls through to the renewal below and is
    // not returned.
    const SyncResult<HttpReply> user = co_await m_client.send(std::move(lookup));
    if (user.isOk() && user.value().isSuccess()) {
        if (std::optional<SyncSession> session = HostedWire::parseUser(user.value().body)) {
            // The stored account is brought up to date while the server answers, so that a later
            // start without a connection shows the current name and address.
            co_await m_client.keepAccount(*session);
            refreshRemoteFlags();
            co_return SessionRestore::confirmed(*session);
        }
    }
    const SyncResult<SyncSession> session = co_await m_renewal.renewSession();
    // The error of the renewal decides here, not that of the lookup: exchangeRefreshToken() has
    // already sorted outages from refusals.
    if (!session.isOk())
        co_return co_await m_client.unconfirmedRestore(session.error());
    refreshRemoteFlags();
    co_return SessionRestore::confirmed(session.value());
}

QCoro::Task<std::optional<SyncSession>> SupabaseBackend::storedSession()
{
    co_return co_await m_client.keptSession();
}

// The step that m_renewal runs to turn a refresh token into a new session. It must tell an outage
// from a refusal, because restoreSession() signs the user out on a refusal only.
QCoro::Task<SyncResult<SyncSession>> SupabaseBackend::exchangeRefreshToken(QString refreshToken)
{
    const SyncResult<HttpReply> reply = co_await m_client.send(refreshRequest(refreshToken));
    if (!reply.isOk())
        co_return reply.error();
    if (!reply.value().isSuccess()) {
        // A server that can't serve now hasn't refused the token; any other failure has.
        const SyncResult<void> judged = m_client.validate(reply.value());
        // A 503 is an outage here and leaves the stored account usable, while a 400 becomes
        // unauthorized whatever its text says.
        co_return judged.error().isOutage() ? judged.error() : SyncBackendError::unauthorized();
    }
    // The new tokens replace the stored ones before the session is returned. No typed e-mail is at
    // hand, so the fallback is empty.
    co_return co_await parseSession(reply.value().body, QString(), std::nullopt);
}

QCoro::Task<SyncResult<QString>> SupabaseBackend::accessToken()
{
    // The stored token is given without a look at its expiry. callWithRetry() finds out from a 401
    // and renews then.
    if (const std::optional<QString> stored = co_await m_client.accessToken())
        co_return *stored;
    co_return co_await m_renewal.renewedToken();
}

QCoro::Task<> SupabaseBackend::signOut()
{
    // The server is told first, since the request needs the token that is about to be removed. Its
    // answer is ignored, so signing out also works without a connection.
    if (const std::optional<QString> access = co_await m_client.accessToken()) {
        HttpRequest logout =
            ServiceClient::withToken(request(HttpMethod::Post, u"auth/v1/logout"_s, {}, std::nullopt), *access);
        (void)co_await m_client.send(std::move(logout));
    }
    // All three keychain entries go, the account included, so storedSession() has nothing to give
    // afterwards.
    co_await m_client.forgetTokens();
    stopRealtime();
}

void SupabaseBackend::refreshRemoteFlags()
{
    if (!m_flags)
        return;
    // The lambda captures nothing: its parameters live in the coroutine's frame, while captures
    // would end with the temporary lambda at the first wait. Nobody waits for the task, so it may
    // outlast this object. The keychain is passed by reference and must live on until the token
    // has been read.
    [](QPointer<RemoteFlags> flags, Keychain &tokens, QString account, QUrl base, QString key) -> QCoro::Task<> {
        const std::optional<QString> token = co_await tokens.get(account);
        // The flags may have been destroyed while the token was read; the QPointer is null then.
        if (flags)
            co_await flags->refreshFromProject(base, key, token);
    }(m_flags, m_client.keychain(), m_client.accessAccount(), m_client.baseURL(), m_apiKey);
}

void SupabaseBackend::refreshRemoteFlagsOnce()
{
    // Pushes and pulls ask on each pass, but only the first of them fetches. Sign-in and restore
    // call refreshRemoteFlags() directly and are not held back by this.
    if (m_didRefreshFlags)
        return;
    // Set before the fetch starts, so a failed fetch is not repeated by the next pass.
    m_didRefreshFlags = true;
    refreshRemoteFlags();
}

// --- change exchange ---

QCoro::Task<SyncResult<HttpReply>> SupabaseBackend::callWithRetry(HttpRequest request)
{
    // The stored token is tried first, and m_renewal comes in only after a 401. The reply to the
    // last attempt is judged, so callers see either a success or an error.
    co_return co_await m_client.callAuthorized(
        std::move(request), [this] { return accessToken(); }, [this] { return m_renewal.renewedToken(); });
}

// Sends the changes page by page in their order and stops at the first failure. The pages before
// it stay on the server and the error doesn't say how many there were, so a caller that tries
// again sends those rows again. An empty list sends nothing and succeeds.
QCoro::Task<SyncResult<void>> SupabaseBackend::push(QList<RemoteChange> changes, SyncSession session)
{
    refreshRemoteFlagsOnce();
    // In pages, as one insert of a large first sync would outlast the project's statement timeout.
    for (qsizetype start = 0; start < changes.size(); start += PullPaging::rowsPerPush) {
        QJsonArray rows;
        // mid() stops at the end of the list, so the last page may be shorter: with pages of 100,
        // 250 changes go as 100, 100 and 50.
        for (const RemoteChange &change : changes.mid(start, PullPaging::rowsPerPush))
            rows.append(HostedWire::changeRow(change, session));
        HttpRequest insert = request(HttpMethod::Post, changesPath, {}, JsonReplies::compact(rows));
        // The server is asked to leave the inserted rows out of its reply, as nothing here reads
        // them.
        insert.addHeader("Prefer", "return=minimal");
        const SyncResult<HttpReply> reply = co_await callWithRetry(std::move(insert));
        if (!reply.isOk())
            co_return reply.error();
    }
    co_return SyncResult<void>();
}

QCoro::Task<SyncResult<QList<RemoteChange>>> SupabaseBackend::pull(std::optional<QDateTime> since, SyncSession)
{
    // Without an author the query covers the rows of every author that the server lets this user
    // read.
    co_return co_await pullRows(since, std::nullopt);
}

QCoro::Task<SyncResult<QList<RemoteChange>>>
SupabaseBackend::pullWrittenBy(QUuid author, std::optional<QDateTime> since, std::optional<QString>, SyncSession)
{
    // The author's id alone narrows the query; the unnamed text and session arguments are not
    // used.
    co_return co_await pullRows(since, author);
}

// Reads the rows that other devices wrote after `since`, oldest first. The cursor is the time of
// the last row read plus the ids already seen at that time, and both move on with each page. The
// pull ends with a page that isn't full or adds nothing new, with an error, or when the page
// budget is used up, in which case it is marked as cut.
QCoro::Task<SyncResult<QList<RemoteChange>>> SupabaseBackend::pullRows(std::optional<QDateTime> since,
                                                                       std::optional<QUuid> author)
{
    refreshRemoteFlagsOnce();
    // Both are reset before the first request, so a pull that ends in an error leaves nothing
    // behind from an earlier one.
    setLastPullWasCut(false);
    setLastPullSkipped({});
    const QString device = UuidText::format(m_deviceID);
    QList<RemoteChange> result;
    QList<RemoteChange> skipped;
    // Later pages start at the last row's time (inclusive) and drop the rows already read, so
    // rows that share that time are neither lost nor read twice.
    QSet<QString> seenAtCursor;
    // A page too large to take goes again in smaller pages, so that large rows slow a pull down
    // without stopping it.
    int pageRows = PullPaging::rowsPerPage;
    // A row that is stepped over uses up one page of the budget too, which keeps the loop bounded
    // however many of them there are.
    for (int page = 0; page < PullPaging::pagesPerPull; ++page) {
        // The captures are references, so a call sees the cursor, page number and skipped rows as
        // they stand at that moment.
        const auto rowsAfterCursor = [&](const QString &columns, int limit) {
            // Ordering by id within a time makes the cut at the limit well defined. The device
            // filter names null on its own, because in SQL a null is not "unequal" to a value and
            // rows without a device would be lost.
            QueryItems query { { u"select"_s, columns },
                               { u"order"_s, u"updated_at.asc,id.asc"_s },
                               { u"or"_s, u"(device_id.is.null,device_id.neq.%1)"_s.arg(device) },
                               { u"limit"_s, QString::number(limit) } };
            if (author)
                query.append({ u"author_id"_s, u"eq."_s + UuidText::format(*author) });
            // The first page excludes `since`, whose rows the caller already has. Later pages
            // include it. With pages of two and rows a at time 1, b and c at time 2, the first
            // page gives a and b, and the second gives b again and c, of which only c is added.
            if (since)
                query.append(
                    { u"updated_at"_s, (page == 0 ? u"gt."_s : u"gte."_s) + SyncTimestamp::formatFractional(*since) });
            // A row stepped over earlier is excluded by its id, or the inclusive cursor would meet
            // it again.
            for (const RemoteChange &over : std::as_const(skipped))
                query.append({ u"id"_s, u"neq."_s + over.rowID.value_or(QString()) });
            HttpRequest pageRequest = request(HttpMethod::Get, changesPath, query, std::nullopt);
            // The limit makes an oversized page fail as over-long, which is what leads to smaller
            // pages and, for a single row, to stepping over it.
            pageRequest.replyLimit = PullPaging::pageReplyBytes;
            return callWithRetry(std::move(pageRequest));
        };
        const SyncResult<QList<QJsonObject>> rows =
            co_await PullPaging::page(pageRows, [&](int limit) { return rowsAfterCursor(u"*"_s, limit); });
        if (!rows.isOk() && rows.error().isOverLong() && pageRows == 1) {
            // One row more than a page takes, stored before the project bounded its rows: it is
            // stepped over, known by its row without the payload, and the pull goes on after it.
            const SyncResult<HttpReply> identified =
                co_await rowsAfterCursor(u"id,entity_kind,entity_id,operation,updated_at,author_id,device_id"_s, 1);
            // The second request has the same filters and order and leaves out the payload, so its
            // one row names what the failed page held.
            if (!identified.isOk())
                co_return identified.error();
            const SyncResult<QList<QJsonObject>> found = PullPaging::rows(identified.value().body);
            if (!found.isOk())
                co_return found.error();
            // The list can be empty if the row has gone since the page was asked for.
            std::optional<RemoteChange> over =
                found.value().isEmpty() ? std::nullopt : ChangeRow::decode(found.value().first());
            // A row that can't be named can't be excluded either, so the pull ends with the
            // original over-long error.
            if (!over || !found.value().first().value(u"id"_s).isString())
                co_return rows.error();
            qCWarning(lcSync, "a %s change of %s was more than a page takes and was skipped",
                      qUtf8Printable(over->entityKind), qUtf8Printable(UuidText::format(over->entityID)));
            over->rowID = found.value().first().value(u"id"_s).toString();
            // The seen ids belong to the cursor's time. They are dropped when the cursor moves to
            // another time and kept when the skipped row shares it.
            if (over->updatedAt != since)
                seenAtCursor.clear();
            since = over->updatedAt;
            // The row is kept for two uses: its id filters the pages to come, and the list is
            // reported through setLastPullSkipped().
            skipped.append(std::move(*over));
            continue;
        }
        if (!rows.isOk())
            co_return rows.error();
        std::optional<QDateTime> lastTime;
        // Holds the ids of the page's latest time only. Rows arrive in order of time, so clearing
        // at each new time leaves just the last group.
        QSet<QString> seenAtLast;
        qsizetype added = 0;
        for (const QJsonObject &row : rows.value()) {
            const QString id = row.value(u"id"_s).toString();
            if (seenAtCursor.contains(id))
                continue;
            std::optional<RemoteChange> change = HostedWire::decodeChange(row);
            // A row that can't be decoded is dropped without ending the pull, but it still counts
            // towards the size of the page below.
            if (!change)
                continue;
            if (change->updatedAt != lastTime)
                seenAtLast.clear();
            lastTime = change->updatedAt;
            seenAtLast.insert(id);
            result.append(std::move(*change));
            ++added;
        }
        // A page with fewer rows than asked for is the last one. A full page that added nothing
        // also ends the pull, as the cursor would not move and the same request would bring the
        // same rows.
        if (rows.value().size() != pageRows || !lastTime || added == 0) {
            setLastPullSkipped(std::move(skipped));
            co_return result;
        }
        // If the cursor's time didn't change, the ids of earlier pages still come back and must be
        // kept. Otherwise the new group replaces them.
        if (lastTime == since)
            seenAtCursor.unite(seenAtLast);
        else
            seenAtCursor = seenAtLast;
        since = lastTime;
    }
    // More rows wait than one pull takes. The next pass asks for rows after the newest time it
    // was given, so the rows of that time go to it whole, unless they are all there is; a row
    // stepped over at or after that time is met again then.
    setLastPullWasCut(true);
    // All pages may have gone to rows that were stepped over. There is no newest time to cut at
    // then, and the skipped rows are reported as they are.
    if (result.isEmpty()) {
        setLastPullSkipped(std::move(skipped));
        co_return result;
    }
    const QDateTime newest = result.last().updatedAt;
    // The result is in order of time, so the first row with the newest time starts the group to
    // hold back.
    const auto sameTime = std::find_if(result.cbegin(), result.cend(),
                                       [&newest](const RemoteChange &change) { return change.updatedAt == newest; });
    // Rows at times 1, 2, 3, 3 come back as 1 and 2, and the next pass asks for rows after 2. If
    // all of them share one time they are kept, since an empty result would make the next pass
    // start at the same place.
    if (sameTime != result.cbegin()) {
        result.erase(sameTime, result.cend());
        skipped.removeIf([&newest](const RemoteChange &over) { return over.updatedAt >= newest; });
    }
    setLastPullSkipped(std::move(skipped));
    co_return result;
}

void SupabaseBackend::startRealtime(const SyncSession &session, RemoteChangeCallback onRemoteChange)
{
    // The poll keeps its own copy of the callback, because the original is moved into the feed at
    // the end.
    m_onPoll = onRemoteChange;
    // Polling for pairs needs an account. A session with a null id also stops a poll left running
    // by an earlier start.
    if (session.accountID.isNull())
        m_pairsPoll->stop();
    else
        m_pairsPoll->start();
    m_feed->start(std::move(onRemoteChange));
}

void SupabaseBackend::stopRealtime()
{
    // The callback stays set, but with the timer stopped nothing calls it until startRealtime()
    // puts a new one in its place.
    m_pairsPoll->stop();
    m_feed->stop();
}

// --- partner pairs ---

QCoro::Task<SyncResult<void>> SupabaseBackend::invitePartner(QString email, SyncSession session)
{
    const SyncResult<QString> token = co_await accessToken();
    if (!token.isOk())
        co_return token.error();
    HttpRequest lookup =
        ServiceClient::withToken(request(HttpMethod::Post, u"rest/v1/rpc/find_profile_by_email"_s, {},
                                         JsonReplies::compact(QJsonObject { { u"p_email"_s, email } })),
                                 token.value());
    const SyncResult<HttpReply> found = co_await m_client.call(std::move(lookup));
    if (!found.isOk())
        co_return found.error();
    // An unreadable body, an empty list and a row without a text id all end in the same answer,
    // that no such user exists.
    const std::optional<QList<QJsonObject>> profiles = JsonReplies::objects(found.value().body);
    const QJsonValue id = profiles && !profiles->isEmpty() ? profiles->first().value(u"id"_s) : QJsonValue();
    if (!id.isString())
        co_return SyncBackendError::network(
            QCoreApplication::translate("SupabaseBackend", "No Quorvale user is registered with that email yet."));
    // Ids are compared in lower case, so the same id in another case is still recognized as the
    // user's own.
    if (id.toString().toLower() == UuidText::format(session.accountID).toLower())
        co_return SyncBackendError::network(
            QCoreApplication::translate("SupabaseBackend", "That's your own account — invite someone else."));
    // The address goes with the invitation: until they accept, it is all the inviter sees of them.
    const QJsonArray pair { QJsonObject { { u"user_a"_s, UuidText::format(session.accountID) },
                                          { u"user_b"_s, id.toString() },
                                          { u"status"_s, u"invited"_s },
                                          { u"invitee_email"_s, email } } };
    HttpRequest insert =
        ServiceClient::withToken(request(HttpMethod::Post, pairsPath, {}, JsonReplies::compact(pair)), token.value());
    insert.addHeader("Prefer", "return=minimal");
    // Sent without judging, so that a 409 gets its own message; validate() below handles the other
    // statuses.
    const SyncResult<HttpReply> reply = co_await m_client.send(std::move(insert));
    if (!reply.isOk())
        co_return reply.error();
    if (reply.value().status == 409)
        co_return SyncBackendError::network(
            QCoreApplication::translate("SupabaseBackend", "An invite or connection with them already exists."));
    co_return m_client.validate(reply.value());
}

QCoro::Task<SyncResult<void>> SupabaseBackend::respondToInvite(bool accept, std::optional<QUuid> pairID,
                                                               SyncSession session)
{
    const SyncResult<QString> token = co_await accessToken();
    if (!token.isOk())
        co_return token.error();
    // Used for the lookup and again for the answer: only invitations addressed to this user and
    // still waiting can match. Invitations the user sent and active pairs stay untouched, even if
    // their id is given.
    const QueryItems waiting { { u"user_b"_s, u"eq."_s + UuidText::format(session.accountID) },
                               { u"status"_s, u"eq.invited"_s } };
    // Without a pair id, answer the one waiting invitation; never every one of them at once.
    QString id = pairID ? UuidText::format(*pairID) : QString();
    if (!pairID) {
        HttpRequest list = ServiceClient::withToken(
            request(HttpMethod::Get, pairsPath, QList { std::pair(u"select"_s, u"id"_s) } + waiting, std::nullopt),
            token.value());
        const SyncResult<HttpReply> listed = co_await m_client.call(std::move(list));
        if (!listed.isOk())
            co_return listed.error();
        const QList<QJsonObject> rows = JsonReplies::objects(listed.value().body).value_or(QList<QJsonObject>());
        if (rows.size() > 1)
            co_return SyncBackendError::network(QCoreApplication::translate(
                "SupabaseBackend", "More than one invitation is waiting — couldn't tell which one to answer."));
        // No row is an ordinary case: the inviter may have withdrawn the invitation, or another
        // device may have answered it.
        if (rows.isEmpty() || !rows.first().value(u"id"_s).isString())
            co_return SyncBackendError::network(
                QCoreApplication::translate("SupabaseBackend", "That invitation is no longer waiting."));
        id = rows.first().value(u"id"_s).toString();
    }
    // Accepting sets the row to active, and declining deletes it. The waiting filter goes along
    // with the id, so an invitation answered since the lookup matches nothing and is not changed a
    // second time.
    HttpRequest answer = ServiceClient::withToken(
        request(accept ? HttpMethod::Patch : HttpMethod::Delete, pairsPath,
                waiting + QList { std::pair(u"id"_s, u"eq."_s + id) },
                accept ? std::optional(JsonReplies::compact(QJsonObject { { u"status"_s, u"active"_s } }))
                       : std::nullopt),
        token.value());
    // The exact count makes the server report in "Content-Range" how many rows matched, which
    // changedRowCount() reads below.
    answer.addHeader("Prefer", accept ? "return=minimal,count=exact" : "count=exact");
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(answer));
    if (!reply.isOk())
        co_return reply.error();
    // Without the count it was asked for, nothing shows that the answer reached the invitation.
    const std::optional<qint64> answered = changedRowCount(reply.value());
    if (!answered)
        co_return SyncBackendError::network(QCoreApplication::translate(
            "SupabaseBackend", "The server didn't confirm your answer to the invitation — try again."));
    // A request that matches no row still has a success status, so only the count shows that the
    // invitation was gone.
    if (*answered == 0)
        co_return SyncBackendError::network(
            QCoreApplication::translate("SupabaseBackend", "That invitation is no longer waiting."));
    co_return SyncResult<void>();
}

QCoro::Task<SyncResult<void>> SupabaseBackend::deletePair(QString ownID, QString pairID, QString token)
{
    // The first filter limits the deletion to pairs in which the user is one of the two sides,
    // whatever id is given.
    HttpRequest removal = ServiceClient::withToken(
        request(HttpMethod::Delete, pairsPath,
                { { u"or"_s, u"(user_a.eq.%1,user_b.eq.%1)"_s.arg(ownID) }, { u"id"_s, u"eq."_s + pairID } },
                std::nullopt),
        token);
    removal.addHeader("Prefer", "count=exact");
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(removal));
    if (!reply.isOk())
        co_return reply.error();
    // Only a reported zero is an error. A missing count compares unequal to 0 and passes as
    // success, where respondToInvite() asks for a confirmation.
    if (changedRowCount(reply.value()) == 0)
        co_return SyncBackendError::network(
            QCoreApplication::translate("SupabaseBackend", "That connection no longer exists."));
    co_return SyncResult<void>();
}

QCoro::Task<SyncResult<void>> SupabaseBackend::disconnectPartner(std::optional<QUuid> pairID, SyncSession session)
{
    const SyncResult<QString> token = co_await accessToken();
    if (!token.isOk())
        co_return token.error();
    const QString ownID = UuidText::format(session.accountID);
    // With an id the pair is deleted directly; the lookup below only serves callers that don't
    // know it.
    if (pairID) {
        const QString id = UuidText::format(*pairID);
        co_return co_await deletePair(ownID, id, token.value());
    }
    // The list has no filter on the status, so waiting invitations in either direction count as
    // connections here.
    HttpRequest list = ServiceClient::withToken(
        request(HttpMethod::Get, pairsPath,
                { { u"select"_s, u"id"_s }, { u"or"_s, u"(user_a.eq.%1,user_b.eq.%1)"_s.arg(ownID) } }, std::nullopt),
        token.value());
    const SyncResult<HttpReply> listed = co_await m_client.call(std::move(list));
    if (!listed.isOk())
        co_return listed.error();
    const QList<QJsonObject> rows = JsonReplies::objects(listed.value().body).value_or(QList<QJsonObject>());
    // With several pairs there is no telling which one is meant, so none is deleted.
    if (rows.size() > 1)
        co_return SyncBackendError::network(QCoreApplication::translate(
            "SupabaseBackend", "More than one connection exists — couldn't tell which one to disconnect."));
    // With no pair left the user is already disconnected, which counts as success. deletePair()
    // reports an error instead, because there a certain pair was named.
    if (rows.isEmpty() || !rows.first().value(u"id"_s).isString())
        co_return SyncResult<void>();
    const QString onlyPair = rows.first().value(u"id"_s).toString();
    co_return co_await deletePair(ownID, onlyPair, token.value());
}

QCoro::Task<SyncResult<std::optional<SyncSession>>> SupabaseBackend::fetchProfile(QString id, QString token)
{
    HttpRequest lookup = ServiceClient::withToken(
        request(HttpMethod::Get, profilesPath,
                { { u"select"_s, u"id,email,display_name"_s }, { u"id"_s, u"eq."_s + id } }, std::nullopt),
        token);
    const SyncResult<HttpReply> reply = co_await m_client.call(std::move(lookup));
    if (!reply.isOk())
        co_return reply.error();
    const QList<QJsonObject> rows = JsonReplies::objects(reply.value().body).value_or(QList<QJsonObject>());
    const std::optional<QUuid> accountID =
        rows.isEmpty() ? std::nullopt : JsonReplies::uuid(rows.first().value(u"id"_s));
    // An empty result is not an error: it tells the caller that the request worked but showed no
    // readable profile.
    if (!accountID)
        co_return std::optional<SyncSession>();
    const QJsonValue email = rows.first().value(u"email"_s);
    const QJsonValue name = rows.first().value(u"display_name"_s);
    // The e-mail stands in for a missing name, and a missing e-mail is left empty.
    const QString emailText = email.isString() ? email.toString() : QString();
    co_return std::optional(SyncSession { *accountID, emailText, name.isString() ? name.toString() : emailText });
}

QCoro::Task<SyncResult<QList<PartnerConnection>>> SupabaseBackend::partnerConnections(SyncSession session)
{
    const SyncResult<QString> token = co_await accessToken();
    if (!token.isOk())
        co_return token.error();
    // The own id is lowered once here, as the comparisons below lower the row's ids before they
    // test them against it.
    const QString ownID = UuidText::format(session.accountID).toLower();
    HttpRequest list = ServiceClient::withToken(
        request(HttpMethod::Get, pairsPath,
                { { u"select"_s, u"*"_s }, { u"or"_s, u"(user_a.eq.%1,user_b.eq.%1)"_s.arg(ownID) } }, std::nullopt),
        token.value());
    const SyncResult<HttpReply> listed = co_await m_client.call(std::move(list));
    if (!listed.isOk())
        co_return listed.error();
    QList<PartnerConnection> connections;
    for (const QJsonObject &row : JsonReplies::objects(listed.value().body).value_or(QList<QJsonObject>())) {
        const QJsonValue status = row.value(u"status"_s);
        const std::optional<QUuid> pairID = JsonReplies::uuid(row.value(u"id"_s));
        const QJsonValue userA = row.value(u"user_a"_s);
        const QJsonValue userB = row.value(u"user_b"_s);
        // Revoked pairs are left out, as are rows without a valid id or a first side, which could
        // not be answered or assigned to a partner.
        if (status == QJsonValue(u"revoked"_s) || !pairID || !userA.isString())
            continue;
        // The user may stand on either side of a pair; the partner is whoever stands on the other.
        const bool invitedByMe = userA.toString().toLower() == ownID;
        if (invitedByMe && !userB.isString())
            continue;
        const QString partnerID = (invitedByMe ? userB : userA).toString().toLower();
        // A row without a text status is shown as active.
        QString shown = status.isString() ? status.toString() : u"active"_s;
        // The stored "invited" is the same for both people. It becomes incoming when the user is
        // user_b, the invited side, and outgoing otherwise.
        if (shown == u"invited")
            shown = userB.toString().toLower() == ownID ? u"invited-incoming"_s : u"invited-outgoing"_s;
        // Whom the user invited shows as the invitation names them: their profile is not the
        // user's to read before they accept.
        const QJsonValue invitedAddress = row.value(u"invitee_email"_s);
        // An id that can't be parsed leaves this shortcut out, and the profile is looked up by the
        // text instead.
        const std::optional<QUuid> inviteeID = JsonReplies::uuid(userB);
        if (shown == u"invited-outgoing" && invitedAddress.isString() && inviteeID) {
            connections.append(
                { *pairID, shown, { *inviteeID, invitedAddress.toString(), invitedAddress.toString() } });
            continue;
        }
        // Each remaining pair costs one request, one after the other: three active pairs make four
        // requests with the list itself.
        const SyncResult<std::optional<SyncSession>> profile = co_await fetchProfile(partnerID, token.value());
        // Any other failure gives up the whole list, as a partial one would look as if the
        // remaining pairs had ended.
        if (!profile.isOk() && !profile.error().isOverLong())
            co_return profile.error();
        // A profile the user can't read, or larger than a name's worth, leaves the pair in the list,
        // known by its account alone: a pair left out would read as ended.
        if (profile.isOk() && profile.value())
            connections.append({ *pairID, shown, *profile.value() });
        else
            connections.append({ *pairID, shown, { QUuid::fromString(partnerID), QString(), QString() } });
    }
    // Active pairs move to the front and keep the server's order among themselves, as do the rest.
    // partnerStatus() relies on this when it takes the first entry.
    std::stable_partition(connections.begin(), connections.end(),
                          [](const PartnerConnection &c) { return c.status == u"active"; });
    co_return connections;
}

QCoro::Task<SyncResult<PartnerStatus>> SupabaseBackend::partnerStatus(SyncSession session)
{
    SyncResult<QList<PartnerConnection>> connections = co_await partnerConnections(std::move(session));
    if (!connections.isOk())
        co_return connections.error();
    if (connections.value().isEmpty())
        co_return PartnerStatus { u"none"_s, std::nullopt };
    // The first entry is an active pair if there is one, so a waiting invitation is reported only
    // when no partner is connected.
    co_return PartnerStatus { connections.value().first().status, connections.value().first().partner };
}
