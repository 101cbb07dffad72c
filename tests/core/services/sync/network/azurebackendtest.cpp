/*
 * Runs the REST sync back end against a local test server and checks both ends: the results it
 * returns and the requests that arrived. Sign-in puts tokens in the keychain and gives a session;
 * later operations take that session, renew the access token when needed and end in a result or an
 * error text. The server can be told to refuse, drop or garble a reply, at once or after some
 * requests. Calling clearLog() before a step limits the request counts to that step. Retry and
 * polling delays run on manual timers, while replies arrive through the event loop.
 */
#include "core/services/sync/network/azurebackend.h"

#include "core/services/sync/network/remoteflags.h"
#include "core/services/sync/network/restwire.h"
#include "platform/clock.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/memoryuserdefaults.h"
#include "platform/uuidtext.h"
#include "tests/servers/restservice.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/manualtimers.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Names this installation in pull queries and in pushed changes. The server goes by it to leave
// the installation's own rows out of a pull.
const QUuid device = QUuid::fromString(u"ABCDEF01-2345-4678-89AB-CDEF01234567"_s);
// Expected for a refused password, for a refused refresh and for an operation tried once the
// tokens are gone.
const QString signedOut = u"Signed out. Please sign in again."_s;

// Builds a distinct change for n: a new entity id, a payload that holds n, and a time n
// milliseconds after the start of 2025 in UTC. The entity id is random, so a test that compares
// rows or pushes them again has to keep the list it built.
RemoteChange changeNumbered(int n)
{
    return { u"task"_s,
             QUuid::createUuid(),
             u"upsert"_s,
             QByteArray("{\"n\":") + QByteArray::number(n) + '}',
             QDateTime::fromMSecsSinceEpoch(1'735'689'600'000 + n, QTimeZone::utc()),
             std::nullopt,
             std::nullopt,
             std::nullopt,
             device };
}

// Builds a row in the server's form, written by the given device. The number is padded to five
// digits, so 7 becomes ROW-00007 and the ids sort as text in the order of n, which matters when a
// page continues after a row id.
QJsonObject storedRow(int n, const QString &time, const QUuid &otherDevice)
{
    return { { u"id"_s, u"ROW-%1"_s.arg(n, 5, 10, QChar(u'0')) },
             { u"device_id"_s, UuidText::format(otherDevice) },
             { u"entity_kind"_s, u"task"_s },
             { u"entity_id"_s, UuidText::format(QUuid::createUuid()) },
             { u"operation"_s, u"upsert"_s },
             { u"payload"_s, QJsonObject { { u"n"_s, n } } },
             { u"updated_at"_s, time } };
}

// Holds the server, the stores and the back end made from them. Members are destroyed in reverse
// order, so backend has to stay below server, tokens, flags and timers, which it uses; flags in
// turn has to stay below defaults and timers.
class AzureBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setSource returns the source it replaces. It is saved ahead of the first assertion,
        // because TearDown also runs after a failed SetUp and puts the source back for the tests
        // that follow.
        m_previousClock = Clock::setSource(&Clock::system);
        ASSERT_TRUE(server.start());
        backend = makeBackend();
        ASSERT_TRUE(backend);
    }
    void TearDown() override { Clock::setSource(m_previousClock); }

    // May be called again for a second instance, which shares keychain, flags and address with the
    // first, as after a restart of the app. The result is null when create refuses the address.
    // The sign-up retry waits 20 ms on the manual timers, not in real time.
    std::unique_ptr<AzureBackend> makeBackend()
    {
        auto made = AzureBackend::create(server.baseUrl().toString(), device, tokens, &flags, timers);
        if (made)
            made->setSignUpRetryDelay(20ms);
        return made;
    }
    template<typename T> T run(QCoro::Task<T> &&task) { return runToEnd(std::move(task)); }
    void run(QCoro::Task<> &&task) { runToEnd(std::move(task)); }

    // Signs in with the password "secret", so the account must have been added with it. A failure
    // is reported without ending the test, and the caller then goes on with an empty session.
    SyncSession signIn(const QString &email)
    {
        SyncResult<SyncSession> session = run(backend->signIn(email, u"secret"_s));
        EXPECT_TRUE(session.isOk()) << (session.isOk() ? "" : session.error().localizedDescription().toStdString());
        return session.isOk() ? session.value() : SyncSession();
    }
    // Token names carry the server's address and nothing of the account, so two servers keep
    // separate tokens while a second sign-in on one server replaces the first one's.
    QString accessAccount() const { return u"azure.accessToken@"_s + server.baseUrl().toString(); }
    QString refreshAccount() const { return u"azure.refreshToken@"_s + server.baseUrl().toString(); }

    RestService server;
    MemoryKeychain tokens;
    MemoryUserDefaults defaults;
    ManualTimers timers;
    RemoteFlags flags { defaults, timers };
    std::unique_ptr<AzureBackend> backend;
    SyncSession session;

private:
    Clock::Source m_previousClock;
};
} // namespace

TEST_F(AzureBackendTest, OnlySecureOrLoopbackAddressesAreAccepted)
{
    EXPECT_TRUE(AzureBackend::create(u"https://sync.example.org", device, tokens, nullptr, timers));
    // A refused address gives null instead of a back end. Plain http to a remote host is refused,
    // and so are another scheme and a text without a scheme.
    EXPECT_FALSE(AzureBackend::create(u"http://sync.example.org", device, tokens, nullptr, timers));
    EXPECT_FALSE(AzureBackend::create(u"file:///tmp/sync", device, tokens, nullptr, timers));
    EXPECT_FALSE(AzureBackend::create(u"sync", device, tokens, nullptr, timers));
}

TEST_F(AzureBackendTest, SignUpRestoreAndSignOutKeepTokensPerServer)
{
    const SyncResult<SyncSession> created = run(backend->signUp(u"ann@example.org"_s, u"secret"_s, u"Ann"_s));
    ASSERT_TRUE(created.isOk());
    EXPECT_EQ(created.value().email, u"ann@example.org"_s);
    EXPECT_EQ(created.value().displayName, u"Ann"_s);
    EXPECT_TRUE(tokens.items().contains(accessAccount()));
    EXPECT_TRUE(tokens.items().contains(refreshAccount()));
    const LoggedRequest request = server.requestsTo(u"/api/auth/signup").constFirst();
    EXPECT_EQ(request.json().toObject(),
              (QJsonObject { { u"email"_s, u"ann@example.org"_s },
                             { u"password"_s, u"secret"_s },
                             { u"display_name"_s, u"Ann"_s } }));
    EXPECT_EQ(request.header("Content-Type"), QByteArray("application/json"));
    // Signing up happens before there is a token, so none may be sent.
    EXPECT_FALSE(request.hasHeader("Authorization"));

    // A new instance for the same server finds the account again.
    auto again = makeBackend();
    // The second instance has nothing but the shared keychain to start from, yet the restored
    // session must equal the one sign-up returned.
    EXPECT_EQ(run(again->restoreSession()), SessionRestore::confirmed(created.value()));

    server.clearLog();
    run(again->signOut());
    EXPECT_TRUE(tokens.items().isEmpty());
    ASSERT_EQ(server.requestsTo(u"/api/auth/logout").size(), 1);
    // Signing out sends the refresh token along and empties the keychain, so there is nothing left
    // to restore afterwards.
    EXPECT_TRUE(
        server.requestsTo(u"/api/auth/logout").constFirst().json().toObject().value(u"refresh_token"_s).isString());
    EXPECT_EQ(run(again->restoreSession()), SessionRestore::none());
}

TEST_F(AzureBackendTest, ExistingAccountSignsInOrNamesTheConflict)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s, u"Ann"_s);
    // Signing up with the right password of an existing account ends in a sign-in, so the result
    // is a success.
    EXPECT_TRUE(run(backend->signUp(u"ann@example.org"_s, u"secret"_s, u"A"_s)).isOk());

    server.clearLog();
    // The task is held instead of being run to its end: it stops at the retry timer, which moves
    // only when the test advances it.
    QCoro::Task<SyncResult<SyncSession>> signingUp = backend->signUp(u"ann@example.org"_s, u"other"_s, u"A"_s);
    // Lets requests and replies run until a timer due within 20 ms is waiting; by then the first
    // sign-in attempt has failed and the second has not started.
    timers.runEventsUntilDueWithin(20ms);
    EXPECT_EQ(server.requestsTo(u"/api/auth/signin").size(), 1);
    timers.advance(20ms);
    const SyncResult<SyncSession> wrong = run(std::move(signingUp));
    ASSERT_FALSE(wrong.isOk());
    // After the second refused sign-in the sign-up names the conflict, not the signed-out text a
    // refused password gives on its own.
    EXPECT_EQ(wrong.error().localizedDescription(), u"An account with that email already exists — try signing in."_s);
    EXPECT_EQ(server.requestsTo(u"/api/auth/signin").size(), 2);
}

// A back end going away while a sign-up waits to try again ends the sign-up, without the retry.
TEST_F(AzureBackendTest, DestroyingTheBackEndEndsTheSignUpRetry)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s, u"Ann"_s);
    QCoro::Task<SyncResult<SyncSession>> signingUp = backend->signUp(u"ann@example.org"_s, u"other"_s, u"A"_s);
    timers.runEventsUntilDueWithin(20ms);
    ASSERT_FALSE(signingUp.isReady());

    // The waiting task has to finish during the destruction itself; isReady() is checked before
    // the event loop runs again.
    backend.reset();
    ASSERT_TRUE(signingUp.isReady());
    // The task outlives its back end and still delivers a result, the same error as after a failed
    // retry.
    EXPECT_EQ(run(std::move(signingUp)).error().localizedDescription(),
              u"An account with that email already exists — try signing in."_s);
    EXPECT_EQ(server.requestsTo(u"/api/auth/signin").size(), 1);
}

TEST_F(AzureBackendTest, SignInFailuresGiveTheirTexts)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    EXPECT_EQ(run(backend->signIn(u"ann@example.org"_s, u"wrong"_s)).error().localizedDescription(), signedOut);

    // A reply with status 200 still fails the sign-in when it carries an error, and the server's
    // text is passed on as it is.
    server.failNext(200, R"({"error":"Account locked."})");
    EXPECT_EQ(run(backend->signIn(u"ann@example.org"_s, u"secret"_s)).error().localizedDescription(),
              u"Account locked."_s);

    // With no text in the reply, the message is made from the status code.
    server.failNext(503);
    EXPECT_EQ(run(backend->signIn(u"ann@example.org"_s, u"secret"_s)).error().localizedDescription(),
              u"Something went wrong on the server (error 503). Try again in a moment."_s);

    server.malformNext();
    EXPECT_EQ(run(backend->signIn(u"ann@example.org"_s, u"secret"_s)).error().localizedDescription(),
              u"Couldn't read the sign-in response."_s);
    // None of the four failed attempts may leave a token behind.
    EXPECT_TRUE(tokens.items().isEmpty());
}

TEST_F(AzureBackendTest, SignInFailsWhenTheTokensCannotBeKept)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    // One refused write is enough to fail the sign-in, and the keychain must end up empty, so that
    // no part of a sign-in is left to restore.
    tokens.failNextWrite();
    const SyncResult<SyncSession> result = run(backend->signIn(u"ann@example.org"_s, u"secret"_s));
    ASSERT_FALSE(result.isOk());
    EXPECT_TRUE(result.error().localizedDescription().startsWith(u"Couldn't keep your sign-in on this computer"_s));
    EXPECT_TRUE(tokens.items().isEmpty());
}

TEST_F(AzureBackendTest, ProfileIsWrittenAfterSignInAndItsFailureIsIgnored)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    // The failure is tied to the profile path, so that another request made during sign-in cannot
    // use it up.
    server.failNext(500, {}, u"/api/profile"_s);
    const SyncSession signedIn = signIn(u"ann@example.org"_s);
    // An account added without a name goes by its email address, and the profile is written with
    // the same text.
    EXPECT_EQ(signedIn.displayName, u"ann@example.org"_s);
    const QList<LoggedRequest> profile = server.requestsTo(u"/api/profile");
    // A single request shows that the failed profile write is not repeated.
    ASSERT_EQ(profile.size(), 1);
    EXPECT_EQ(profile.first().json().toObject(),
              (QJsonObject { { u"display_name"_s, u"ann@example.org"_s }, { u"color"_s, u"4772FA"_s } }));
}

TEST_F(AzureBackendTest, StaleAndRejectedTokensAreRenewedOnce)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    server.tokens().setAccessLifetime(30); // inside the one-minute margin
    session = signIn(u"ann@example.org"_s);
    // The renewed token lasts an hour; with 30 seconds it would count as stale again on arrival.
    server.tokens().setAccessLifetime(3600);
    server.clearLog();
    EXPECT_TRUE(run(backend->partnerConnections(session)).isOk());
    EXPECT_EQ(server.requestsTo(u"/api/auth/refresh").size(), 1);

    // Operations that meet a rejected token together share one refresh: see the contract suite.

    // A refused refresh signs out; the next operation sends nothing.
    server.tokens().expireAccessTokens();
    // The client still takes its hour-long token for fresh, so it is the server's rejection that
    // starts this refresh.
    server.failNext(403, {}, u"/api/auth/refresh"_s);
    EXPECT_EQ(run(backend->partnerConnections(session)).error().localizedDescription(), signedOut);
    EXPECT_TRUE(tokens.items().isEmpty());
    // With the keychain empty, the session the caller still holds is not enough: the operation
    // fails before a request is made.
    server.clearLog();
    EXPECT_EQ(run(backend->partnerConnections(session)).error().localizedDescription(), signedOut);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AzureBackendTest, RefreshThatCannotReachTheServerKeepsTheTokens)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    server.tokens().expireAccessTokens();
    // A dropped connection says nothing about whether the refresh token is still good, unlike a
    // 403 reply. The operation fails but the sign-in is kept.
    server.setDropping(u"/api/auth/refresh"_s, true);
    EXPECT_FALSE(run(backend->partnerConnections(session)).isOk());
    server.setDropping(u"/api/auth/refresh"_s, false);
    // A sign-in keeps three items in the keychain, the access and refresh tokens among them.
    EXPECT_EQ(tokens.items().size(), 3);
    EXPECT_EQ(run(backend->restoreSession()), SessionRestore::confirmed(session));
}

TEST_F(AzureBackendTest, PushSendsBatchesOfFiveHundredInOrder)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    QList<RemoteChange> changes;
    for (int n = 0; n < 1200; ++n)
        changes.append(changeNumbered(n));
    server.clearLog();
    ASSERT_TRUE(run(backend->push(changes, session)).isOk());
    const QList<LoggedRequest> posts = server.requestsTo(u"/api/changes");
    // The 1,200 changes go out as 500, 500 and 200. The second request has to begin with the
    // change at index 500, so that none is skipped or sent twice where two batches meet.
    ASSERT_EQ(posts.size(), 3);
    EXPECT_EQ(posts[0].json().toArray().size(), 500);
    EXPECT_EQ(posts[2].json().toArray().size(), 200);
    EXPECT_EQ(posts[1].json().toArray().first().toObject(), RestWire::changeRow(changes[500]));
    EXPECT_EQ(server.changeRows().size(), 1200);

    // Pushing again after a failed pass stores nothing twice: the ids are the same.
    ASSERT_TRUE(run(backend->push(changes.mid(0, 10), session)).isOk());
    EXPECT_EQ(server.changeRows().size(), 1200);
    // Pushing an empty list is a success, so callers need not check for one.
    EXPECT_TRUE(run(backend->push({}, session)).isOk());
}

TEST_F(AzureBackendTest, FailedBatchEndsThePushWithItsError)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    QList<RemoteChange> changes;
    for (int n = 0; n < 1200; ++n)
        changes.append(changeNumbered(n));
    server.clearLog();
    // The leading 1 lets one request to this path through and fails the next. The first batch is
    // stored, the second gets the error and the third is never sent: two requests and 500 rows.
    server.failLater(1, 500, R"({"error":"Storage is full."})", u"/api/changes"_s);
    const SyncResult<void> pushed = run(backend->push(changes, session));
    ASSERT_FALSE(pushed.isOk());
    EXPECT_EQ(pushed.error().localizedDescription(), u"Storage is full."_s);
    EXPECT_EQ(server.requestsTo(u"/api/changes").size(), 2);
    EXPECT_EQ(server.changeRows().size(), 500);
}

TEST_F(AzureBackendTest, PullPagesPastRowsThatShareATime)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    const QUuid author = server.account(u"ann@example.org"_s)->id;
    const QUuid otherDevice = QUuid::createUuid();
    // Makes the server keep the times given with the rows, on which the shared instant below
    // depends.
    server.setKeepClientTime(true);
    // 1,500 rows of which the 990th to the 1,010th share one instant across the page boundary.
    for (int n = 0; n < 1500; ++n) {
        // Rows 990 to 1010, 21 in all, get the time of row 990. A page holds 1,000 rows, so the
        // first one ends at row 999, in the middle of that group.
        const qint64 ms = 1'735'689'600'000 + (n >= 990 && n <= 1010 ? 990 : n);
        server.storeRow(
            storedRow(n, QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs), otherDevice),
            author);
    }
    server.storeRow(storedRow(9999, u"2025-01-01T00:00:00.000Z"_s, device), author); // this installation's own
    server.clearLog();
    const SyncResult<QList<RemoteChange>> pulled = run(backend->pull(std::nullopt, std::nullopt, session));
    ASSERT_TRUE(pulled.isOk());
    EXPECT_EQ(pulled.value().size(), 1500);
    const QList<LoggedRequest> pages = server.requestsTo(u"/api/changes");
    ASSERT_EQ(pages.size(), 2);
    // A pull from the beginning sends no cursor on its first page, just the device and the page
    // size.
    EXPECT_EQ(pages[0].queryItems(), (QStringList { u"device=%1"_s.arg(UuidText::format(device)), u"limit=1000"_s }));
    // The cursor is the last row's time together with its id. By time alone the next page would
    // either miss rows 1000 to 1010 or bring 990 to 999 again; with the id it starts at row 1000
    // and brings the remaining 500.
    EXPECT_EQ(pages[1].query.queryItemValue(u"since"_s), u"2025-01-01T00:00:00.990Z"_s);
    EXPECT_EQ(pages[1].query.queryItemValue(u"since_id"_s), u"ROW-00999"_s);
    EXPECT_EQ(pulled.value().last().rowID, u"ROW-01499"_s);
    EXPECT_EQ(pulled.value().first().authorID, author);
}

TEST_F(AzureBackendTest, PullStopsWhenAFullPageDoesNotMoveTheCursor)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    QJsonArray page;
    for (int n = 0; n < 1000; ++n)
        page.append(storedRow(n, u"not a time"_s, QUuid::createUuid()));
    // The last row is the one with a readable time, so the page gives a cursor, and the same one
    // each time it is served.
    page.replace(999, storedRow(999, u"1970-01-01T00:00:00.000Z"_s, QUuid::createUuid()));
    const QByteArray body = QJsonDocument(page).toJson(QJsonDocument::Compact);
    // More copies than the pull should ask for, so that one that went on would show in the request
    // count.
    for (int i = 0; i < 5; ++i)
        server.failNext(200, body, u"/api/changes"_s);
    server.clearLog();
    const SyncResult<QList<RemoteChange>> pulled = run(backend->pull(std::nullopt, std::nullopt, session));
    ASSERT_TRUE(pulled.isOk());
    // The first page sets the cursor to the last row, the second is full but leaves it there, and
    // the pull ends as a success. With one readable row in each page, two are returned.
    EXPECT_EQ(server.requestsTo(u"/api/changes").size(), 2);
    // Rows whose time cannot be read are left out rather than dated 1970.
    EXPECT_EQ(pulled.value().size(), 2);
}

TEST_F(AzureBackendTest, PullReplyOfTheWrongShapeFailsThePullWithItsEarlierPages)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    const QUuid author = server.account(u"ann@example.org"_s)->id;
    // Exactly one full page, so the pull has to ask for a second, and that is the one made to
    // fail.
    for (int n = 0; n < 1000; ++n)
        server.storeRow(storedRow(n, {}, QUuid::createUuid()), author);
    server.failLater(1, 200, R"({"rows":[]})", u"/api/changes"_s);
    const SyncResult<QList<RemoteChange>> pulled = run(backend->pull(std::nullopt, std::nullopt, session));
    // The first page was read, but its 1,000 rows are not handed over: one bad page fails the
    // whole pull, so a caller cannot take a part for the whole.
    ASSERT_FALSE(pulled.isOk());
    EXPECT_EQ(pulled.error().localizedDescription(),
              u"The sync server sent changes that couldn't be read — they'll be fetched again."_s);

    // An error status on the second page has the same effect as a reply of the wrong shape.
    server.failLater(1, 500, {}, u"/api/changes"_s);
    EXPECT_FALSE(run(backend->pull(std::nullopt, std::nullopt, session)).isOk());
}

TEST_F(AzureBackendTest, PartnersInviteAnswerListAndDisconnect)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s, u"Ann"_s);
    server.addAccount(u"bob@example.org"_s, u"secret"_s, u"Bob"_s);
    const SyncSession ann = signIn(u"ann@example.org"_s);
    ASSERT_TRUE(run(backend->invitePartner(u"bob@example.org"_s, ann)).isOk());
    // Inviting the same address twice is an error and adds no second connection, as the single
    // outgoing entry below shows.
    EXPECT_EQ(run(backend->invitePartner(u"bob@example.org"_s, ann)).error().localizedDescription(),
              u"You are already connected or invited."_s);
    EXPECT_EQ(run(backend->invitePartner(u"nobody@example.org"_s, ann)).error().localizedDescription(),
              u"Nobody uses that email here yet."_s);

    const QList<PartnerConnection> outgoing = run(backend->partnerConnections(ann)).takeValue();
    ASSERT_EQ(outgoing.size(), 1);
    EXPECT_EQ(outgoing.first().status, u"invited-outgoing"_s);
    // Until Bob accepts, Ann sees of him the address she typed, not his name.
    EXPECT_EQ(outgoing.first().partner.displayName, u"bob@example.org"_s);

    // Bob signs in through the same back end, so his tokens take the place of Ann's and the calls
    // from here on are his.
    const SyncSession bob = signIn(u"bob@example.org"_s);
    const QUuid pairID = server.pairs().first().id;
    ASSERT_TRUE(run(backend->respondToInvite(true, pairID, bob)).isOk());
    EXPECT_EQ(server.requestsTo(u"/api/pairs/respond").constLast().json().toObject(),
              (QJsonObject { { u"accept"_s, true }, { u"pairID"_s, UuidText::format(pairID) } }));
    // An answer that matches no waiting invitation is an error, not a silent success.
    EXPECT_EQ(run(backend->respondToInvite(false, std::nullopt, bob)).error().localizedDescription(),
              u"There is no invitation to answer."_s);
    // With no pair id the field is left out of the request altogether.
    EXPECT_EQ(server.requestsTo(u"/api/pairs/respond").constLast().json().toObject(),
              (QJsonObject { { u"accept"_s, false } }));

    const QList<PartnerConnection> active = run(backend->partnerConnections(bob)).takeValue();
    ASSERT_EQ(active.size(), 1);
    // Once the invitation is accepted, the partner Bob sees equals Ann's whole session, her name
    // included.
    EXPECT_EQ(active.first(), (PartnerConnection { pairID, u"active"_s, ann }));

    ASSERT_TRUE(run(backend->disconnectPartner(pairID, bob)).isOk());
    EXPECT_EQ(server.requestsTo(u"/api/pairs").constLast().queryItems(),
              QStringList { u"pair=%1"_s.arg(UuidText::format(pairID)) });
    EXPECT_TRUE(server.pairs().isEmpty());
    // Disconnecting with no id sends no pair query, and it succeeds even though no pair is left.
    ASSERT_TRUE(run(backend->disconnectPartner(std::nullopt, bob)).isOk());
    EXPECT_TRUE(server.requestsTo(u"/api/pairs").constLast().queryItems().isEmpty());
}

TEST_F(AzureBackendTest, SinglePartnerReplyUsesThePairIdWhenGiven)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    server.addAccount(u"bob@example.org"_s, u"secret"_s);
    // Switches the server to replies that hold one partner object; the back end turns them into a
    // list of one, or an empty list when there is no partner.
    server.setSinglePartnerForm(true);
    const SyncSession ann = signIn(u"ann@example.org"_s);
    EXPECT_TRUE(run(backend->partnerConnections(ann)).takeValue().isEmpty());
    ASSERT_TRUE(run(backend->invitePartner(u"bob@example.org"_s, ann)).isOk());
    const QList<PartnerConnection> single = run(backend->partnerConnections(ann)).takeValue();
    ASSERT_EQ(single.size(), 1);
    EXPECT_EQ(single.first().id, server.pairs().first().id);
    // A connection's id is what disconnecting sends back, so it has to be the pair's id where the
    // reply has one.
    ASSERT_TRUE(run(backend->disconnectPartner(single.first().id, ann)).isOk());
    EXPECT_TRUE(server.pairs().isEmpty());

    const QUuid partner = QUuid::createUuid();
    // For this path only: the announcement fetch that sign-in starts may still be on its way.
    server.failNext(
        200, R"({"status":"active","partner":{"id":")" + UuidText::format(partner).toUtf8() + R"(","email":"c@d.e"}})",
        u"/api/pairs/status"_s);
    const QList<PartnerConnection> withoutPairID = run(backend->partnerConnections(ann)).takeValue();
    ASSERT_EQ(withoutPairID.size(), 1);
    // Without a pair id the partner's own id takes its place, and without a name the email address
    // becomes the display name.
    EXPECT_EQ(withoutPairID.first().id, partner);
    EXPECT_EQ(withoutPairID.first().partner.displayName, u"c@d.e"_s);
}

TEST_F(AzureBackendTest, AccountOperations)
{
    // The reference leads to the server's own record, so setting verified further down changes
    // what the server answers.
    RestService::Account &account = server.addAccount(u"ann@example.org"_s, u"secret"_s);
    session = signIn(u"ann@example.org"_s);
    EXPECT_TRUE(run(backend->requestPasswordReset(u"ann@example.org"_s)).isOk());
    EXPECT_EQ(run(backend->emailVerified(session)), false);
    EXPECT_TRUE(run(backend->resendVerificationEmail(session)).isOk());
    account.verified = true;
    EXPECT_EQ(run(backend->emailVerified(session)), true);

    // The status is 200, so the failure can be told from the body alone.
    server.failNext(200, R"({"sent":false})", u"/api/auth/verify/request"_s);
    EXPECT_EQ(run(backend->resendVerificationEmail(session)).error().localizedDescription(),
              u"The email couldn't be sent right now — try again in a little while."_s);
    // A value that is not a boolean gives nullopt, which means unknown and has to be kept apart
    // from false.
    server.failNext(200, R"({"email_verified":"yes"})", u"/api/auth/user"_s);
    EXPECT_EQ(run(backend->emailVerified(session)), std::nullopt);

    // A refused deletion keeps the user signed in; the tokens go once the server has deleted the
    // account.
    server.failNext(500, {}, u"/api/account/delete"_s);
    EXPECT_FALSE(run(backend->deleteAccount(session)).isOk());
    EXPECT_EQ(tokens.items().size(), 3);
    EXPECT_TRUE(run(backend->deleteAccount(session)).isOk());
    EXPECT_TRUE(tokens.items().isEmpty());
    EXPECT_TRUE(server.accounts().isEmpty());
}

TEST_F(AzureBackendTest, PollingCallsBackEachIntervalUntilStopped)
{
    backend->setPollInterval(40ms);
    int calls = 0;
    backend->startRealtime(session, [&calls] { ++calls; });
    // Starting makes no call by itself; the first comes after a full interval. The 80 ms then hold
    // two intervals of 40.
    EXPECT_EQ(calls, 0);
    timers.advance(80ms);
    EXPECT_EQ(calls, 2);
    backend->stopRealtime();
    const int stoppedAt = calls;
    // A minute is far longer than the interval, so a timer left running would show.
    timers.advance(1min);
    EXPECT_EQ(calls, stoppedAt);
}

TEST_F(AzureBackendTest, AnnouncementIsFetchedOnceOnTheFirstExchange)
{
    server.addAccount(u"ann@example.org"_s, u"secret"_s);
    server.setAnnouncement(u"Hello"_s);
    session = signIn(u"ann@example.org"_s);
    // Waits for the fetch that sign-in started, as clearing the log too early could let it slip
    // into the count below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return flags.announcement() == u"Hello"_s; }, 2000));
    server.clearLog();
    EXPECT_TRUE(run(backend->push({}, session)).isOk());
    EXPECT_TRUE(run(backend->pull(std::nullopt, std::nullopt, session)).isOk());
    // Every fetch the exchanges started has been answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flags.isRefreshing(); }, 2000));
    // The push and the pull together start one fetch, not one each.
    EXPECT_EQ(server.requestsTo(u"/api/config").size(), 1);
}
