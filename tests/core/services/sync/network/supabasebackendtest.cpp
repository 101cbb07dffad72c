/*
 * Runs SupabaseBackend and its realtime feed against a test project on the loopback address, from
 * sign-up through push and pull to partner pairs and the socket. The project logs what it
 * receives, so tests check both a result and the requests behind it, often clearing the log first
 * to count one step alone. Pauses, heartbeats and reconnections hang on manual timers that a test
 * must advance, whereas socket traffic is awaited in real time for up to three seconds. A second
 * device is a second backend with its own device id and keychain.
 */
#include "core/services/sync/network/supabasebackend.h"

#include "core/services/sync/network/pullpaging.h"
#include "core/services/sync/network/realtimefeed.h"
#include "core/services/sync/network/remoteflags.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/memoryuserdefaults.h"
#include "platform/uuidtext.h"
#include "tests/servers/hostedproject.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/manualtimers.h"

#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
const QString key = u"sb_publishable_loopback"_s;
const QUuid deviceA = QUuid::fromString(u"AAAAAAAA-0000-4000-8000-000000000001"_s);
const QUuid deviceB = QUuid::fromString(u"BBBBBBBB-0000-4000-8000-000000000002"_s);

// Makes an upsert of a new entity on each call, with n in both payload and time: change(1, …)
// holds {"n":1} and 2025-01-01T00:00:00.001Z. Larger n therefore means later, and no two calls
// touch the same entity.
RemoteChange change(int n, std::optional<QUuid> device)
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

class SupabaseBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(project.start());
        backend = makeBackend(deviceA, tokens);
        ASSERT_TRUE(backend);
    }

    // Gives null if the project's address or key is refused. The retry pause after a sign-up is
    // set to 20 ms of manual time, the amount the sign-up tests advance, so the two must change
    // together. The store has to outlive the backend made on it.
    std::unique_ptr<SupabaseBackend> makeBackend(const QUuid &device, Keychain &store)
    {
        auto made = SupabaseBackend::create(project.baseUrl().toString(), key, device, store, &flags, timers);
        if (made)
            made->setSignUpRetryDelay(20ms);
        return made;
    }
    // Uses the password "secret", so the user must have been added with it. A failure is recorded
    // without ending the test, and an empty session comes back; the caller's later assertions then
    // run on that.
    SyncSession signIn(SupabaseBackend &on, const QString &email)
    {
        SyncResult<SyncSession> session = runToEnd(on.signIn(email, u"secret"_s));
        EXPECT_TRUE(session.isOk()) << (session.isOk() ? "" : session.error().localizedDescription().toStdString());
        return session.isOk() ? session.value() : SyncSession();
    }
    // Registers a user with a profile row, as a sign-up through the application leaves them.
    SyncSession registered(const QString &email)
    {
        const HostedProject::User &user = project.addUser(email, u"secret"_s, email.section(u'@', 0, 0));
        // The sign-in goes through a backend and keychain that live only for this call. The
        // fixture's own backend stays signed out, and a test that needs it must sign in
        // separately.
        MemoryKeychain store;
        auto other = makeBackend(QUuid::createUuid(), store);
        return signIn(*other, user.email);
    }
    int requestsTo(const QString &path) const { return int(project.requestsTo(path).size()); }
    // One account signed in on this device and on device B, each with a keychain of its own.
    SyncSession signInOnBothDevices()
    {
        const HostedProject::User &user = project.addUser(u"ann@example.org"_s, u"secret"_s);
        // Device B signs in first, with a keychain of its own, so neither device can overwrite or
        // renew the other's tokens.
        deviceBBackend = makeBackend(deviceB, deviceBTokens);
        signIn(*deviceBBackend, user.email);
        return signIn(*backend, user.email);
    }

    // The order of these members matters: they are destroyed from the last to the first, so each
    // backend goes before the keychain, flags, timers and project it works with.
    HostedProject project { key };
    ManualTimers timers;
    MemoryKeychain tokens;
    MemoryUserDefaults defaults;
    RemoteFlags flags { defaults, timers };
    std::unique_ptr<SupabaseBackend> backend;
    MemoryKeychain deviceBTokens;
    std::unique_ptr<SupabaseBackend> deviceBBackend;
};
} // namespace

TEST_F(SupabaseBackendTest, ProjectAddressAndKeyAreChecked)
{
    struct Case {
        QString address;
        QString key;
        bool accepted;
    };
    // Blanks around the address or the key are trimmed, but a key of blanks alone is refused.
    // Plain http is accepted only for the loopback address, as anywhere else the tokens would
    // travel unencrypted.
    const Case cases[] = {
        { u"  https://project.example.org/base \n"_s, u"k"_s, true },
        { u"https://project.example.org"_s, u"  k  "_s, true },
        { u"http://127.0.0.1:54321"_s, u"k"_s, true },
        { u"http://project.example.org"_s, u"k"_s, false },
        { u"ftp://project.example.org"_s, u"k"_s, false },
        { u"project.example.org"_s, u"k"_s, false },
        { u"https://project.example.org"_s, u" \t "_s, false },
        { u"   "_s, u"k"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString() + " / " + c.key.toStdString());
        EXPECT_EQ(SupabaseBackend::create(c.address, c.key, deviceA, tokens, nullptr, timers) != nullptr, c.accepted);
    }
}

TEST_F(SupabaseBackendTest, SignUpSignsInWritesTheProfileAndKeepsTokensPerProject)
{
    const SyncResult<SyncSession> created = runToEnd(backend->signUp(u"ann@example.org"_s, u"secret"_s, u"Ann"_s));
    ASSERT_TRUE(created.isOk()) << created.error().localizedDescription().toStdString();
    EXPECT_EQ(created.value().displayName, u"Ann"_s);
    const LoggedRequest function = project.requestsTo(u"/functions/v1/zelto-signup").constFirst();
    // No user token exists before the account does, so the project key is sent both as the bearer
    // and as the "apikey" header.
    EXPECT_EQ(function.header("Authorization"), "Bearer " + key.toUtf8());
    EXPECT_EQ(function.header("apikey"), key.toUtf8());
    // The sign-up function creates the account without a session, and this one token request is
    // what signs it in.
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 1);
    const LoggedRequest profile = project.requestsTo(u"/rest/v1/zelto_profiles").constFirst();
    // With merge-duplicates the insert updates a row that already exists, so writing a profile
    // twice is no conflict.
    EXPECT_EQ(profile.header("Prefer"), QByteArray("resolution=merge-duplicates,return=minimal"));
    ASSERT_FALSE(profile.json().toArray().isEmpty());
    const QJsonObject row = profile.json().toArray().first().toObject();
    EXPECT_EQ(row.value(u"id"_s).toString(), UuidText::format(created.value().accountID));
    EXPECT_EQ(row.value(u"color"_s).toString(), u"4772FA"_s);

    // Another instance for the same project restores the account with one request.
    project.clearLog();
    // Built on the same keychain as the first instance, which is where it finds the session.
    auto again = makeBackend(deviceA, tokens);
    EXPECT_EQ(runToEnd(again->restoreSession()).session, created.value());
    EXPECT_EQ(requestsTo(u"/auth/v1/user"_s), 1);
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 0);

    // A project at another address finds no tokens and sends none of these.
    HostedProject elsewhere { key };
    ASSERT_TRUE(elsewhere.start());
    // Same key, same device and same keychain as before: only the project's address differs, so
    // nothing else can explain that no session is found.
    auto other = SupabaseBackend::create(elsewhere.baseUrl().toString(), key, deviceA, tokens, nullptr, timers);
    EXPECT_EQ(runToEnd(other->restoreSession()), SessionRestore::none());
    // The access tokens consist of parts joined by dots and the project key has no dot, so a dot
    // in this header would mean that a token had gone to the wrong project.
    for (const LoggedRequest &request : elsewhere.requests())
        EXPECT_FALSE(request.header("Authorization").contains("."));
}

// A new account the project doesn't let sign in at once is tried again after a pause; a back end
// going away during the pause ends the sign-up with its text instead of the retry.
TEST_F(SupabaseBackendTest, SignUpSignsInAgainAfterAPause)
{
    const QByteArray notYet = R"({"error":"invalid_grant","error_description":"Not yet"})";
    // Only the next token request fails. The sign-up function still succeeds, so the account
    // exists by the time its first sign-in is refused.
    project.failNext(400, notYet, u"/auth/v1/token"_s);
    QCoro::Task<SyncResult<SyncSession>> signingUp = backend->signUp(u"ann@example.org"_s, u"secret"_s, u"Ann"_s);
    // Runs events until the retry timer has been set, without moving the manual clock. That makes
    // the count below exact: one sign-in refused, the second still waiting for the 20 ms.
    timers.runEventsUntilDueWithin(20ms);
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 1);
    timers.advance(20ms);
    const SyncResult<SyncSession> created = runToEnd(std::move(signingUp));
    ASSERT_TRUE(created.isOk()) << created.error().localizedDescription().toStdString();
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 2);

    project.clearLog();
    project.failNext(400, notYet, u"/auth/v1/token"_s);
    signingUp = backend->signUp(u"bob@example.org"_s, u"secret"_s, u"Bob"_s);
    timers.runEventsUntilDueWithin(20ms);
    // The sign-up must be in its pause when the backend goes, or the reset below would test
    // something else.
    ASSERT_FALSE(signingUp.isReady());
    backend.reset();
    // No events run between the reset and this check, so the waiting coroutine has to be finished
    // by the destructor itself.
    ASSERT_TRUE(signingUp.isReady());
    EXPECT_EQ(runToEnd(std::move(signingUp)).error().localizedDescription(),
              u"Your account was created — tap Sign In with the same email and password to finish."_s);
    // Still only the refused request: the retry was given up, not sent late.
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 1);
}

TEST_F(SupabaseBackendTest, SignUpPathsEndWithTheirTexts)
{
    project.addUser(u"ann@example.org"_s, u"secret"_s);
    // Signing up again with the right password is treated as a sign-in and succeeds.
    EXPECT_TRUE(runToEnd(backend->signUp(u"ann@example.org"_s, u"secret"_s, u"Ann"_s)).isOk());

    project.clearLog();
    EXPECT_EQ(runToEnd(backend->signUp(u"ann@example.org"_s, u"wrong"_s, u"Ann"_s)).error().localizedDescription(),
              u"An account with that email already exists — try signing in."_s);
    // With the wrong password the sign-in is tried once and not repeated: the pause and retry are
    // for accounts that were just created.
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 1);

    project.setConfirmEmail(true);
    project.clearLog();
    EXPECT_EQ(runToEnd(backend->signUp(u"bob@example.org"_s, u"secret"_s, u"Bob"_s)).error().localizedDescription(),
              u"Almost done — tap the link we emailed to bob@example.org, then sign in here."_s);
    // While the address waits to be confirmed a sign-in couldn't succeed, so none is sent.
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 0);

    // Without the function the backend falls back to the project's ordinary sign-up. Confirmation
    // is still switched on here, which gives this path its own text.
    project.setSignUpFunctionMissing(true);
    EXPECT_EQ(runToEnd(backend->signUp(u"cid@example.org"_s, u"secret"_s, u"Cid"_s)).error().localizedDescription(),
              u"Account created — confirm the link sent to cid@example.org, then sign in."_s);

    project.setConfirmEmail(false);
    project.clearLog();
    const SyncResult<SyncSession> legacy = runToEnd(backend->signUp(u"dee@example.org"_s, u"secret"_s, u"Dee"_s));
    ASSERT_TRUE(legacy.isOk());
    EXPECT_EQ(legacy.value().displayName, u"Dee"_s);
    // On the ordinary path the sign-up reply already brings the session, so no token request
    // follows. The display name travels in the "data" object of that sign-up.
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 0);
    EXPECT_EQ(project.requestsTo(u"/auth/v1/signup").constFirst().json().toObject().value(u"data"_s).toObject(),
              (QJsonObject { { u"display_name"_s, u"Dee"_s } }));

    project.setSignUpFunctionMissing(false);
    // A function that fails is not the same as one that is missing: the server's text is shown and
    // no sign-in is attempted.
    project.failNext(500, R"({"message":"Function crashed"})", u"/functions/v1/zelto-signup"_s);
    project.clearLog();
    EXPECT_EQ(runToEnd(backend->signUp(u"eve@example.org"_s, u"secret"_s, u"Eve"_s)).error().localizedDescription(),
              u"Function crashed"_s);
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 0);
}

TEST_F(SupabaseBackendTest, SignInAndSessionFailures)
{
    project.addUser(u"ann@example.org"_s, u"secret"_s);
    EXPECT_EQ(runToEnd(backend->signIn(u"ann@example.org"_s, u"wrong"_s)).error().localizedDescription(),
              u"Invalid login credentials"_s);

    // The reply has status 200 and both tokens, yet the sign-in must fail, because the account
    // can't be identified without a readable id.
    project.failNext(200, R"({"access_token":"a","refresh_token":"r","user":{"id":"nope"}})", u"/auth/v1/token"_s);
    EXPECT_EQ(runToEnd(backend->signIn(u"ann@example.org"_s, u"secret"_s)).error().localizedDescription(),
              u"The server did not return a user id."_s);

    // If the keychain refuses a write, the sign-in fails as a whole and leaves no part of the
    // session behind. The check for an empty store also covers the two failed sign-ins above.
    tokens.failNextWrite();
    EXPECT_TRUE(runToEnd(backend->signIn(u"ann@example.org"_s, u"secret"_s))
                    .error()
                    .localizedDescription()
                    .startsWith(u"Couldn't keep your sign-in"_s));
    EXPECT_TRUE(tokens.items().isEmpty());
}

TEST_F(SupabaseBackendTest, RestoreRenewsARejectedTokenAndSignOutForgetsIt)
{
    project.addUser(u"ann@example.org"_s, u"secret"_s);
    // With nothing in the keychain there is no account to ask about, so no user request goes out.
    runToEnd(backend->restoreSession());
    EXPECT_EQ(requestsTo(u"/auth/v1/user"_s), 0);

    const SyncSession ann = signIn(*backend, u"ann@example.org"_s);
    // The tokens are expired on the project's side only; the keychain still holds the old ones.
    project.tokens().expireAccessTokens();
    project.clearLog();
    EXPECT_EQ(runToEnd(backend->restoreSession()), SessionRestore::confirmed(ann));
    // One request of each kind: the token is renewed once, and the account isn't asked for a
    // second time.
    EXPECT_EQ(requestsTo(u"/auth/v1/user"_s), 1);
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 1);

    runToEnd(backend->signOut());
    EXPECT_TRUE(tokens.items().isEmpty());
    project.clearLog();
    // A second sign-out has no session left to end, so it sends nothing and still finishes
    // normally.
    runToEnd(backend->signOut());
    EXPECT_TRUE(project.requests().isEmpty());
}

TEST_F(SupabaseBackendTest, PushedRowsReachTheOtherDeviceAcrossPagesOfEqualTimes)
{
    const SyncSession ann = signInOnBothDevices();

    project.clearLog();
    ASSERT_TRUE(
        runToEnd(backend->push({ change(1, deviceA), change(2, deviceA), change(3, std::nullopt) }, ann)).isOk());
    // All three changes travel in a single request, as the elements of one JSON array.
    ASSERT_EQ(requestsTo(u"/rest/v1/zelto_changes"_s), 1);
    const QJsonArray rows = project.requestsTo(u"/rest/v1/zelto_changes").constFirst().json().toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_NE(rows[0].toObject().value(u"id"_s), rows[1].toObject().value(u"id"_s));
    // The author is the account of the session passed to push(); a change made by change() carries
    // none.
    EXPECT_EQ(rows[0].toObject().value(u"author_id"_s).toString(), UuidText::format(ann.accountID));
    EXPECT_EQ(rows[0].toObject().value(u"payload"_s).toObject(), (QJsonObject { { u"n"_s, 1 } }));
    EXPECT_TRUE(rows[2].toObject().value(u"device_id"_s).isNull());

    // Device A sees only the row without a device; device B sees all three.
    EXPECT_EQ(runToEnd(backend->pull(std::nullopt, ann)).takeValue().size(), 1);
    EXPECT_EQ(runToEnd(deviceBBackend->pull(std::nullopt, ann)).takeValue().size(), 3);

    // 1,500 rows more, of which 40 share one time across the first page's end, written as the
    // project's owner, so they keep that time.
    QJsonArray seeded;
    // The ordinary rows get their own millisecond each, 200 seconds after the base time, while the
    // 40 rows from n = 980 to 1019 all get the same time, 100 seconds after it. Such ties are why
    // a page can't be continued by time alone.
    for (int n = 0; n < 1500; ++n) {
        RemoteChange c = change(n, deviceA);
        if (n >= 980 && n < 1020)
            c.updatedAt = QDateTime::fromMSecsSinceEpoch(1'735'689'700'000, QTimeZone::utc());
        else
            c.updatedAt = c.updatedAt.addSecs(200);
        QJsonObject row { { u"id"_s, UuidText::format(QUuid::createUuid()) },
                          { u"author_id"_s, UuidText::format(ann.accountID) },
                          { u"device_id"_s, UuidText::format(deviceA) },
                          { u"entity_kind"_s, c.entityKind },
                          { u"entity_id"_s, UuidText::format(c.entityID) },
                          { u"operation"_s, c.operation },
                          { u"payload"_s, QJsonValue::Null },
                          { u"updated_at"_s, c.updatedAt.toString(Qt::ISODateWithMs) } };
        seeded.append(row);
    }
    project.addChangeRows(seeded);
    project.clearLog();
    const SyncResult<QList<RemoteChange>> pulled = runToEnd(deviceBBackend->pull(std::nullopt, ann));
    ASSERT_TRUE(pulled.isOk());
    // These are the 1,500 seeded rows and the 3 pushed earlier. An exact count shows that the page
    // boundary neither lost a row nor delivered one twice.
    EXPECT_EQ(pulled.value().size(), 1503);
    const QList<LoggedRequest> pages = project.requestsTo(u"/rest/v1/zelto_changes");
    ASSERT_GE(pages.size(), 2);
    // The filter must name null explicitly: in SQL a comparison with null isn't true, so "neq"
    // alone would drop the rows without a device. Ordering by id after the time gives rows of
    // equal time a fixed order, which paging needs.
    EXPECT_EQ(
        pages[0].queryItems(),
        (QStringList { u"select=*"_s, u"order=updated_at.asc,id.asc"_s,
                       u"or=(device_id.is.null,device_id.neq.%1)"_s.arg(UuidText::format(deviceB)), u"limit=1000"_s }));
    // The next page starts at a time including that time itself, since "gt" would lose the
    // remaining rows that share it. Rows seen already come again and have to be left out by the
    // backend.
    EXPECT_TRUE(pages[1].query.queryItemValue(u"updated_at"_s).startsWith(u"gte."_s));
}

// A large first sync goes in requests of 500 changes; rows as large as the project keeps, more of
// them than one reply may hold, come in smaller pages rather than stopping every pull.
TEST_F(SupabaseBackendTest, PushesGoInPagesAndAPageTooLargeComesInSmallerOnes)
{
    const SyncSession ann = signInOnBothDevices();
    QList<RemoteChange> firstSync;
    // 1,200 changes make two full requests of 500 and a last one of 200.
    for (int n = 0; n < 1200; ++n)
        firstSync.append(change(n, deviceA));
    project.clearLog();
    ASSERT_TRUE(runToEnd(backend->push(firstSync, ann)).isOk());
    QList<qsizetype> pushed;
    for (const LoggedRequest &request : project.requestsTo(u"/rest/v1/zelto_changes"_s))
        pushed.append(request.json().toArray().size());
    EXPECT_EQ(pushed, (QList<qsizetype> { 500, 500, 200 }));

    QList<RemoteChange> large;
    for (int n = 0; n < 18; ++n) {
        RemoteChange row = change(2000 + n, deviceA);
        // Each payload is 1,000,012 bytes: a million letters and 12 characters of JSON around
        // them. That is below the limit of 1,048,576 bytes per row used in the next test, but 18
        // such rows come to about 18 MB.
        row.payload = "{\"notes\":\"" + QByteArray(1'000'000, 'n') + "\"}";
        large.append(row);
    }
    ASSERT_TRUE(runToEnd(backend->push(large, ann)).isOk());
    project.clearLog();
    const SyncResult<QList<RemoteChange>> pulled = runToEnd(deviceBBackend->pull(std::nullopt, ann));
    ASSERT_TRUE(pulled.isOk()) << pulled.error().localizedDescription().toStdString();
    // The 1,200 small rows and the 18 large ones: nothing is lost or repeated when a page is asked
    // for again in a smaller size.
    EXPECT_EQ(pulled.value().size(), 1218);
    QStringList limits;
    for (const LoggedRequest &request : project.requestsTo(u"/rest/v1/zelto_changes"_s))
        limits.append(request.query.queryItemValue(u"limit"_s));
    // The first page asks for 1,000 rows. A limit of 500 in the log shows that a smaller page was
    // tried after one that was too large.
    EXPECT_TRUE(limits.contains(u"500"_s)) << limits.join(u' ').toStdString();
}

// A row stored before the project bounded its rows, more than a page takes even alone, is stepped
// over: the pull takes the rows before and after it and names it by its row, without its payload.
TEST_F(SupabaseBackendTest, ARowLargerThanAPageIsSteppedOverAndTheRestTaken)
{
    const SyncSession ann = signInOnBothDevices();
    const QUuid oversized = QUuid::createUuid();
    // A day in the past, so the seeded rows sort before the change pushed below, which the project
    // stamps with its own time.
    const QDateTime storedAt = QDateTime::currentDateTimeUtc().addDays(-1);
    const auto row = [&](const QUuid &entity, const QJsonValue &payload, const QDateTime &at) {
        return QJsonObject { { u"id"_s, UuidText::format(QUuid::createUuid()) },
                             { u"author_id"_s, UuidText::format(ann.accountID) },
                             { u"device_id"_s, UuidText::format(deviceA) },
                             { u"entity_kind"_s, u"task"_s },
                             { u"entity_id"_s, UuidText::format(entity) },
                             { u"operation"_s, u"upsert"_s },
                             { u"payload"_s, payload },
                             { u"updated_at"_s, at.toString(Qt::ISODateWithMs) } };
    };
    // The size constraint would refuse the oversized row, so it is lifted just long enough to seed
    // it.
    ASSERT_TRUE(project.executeAsOwner(u"alter table public.zelto_changes drop constraint zelto_changes_bounded"_s));
    // The middle row's text alone has as many characters as a page may have bytes, so with its
    // other columns it can't fit even in a page of one. Its neighbours lie one second to each
    // side, so the pull must get past it to reach the last.
    project.addChangeRows(
        { row(QUuid::createUuid(), QJsonObject { { u"n"_s, 1 } }, storedAt.addSecs(-1)),
          row(oversized, QJsonObject { { u"notes"_s, QString(PullPaging::pageReplyBytes, u'n') } }, storedAt),
          row(QUuid::createUuid(), QJsonObject { { u"n"_s, 2 } }, storedAt.addSecs(1)) });
    // With "not valid", PostgreSQL applies the constraint to new rows without checking those
    // already stored. Otherwise the oversized row would make this statement fail.
    ASSERT_TRUE(project.executeAsOwner(
        u"alter table public.zelto_changes add constraint zelto_changes_bounded "
        "check (octet_length(entity_kind) <= 32 and octet_length(payload::text) <= 1048576) not valid"_s));
    ASSERT_TRUE(runToEnd(backend->push({ change(3, deviceA) }, ann)).isOk());

    // Pulls from the cursor each reached, as the engine's passes go, until none brings more.
    QList<QUuid> taken;
    QList<RemoteChange> skipped;
    std::optional<QDateTime> cursor;
    // The number of passes is bounded, so a cursor that never moves on fails the checks below
    // instead of looping for ever.
    for (int pass = 0; pass < 6; ++pass) {
        const SyncResult<QList<RemoteChange>> pulled = runToEnd(deviceBBackend->pull(cursor, ann));
        ASSERT_TRUE(pulled.isOk()) << pulled.error().localizedDescription().toStdString();
        // Read after each pull, because the list belongs to the latest one.
        skipped.append(deviceBBackend->lastPullSkipped());
        // An empty result alone doesn't mean the end: a pass may have brought nothing but stepped
        // over a row, with more rows behind it.
        if (pulled.value().isEmpty() && deviceBBackend->lastPullSkipped().isEmpty())
            break;
        // The cursor moves to the latest time among the rows taken and, in the loop after this
        // one, those stepped over. Without the second part, a pass that only stepped over the
        // large row would leave the cursor before it, and the next pass would meet it again.
        for (const RemoteChange &change : pulled.value()) {
            taken.append(change.entityID);
            cursor = std::max(cursor.value_or(change.updatedAt), change.updatedAt);
        }
        for (const RemoteChange &over : deviceBBackend->lastPullSkipped())
            cursor = std::max(cursor.value_or(over.updatedAt), over.updatedAt);
    }
    // The two small seeded rows and the pushed one, each taken once; a row brought again by a
    // later pass would raise the count.
    EXPECT_EQ(taken.size(), 3);
    EXPECT_FALSE(taken.contains(oversized));
    // Reported once over all passes, so the cursor did get past it.
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_EQ(skipped.first().entityID, oversized);
    EXPECT_EQ(skipped.first().entityKind, u"task"_s);
    EXPECT_EQ(skipped.first().updatedAt.toMSecsSinceEpoch(), storedAt.toMSecsSinceEpoch());
    EXPECT_FALSE(skipped.first().payload);
}

// The project stamps rows with its own time, so the edit time travels inside the payload object
// and comes back out of it; rows of clients that do not send one keep the server's time alone.
TEST_F(SupabaseBackendTest, EditTimeTravelsInThePayloadAndComesBackOut)
{
    const SyncSession ann = signInOnBothDevices();

    // change(1, …) has the time 2025-01-01T00:00:00.001Z, which must appear in the payload as
    // "clientUpdatedAt".
    RemoteChange edited = change(1, deviceA);
    edited.clientUpdatedAt = edited.updatedAt;
    RemoteChange deleted = change(2, deviceA);
    deleted.operation = u"delete"_s;
    deleted.payload = std::nullopt;
    deleted.clientUpdatedAt = deleted.updatedAt;
    project.clearLog();
    ASSERT_TRUE(runToEnd(backend->push({ edited, deleted }, ann)).isOk());
    const QJsonArray rows = project.requestsTo(u"/rest/v1/zelto_changes").constFirst().json().toArray();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].toObject().value(u"payload"_s).toObject(),
              (QJsonObject { { u"n"_s, 1 }, { u"clientUpdatedAt"_s, u"2025-01-01T00:00:00.001Z"_s } }));
    // A deletion has no payload object to carry the edit time, so the column stays null and the
    // time is not sent, although the change has one.
    EXPECT_TRUE(rows[1].toObject().value(u"payload"_s).isNull());

    // Stands for a row by a client that uses the same key for something else: the number 7 is no
    // time. It must not be read as one, and the key is still taken out of the payload.
    project.addChangeRow({ { u"id"_s, UuidText::format(QUuid::createUuid()) },
                           { u"author_id"_s, UuidText::format(ann.accountID) },
                           { u"device_id"_s, QJsonValue::Null },
                           { u"entity_kind"_s, u"task"_s },
                           { u"entity_id"_s, UuidText::format(QUuid::createUuid()) },
                           { u"operation"_s, u"upsert"_s },
                           { u"payload"_s, QJsonObject { { u"n"_s, 3 }, { u"clientUpdatedAt"_s, 7 } } } });
    const QList<RemoteChange> pulled = runToEnd(deviceBBackend->pull(std::nullopt, ann)).takeValue();
    ASSERT_EQ(pulled.size(), 3);
    EXPECT_EQ(pulled[0].clientUpdatedAt, edited.updatedAt);
    // The row's own time is the one the project stamped on arrival, not the one pushed.
    EXPECT_NE(pulled[0].updatedAt, edited.updatedAt);
    // The key added for the journey is removed again, so the payload is what the first device
    // handed over.
    EXPECT_EQ(pulled[0].payload, QByteArray(R"({"n":1})"));
    // The deletion comes back without an edit time, as none travelled with it.
    EXPECT_EQ(pulled[1].clientUpdatedAt, std::nullopt);
    EXPECT_EQ(pulled[2].clientUpdatedAt, std::nullopt);
    EXPECT_EQ(pulled[2].payload, QByteArray(R"({"n":3})"));
}

TEST_F(SupabaseBackendTest, RefusedWriteIsAnErrorNotASignOut)
{
    // The comma expression adds the user first and then yields the address, so the account exists
    // before signIn() runs.
    const SyncSession ann =
        signIn(*backend, (project.addUser(u"ann@example.org"_s, u"secret"_s), u"ann@example.org"_s));
    // The common start of two statements: the first refuses every new row, the second restores the
    // rule that the author must be the signed-in account.
    const QString policy = u"alter policy \"changes: written by their author\" on public.zelto_changes "_s;
    ASSERT_TRUE(project.executeAsOwner(policy + u"with check (false)"_s));
    const SyncResult<void> refused = runToEnd(backend->push({ change(1, deviceA) }, ann));
    ASSERT_FALSE(refused.isOk());
    // A refusal by policy concerns the row, not the session. Taken for an unauthorized session, it
    // would sign the user out over a single write.
    EXPECT_FALSE(refused.error().kind() == SyncBackendError::Kind::Unauthorized);
    EXPECT_EQ(refused.error().localizedDescription(),
              u"new row violates row-level security policy for table \"zelto_changes\""_s);
    // The session's three keychain items are all still there.
    EXPECT_EQ(tokens.items().size(), 3);

    // A rejected token is renewed once and the request sent again.
    ASSERT_TRUE(project.executeAsOwner(policy + u"with check (author_id = auth.uid())"_s));
    project.tokens().expireAccessTokens();
    project.clearLog();
    EXPECT_TRUE(runToEnd(backend->push({ change(2, deviceA) }, ann)).isOk());
    // The rejected request and its repeat, with one renewal between them.
    EXPECT_EQ(requestsTo(u"/rest/v1/zelto_changes"_s), 2);
    EXPECT_EQ(requestsTo(u"/auth/v1/token"_s), 1);
}

TEST_F(SupabaseBackendTest, InvitationsAreFoundAnsweredListedAndEnded)
{
    // registered() signs in through a backend of its own, so the fixture's backend has no session
    // until Ann signs in below.
    const SyncSession bob = registered(u"bob@example.org"_s);
    const SyncSession ann = registered(u"ann@example.org"_s);
    signIn(*backend, u"ann@example.org"_s);
    EXPECT_EQ(runToEnd(backend->invitePartner(u"nobody@example.org"_s, ann)).error().localizedDescription(),
              u"No Quorvale user is registered with that email yet."_s);
    EXPECT_EQ(runToEnd(backend->invitePartner(u"ann@example.org"_s, ann)).error().localizedDescription(),
              u"That's your own account — invite someone else."_s);
    // The address is found whatever its case. The spelling typed here is kept, and the listing
    // shows it below.
    ASSERT_TRUE(runToEnd(backend->invitePartner(u"Bob@Example.org"_s, ann)).isOk());
    EXPECT_EQ(runToEnd(backend->invitePartner(u"bob@example.org"_s, ann)).error().localizedDescription(),
              u"An invite or connection with them already exists."_s);

    // Until Bob accepts, Ann sees of him the address she typed, not his profile.
    const QList<PartnerConnection> outgoing = runToEnd(backend->partnerConnections(ann)).takeValue();
    ASSERT_EQ(outgoing.size(), 1);
    EXPECT_EQ(outgoing.first().status, u"invited-outgoing"_s);
    EXPECT_EQ(outgoing.first().partner, (SyncSession { bob.accountID, u"Bob@Example.org"_s, u"Bob@Example.org"_s }));

    MemoryKeychain bobTokens;
    auto bobs = makeBackend(QUuid::createUuid(), bobTokens);
    signIn(*bobs, u"bob@example.org"_s);
    EXPECT_EQ(runToEnd(bobs->partnerConnections(bob)).takeValue().first().status, u"invited-incoming"_s);
    // Answering without a pair id answers the one waiting invitation.
    ASSERT_TRUE(runToEnd(bobs->respondToInvite(true, std::nullopt, bob)).isOk());
    EXPECT_EQ(project.requestsTo(u"/rest/v1/zelto_pairs"_s).constLast().method, QByteArray("PATCH"));
    EXPECT_EQ(runToEnd(bobs->partnerConnections(bob)).takeValue().first().status, u"active"_s);
    // Once accepted, the listing shows Bob's real profile, equal to the session he got on
    // registering, in place of the typed address.
    EXPECT_EQ(runToEnd(backend->partnerConnections(ann)).takeValue().value(0).partner, bob);
    // Nothing is waiting any more: a second answer is an error, not a silent success.
    ASSERT_FALSE(outgoing.isEmpty());
    // Both sides know the pair by the same id, so Ann's listing supplies the one Bob answers.
    EXPECT_EQ(runToEnd(bobs->respondToInvite(false, outgoing.first().id, bob)).error().localizedDescription(),
              u"That invitation is no longer waiting."_s);
    // The late refusal must not have removed the pair, which is active by now.
    EXPECT_EQ(project.pairRows().size(), 1);

    // Without a pair id the one existing connection is meant.
    ASSERT_TRUE(runToEnd(bobs->disconnectPartner(std::nullopt, bob)).isOk());
    EXPECT_TRUE(project.pairRows().isEmpty());
    project.clearLog();
    // Disconnecting with nothing to disconnect succeeds: the listing comes back empty and no
    // deletion is sent.
    ASSERT_TRUE(runToEnd(bobs->disconnectPartner(std::nullopt, bob)).isOk());
    EXPECT_EQ(project.requestsTo(u"/rest/v1/zelto_pairs"_s).size(), 1) << "the listing only";
}

// A partner whose profile Ann can't read (he has written none yet) stays in her list, known by his
// account: left out, the pair would read as ended, and what he shares would leave her copy.
TEST_F(SupabaseBackendTest, APartnerWithoutAReadableProfileStaysListed)
{
    const SyncSession ann = registered(u"ann@example.org"_s);
    // Added without registered(), so this user has no profile row.
    const QUuid bob = project.addUser(u"bob@example.org"_s, u"secret"_s).id;
    project.addPair(ann.accountID, bob, u"active"_s);
    signIn(*backend, u"ann@example.org"_s);

    const SyncResult<QList<PartnerConnection>> listed = runToEnd(backend->partnerConnections(ann));
    ASSERT_TRUE(listed.isOk());
    ASSERT_EQ(listed.value().size(), 1);
    EXPECT_EQ(listed.value().first().status, u"active"_s);
    // The account id comes from the pair itself, so it is known even when no profile can be read.
    EXPECT_EQ(listed.value().first().partner.accountID, bob);
}

TEST_F(SupabaseBackendTest, SeveralWaitingInvitationsAreNotAnsweredAtOnce)
{
    const SyncSession ann = registered(u"ann@example.org"_s);
    const SyncSession bob = registered(u"bob@example.org"_s);
    const SyncSession cid = registered(u"cid@example.org"_s);
    project.addPair(bob.accountID, ann.accountID, u"invited"_s);
    project.addPair(cid.accountID, ann.accountID, u"invited"_s);
    // A pair between the other two doesn't concern Ann. It must stay out of her listing, which has
    // 2 entries, while the project holds 3 rows.
    project.addPair(cid.accountID, bob.accountID, u"revoked"_s);
    signIn(*backend, u"ann@example.org"_s);
    // Without a pair id an answer is taken only when exactly one invitation waits. Guessing
    // between two could decline the wrong one, so nothing is changed, as the count of rows
    // confirms.
    EXPECT_EQ(runToEnd(backend->respondToInvite(false, std::nullopt, ann)).error().localizedDescription(),
              u"More than one invitation is waiting — couldn't tell which one to answer."_s);
    // Waiting invitations count as connections here too, so the same ambiguity arises.
    EXPECT_EQ(runToEnd(backend->disconnectPartner(std::nullopt, ann)).error().localizedDescription(),
              u"More than one connection exists — couldn't tell which one to disconnect."_s);
    EXPECT_EQ(project.pairRows().size(), 3);

    const QList<PartnerConnection> listed = runToEnd(backend->partnerConnections(ann)).takeValue();
    ASSERT_EQ(listed.size(), 2);
    const QUuid cidPair = listed.last().id;
    ASSERT_TRUE(runToEnd(backend->respondToInvite(true, cidPair, ann)).isOk());
    const QList<PartnerConnection> after = runToEnd(backend->partnerConnections(ann)).takeValue();
    // The active connection is now listed ahead of the waiting one: Cid's pair, last before the
    // answer, has become the first.
    EXPECT_EQ(after.first().status, u"active"_s);
    EXPECT_EQ(after.first().partner, cid);
    EXPECT_EQ(after.last().status, u"invited-incoming"_s);
}

TEST_F(SupabaseBackendTest, AnAnswerTheServerDidNotCountIsNoSuccess)
{
    const SyncSession ann = registered(u"ann@example.org"_s);
    const SyncSession bob = registered(u"bob@example.org"_s);
    project.addPair(bob.accountID, ann.accountID, u"invited"_s);
    ASSERT_FALSE(project.pairRows().isEmpty());
    const QUuid pair = QUuid::fromString(project.pairRows().first().toObject().value(u"id"_s).toString());
    signIn(*backend, u"ann@example.org"_s);
    // From here on the replies don't say how many rows they touched. Without that number an answer
    // that changed nothing looks like one that worked, so the backend must report it as
    // unconfirmed.
    project.setLeaveOutRowCounts(true);

    for (const bool accept : { true, false }) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        const SyncResult<void> answered = runToEnd(backend->respondToInvite(accept, pair, ann));
        ASSERT_FALSE(answered.isOk());
        EXPECT_EQ(answered.error().localizedDescription(),
                  u"The server didn't confirm your answer to the invitation — try again."_s);
    }
}

TEST_F(SupabaseBackendTest, RealtimeFeedJoinsBeatsWakesAndReconnects)
{
    const RealtimeFeed &feed = backend->realtimeFeed();
    int wakes = 0;
    backend->startRealtime({}, [&wakes] { ++wakes; });
    // Nobody signed in: no socket, and none later either.
    EXPECT_FALSE(feed.hasSocket());
    EXPECT_FALSE(feed.isWaitingToReconnect());
    timers.advance(1min);
    EXPECT_FALSE(feed.hasSocket());
    EXPECT_EQ(project.socketUrls().size(), 0);

    const SyncSession ann =
        signIn(*backend, (project.addUser(u"ann@example.org"_s, u"secret"_s), u"ann@example.org"_s));
    backend->startRealtime(ann, [&wakes] { ++wakes; });
    // The socket is a real connection, so its first frame is awaited in real time. It has to be
    // there before the clock moves, as the heartbeat belongs to a joined socket.
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() == 1; }, 3000));
    timers.advance(RealtimeFeed::heartbeatInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() == 2; }, 3000));
    const QUrl url = project.socketUrls().first();
    EXPECT_EQ(url.scheme(), u"ws"_s);
    EXPECT_EQ(url.path(), u"/realtime/v1/websocket"_s);
    EXPECT_EQ(url.query(), u"apikey=%1&vsn=1.0.0"_s.arg(key));
    const QJsonObject join = project.socketFrames()[0];
    EXPECT_EQ(join.value(u"event"_s).toString(), u"phx_join"_s);
    EXPECT_EQ(join.value(u"ref"_s).toString(), u"1"_s);
    // The join carries the access token stored in the keychain under the name of this project's
    // address, so the socket acts for the signed-in account.
    EXPECT_EQ(join.value(u"payload"_s).toObject().value(u"access_token"_s).toString(),
              tokens.items().value(u"supabase.accessToken@"_s + project.baseUrl().toString()));
    EXPECT_EQ(join.value(u"topic"_s).toString(), u"realtime:public:zelto_changes"_s);
    EXPECT_EQ(project.socketFrames()[1].value(u"event"_s).toString(), u"heartbeat"_s);
    // Refs count up over all frames sent: the join took 1, so the first heartbeat takes 2.
    EXPECT_EQ(project.socketFrames()[1].value(u"ref"_s).toString(), u"2"_s);
    EXPECT_EQ(wakes, 0); // replies to the join and the heartbeats are no changes

    MemoryKeychain otherTokens;
    auto other = makeBackend(deviceB, otherTokens);
    signIn(*other, u"ann@example.org"_s);
    // Pushed from another device for the same account. The project announces the row on Ann's
    // socket, which must wake her exactly once.
    ASSERT_TRUE(runToEnd(other->push({ change(1, deviceB) }, ann)).isOk());
    EXPECT_TRUE(QTest::qWaitFor([&] { return wakes == 1; }, 3000));

    // Taken before the connection is cut, so it is also the index of the first frame sent on the
    // next socket.
    const int framesBefore = int(project.socketFrames().size());
    project.dropSockets();
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed.isWaitingToReconnect(); }, 3000));
    // The first retry waits for backoff(1), which is two units.
    timers.advance(RealtimeFeed::backoff(1, RealtimeFeed::backoffUnit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketUrls().size() == 2 && project.openSockets() == 1; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() > framesBefore; }, 3000));
    const QJsonObject rejoin = project.socketFrames()[framesBefore];
    EXPECT_EQ(rejoin.value(u"event"_s).toString(), u"phx_join"_s);
    // The count goes on after a reconnection instead of starting again, so no ref is used twice.
    EXPECT_GT(rejoin.value(u"ref"_s).toString().toInt(), 2);

    backend->stopRealtime();
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.openSockets() == 0; }, 3000));
    // The WebSocket code 1001 means "going away", an orderly end.
    EXPECT_EQ(project.closeCodes().last(), 1001);
    // Stopped for good: no reconnection, however long it waits.
    EXPECT_FALSE(feed.hasSocket());
    EXPECT_FALSE(feed.isWaitingToReconnect());
    timers.advance(1min);
    EXPECT_FALSE(feed.hasSocket());
    // The first connection and the one reconnection; a minute of waiting after the stop has added
    // no third.
    EXPECT_EQ(project.socketUrls().size(), 2);
}

// The feed carries the changes, not the pairs: a pairing that ends, or an invitation, wakes the
// signed-in device by a pass each interval, and nothing wakes it before it signs in or once stopped.
TEST_F(SupabaseBackendTest, ASignedInDeviceIsWokenEachIntervalForWhatTheFeedDoesNotCarry)
{
    int wakes = 0;
    backend->startRealtime({}, [&wakes] { ++wakes; });
    // Two full intervals pass, so a poll running without a session would have been seen.
    timers.advance(SupabaseBackend::pairsPollInterval * 2);
    EXPECT_EQ(wakes, 0);

    const SyncSession ann =
        signIn(*backend, (project.addUser(u"ann@example.org"_s, u"secret"_s), u"ann@example.org"_s));
    backend->startRealtime(ann, [&wakes] { ++wakes; });
    timers.advance(SupabaseBackend::pairsPollInterval * 2);
    // One wake for each interval, though no change was pushed.
    EXPECT_EQ(wakes, 2);
    backend->stopRealtime();
    timers.advance(SupabaseBackend::pairsPollInterval * 2);
    EXPECT_EQ(wakes, 2);
}

TEST_F(SupabaseBackendTest, RealtimeFeedDropsAConnectionTheServerStoppedAndJoinsAgain)
{
    const RealtimeFeed &feed = backend->realtimeFeed();
    const SyncSession ann =
        signIn(*backend, (project.addUser(u"ann@example.org"_s, u"secret"_s), u"ann@example.org"_s));
    int wakes = 0;
    backend->startRealtime(ann, [&wakes] { ++wakes; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() == 1; }, 3000));

    // The server stops sending but still reads, so a close frame sent on leaving would arrive.
    project.stopSendingOnSockets();
    // No timer is advanced before this, so the loss is noticed from the connection itself and not
    // from a missed heartbeat.
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed.isWaitingToReconnect(); }, 3000));
    timers.advance(RealtimeFeed::backoff(1, RealtimeFeed::backoffUnit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketUrls().size() == 2 && project.openSockets() == 1; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() == 2; }, 3000));
    EXPECT_EQ(project.socketFrames().last().value(u"event"_s).toString(), u"phx_join"_s);
    // Exactly one close code has arrived: that of the abandoned connection, as the new one is
    // still open.
    ASSERT_EQ(project.closeCodes().size(), 1);
    // Abnormal closure (1006) names a lost connection; no endpoint may send it.
    EXPECT_NE(project.closeCodes().first(), 1006);

    // An insert on the joined topic must wake the device, which shows that the new connection is
    // in use and not merely open.
    project.sendToSockets(R"({"event":"INSERT","topic":"realtime:public:zelto_changes","payload":{}})");
    EXPECT_TRUE(QTest::qWaitFor([&] { return wakes == 1; }, 3000));
    backend->stopRealtime();
}

TEST(RealtimeFeedTest, ReconnectionDelayDoublesUpToThirtySteps)
{
    // The delay is 2 to the power of the attempt, in units, capped at 30: attempt 4 gives 16, and
    // attempt 5 would give 32 but gives 30.
    const int expected[] = { 1, 2, 4, 8, 16, 30, 30, 30 };
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(RealtimeFeed::backoff(attempt, 1s), std::chrono::seconds(expected[attempt]));
    }
}

TEST_F(SupabaseBackendTest, RealtimeFeedDropsASocketThatSendsAnOverLongMessage)
{
    const RealtimeFeed &feed = backend->realtimeFeed();
    const SyncSession ann =
        signIn(*backend, (project.addUser(u"ann@example.org"_s, u"secret"_s), u"ann@example.org"_s));
    int wakes = 0;
    backend->startRealtime(ann, [&wakes] { ++wakes; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() == 1; }, 3000));

    // A change frame in form, but longer than any message of the feed.
    const QByteArray padding(RealtimeFeed::largestMessageBytes, 'x');
    project.sendToSockets(R"({"event":"INSERT","topic":"realtime:public:zelto_changes","payload":{"pad":")" + padding
                          + R"("}})");

    ASSERT_TRUE(QTest::qWaitFor([&] { return feed.isWaitingToReconnect(); }, 3000));
    // Its form would make it a wake, so none may come: the size has to be judged before the
    // content.
    EXPECT_EQ(wakes, 0);
    EXPECT_FALSE(feed.hasSocket());
    // An over-long message is handled like a lost connection: the same delay, then a new join.
    timers.advance(RealtimeFeed::backoff(1, RealtimeFeed::backoffUnit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return project.socketFrames().size() == 2; }, 3000));
    EXPECT_EQ(project.socketFrames().last().value(u"event"_s).toString(), u"phx_join"_s);
    backend->stopRealtime();
}
