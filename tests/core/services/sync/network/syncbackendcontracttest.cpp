/*
 * Runs one set of tests against each back end named in BackendHarnesses, where a harness supplies
 * the loopback server, its request log, its accounts and its token control. The fixture builds two
 * installations, m_this and m_other, each with its own device id and keychain, both talking to the
 * one server. Tests add an account, sign in, then drive a back end's coroutines with runToEnd and
 * check both the result and what the server logged. Most of the sync tests push from m_other and
 * pull from m_this, because a device does not get its own changes back.
 */
#include "core/services/sync/network/pullpaging.h"
#include "platform/clock.h"
#include "platform/keychain/memorykeychain.h"
#include "tests/core/services/sync/network/backendharnesses.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/printers.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// What every network back end promises the sync engine, run against each one over its loopback
// server. What only one back end does (its requests, paths and texts) stays in its own suite.
namespace {
// signIn sends this one password for each account. addAccount is given only an address, so a
// harness has to accept this password for the accounts it adds.
const QString password = u"secret"_s;

// Builds changes that can be told apart and put in order: each call makes a new entity id, and n
// shows in both the payload and the time. For n = 7 the payload is {"n":7} and the time is 7 ms
// after that of n = 0.
RemoteChange changeNumbered(int n, const QUuid &device)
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

// Members are destroyed in reverse order of declaration, so both devices go before m_harness, and
// within a Device the back end goes before the keychain it was built on. Keep that order when
// adding members.
template<typename Harness> class SyncBackendContractTest : public ::testing::Test {
protected:
    // One installation of the back end: its device id, keychain and instance.
    struct Device {
        QUuid id = QUuid::createUuid();
        MemoryKeychain tokens;
        std::unique_ptr<SyncBackend> backend;
    };

    // A failed ASSERT here skips the test body, but googletest still runs TearDown. The clock
    // source is therefore swapped first, so that there is always a previous one to put back.
    void SetUp() override
    {
        // Token lifetimes are read against the wall clock, as the servers issue them.
        m_previousClock = Clock::setSource(&Clock::system);
        ASSERT_TRUE(m_harness.start());
        m_this.backend = m_harness.makeBackend(m_this.id, m_this.tokens);
        m_other.backend = m_harness.makeBackend(m_other.id, m_other.tokens);
        ASSERT_TRUE(m_this.backend && m_other.backend);
    }
    void TearDown() override { Clock::setSource(m_previousClock); }

    // ASSERT macros need a function that returns void, so a failed sign-in is recorded with EXPECT
    // and a default session is returned. The test then carries on and its later checks fail as
    // well. The error is read only when there is one.
    SyncSession signIn(Device &device, const QString &email)
    {
        SyncResult<SyncSession> session = runToEnd(device.backend->signIn(email, password));
        EXPECT_TRUE(session.isOk()) << (session.isOk() ? "" : session.error().localizedDescription().toStdString());
        return session.isOk() ? session.value() : SyncSession();
    }
    [[nodiscard]] qsizetype requestsTo(const QString &path) { return m_harness.log().requestsTo(path).size(); }

    Harness m_harness;
    Device m_this;
    Device m_other;

private:
    Clock::Source m_previousClock = nullptr;
};

// Each TYPED_TEST below is compiled once per harness, with TypeParam as the harness type. The
// fixture is then a dependent base class, which is why its members are reached through this->.
TYPED_TEST_SUITE(SyncBackendContractTest, BackendHarnesses, BackendHarnessNames);

TYPED_TEST(SyncBackendContractTest, SignInKeepsTheSessionUntilSignOut)
{
    const QUuid id = this->m_harness.addAccount(u"ann@example.org"_s);

    const SyncSession session = this->signIn(this->m_this, u"ann@example.org"_s);

    EXPECT_EQ(session.accountID, id);
    EXPECT_EQ(session.email, u"ann@example.org"_s);
    EXPECT_EQ(this->m_this.tokens.items().size(), 3) << "the access and the refresh token, and their account";
    // Another instance on the same keychain finds the account again.
    auto again = this->m_harness.makeBackend(this->m_this.id, this->m_this.tokens);
    EXPECT_EQ(runToEnd(again->restoreSession()), SessionRestore::confirmed(session));

    // Signing out through the second instance empties the keychain that both share, so the session
    // is gone for the installation and not just for the object that signed out.
    runToEnd(again->signOut());
    EXPECT_TRUE(this->m_this.tokens.items().isEmpty());
    EXPECT_EQ(runToEnd(again->restoreSession()), SessionRestore::none());
}

// A start that can't reach the server keeps the account its tokens sign in: no answer and a 5xx
// both count as the server being away. Only a server that refuses the tokens signs nobody in.
TYPED_TEST(SyncBackendContractTest, ARestoreThatCannotReachTheServerKeepsTheAccount)
{
    this->m_harness.addAccount(u"ann@example.org"_s);
    const SyncSession session = this->signIn(this->m_this, u"ann@example.org"_s);
    auto &server = this->m_harness.log();

    server.setDropping(QString(), true);
    const SessionRestore unanswered = runToEnd(this->m_this.backend->restoreSession());
    // The server answers again before the next step, so that what follows meets the queued 503
    // replies and not a dropped connection.
    server.setDropping(QString(), false);
    EXPECT_EQ(unanswered.session, session);
    ASSERT_TRUE(unanswered.outage);
    EXPECT_TRUE(unanswered.outage->isOutage());

    // The account lookup and the renewal both meet a server that can't serve.
    server.failNext(503, R"({"error":"Down for maintenance"})");
    server.failNext(503, R"({"error":"Down for maintenance"})");
    const SessionRestore failing = runToEnd(this->m_this.backend->restoreSession());
    EXPECT_EQ(failing.session, session);
    EXPECT_TRUE(failing.outage);

    // The same back end restores fully once the two queued failures are used up, which shows that
    // neither outage removed the stored tokens.
    EXPECT_EQ(runToEnd(this->m_this.backend->restoreSession()), SessionRestore::confirmed(session));

    // Here the server does answer, and refuses the tokens. The result is no session at all, unlike
    // the two outages above, which kept it.
    this->m_harness.tokens().revokeAccount(session.accountID);
    EXPECT_EQ(runToEnd(this->m_this.backend->restoreSession()), SessionRestore::none());
}

TYPED_TEST(SyncBackendContractTest, PushedChangesReachTheOtherDevicePageByPageAndFromTheCursorOn)
{
    this->m_harness.addAccount(u"ann@example.org"_s);
    const SyncSession ann = this->signIn(this->m_this, u"ann@example.org"_s);
    this->signIn(this->m_other, u"ann@example.org"_s);
    QList<RemoteChange> changes;
    for (int n = 0; n < 1500; ++n)
        changes.append(changeNumbered(n, this->m_other.id));
    ASSERT_TRUE(runToEnd(this->m_other.backend->push(changes, ann)).isOk());
    // The log still holds the sign-ins and the push. Clearing it makes the count below cover the
    // pull alone.
    this->m_harness.log().clearLog();

    const SyncResult<QList<RemoteChange>> pulled = runToEnd(this->m_this.backend->pull(std::nullopt, ann));

    ASSERT_TRUE(pulled.isOk());
    ASSERT_EQ(pulled.value().size(), 1500);
    // Only a lower bound is checked, so the test does not depend on how many requests a back end
    // needs for the 1500 rows.
    EXPECT_GE(this->requestsTo(TypeParam::changesPath()), 2) << "more rows than one page holds";
    QSet<QUuid> ids;
    for (const RemoteChange &change : pulled.value())
        ids.insert(change.entityID);
    // With 1500 rows in the list, 1500 different ids mean that no row was repeated or lost where
    // one page meets the next.
    EXPECT_EQ(ids.size(), 1500);
    // Rows arrive oldest first. The cursor taken from the last row below relies on this order.
    EXPECT_EQ(pulled.value().first().payload, QByteArray(R"({"n":0})"));
    EXPECT_EQ(pulled.value().first().deviceID, this->m_other.id);
    // The device's own changes do not come back to it.
    EXPECT_TRUE(runToEnd(this->m_other.backend->pull(std::nullopt, ann)).takeValue().isEmpty());

    // From the newest change pulled on, only what came later.
    const RemoteChange &newest = pulled.value().last();
    // The cursor is the time together with the row id of the last row read. That row itself must
    // not come back, so the answer is empty until something newer is pushed.
    EXPECT_TRUE(runToEnd(this->m_this.backend->pull(newest.updatedAt, newest.rowID, ann)).takeValue().isEmpty());
    const RemoteChange later = changeNumbered(1500, this->m_other.id);
    ASSERT_TRUE(runToEnd(this->m_other.backend->push({ later }, ann)).isOk());
    const QList<RemoteChange> after =
        runToEnd(this->m_this.backend->pull(newest.updatedAt, newest.rowID, ann)).takeValue();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().entityID, later.entityID);
}

// A server that never runs dry cannot keep one pull going; the next goes on from where it stopped.
TYPED_TEST(SyncBackendContractTest, OnePullStopsAtItsBoundAndTheNextGoesOnFromItsCursor)
{
    this->m_harness.addAccount(u"ann@example.org"_s);
    const SyncSession ann = this->signIn(this->m_this, u"ann@example.org"_s);
    this->signIn(this->m_other, u"ann@example.org"_s);
    // 500 changes more than one pull may return, so the first pull must be cut and the second has
    // a remainder to fetch.
    const qsizetype total = PullPaging::changesPerPull + 500;
    QList<RemoteChange> changes;
    for (int n = 0; n < total; ++n)
        changes.append(changeNumbered(n, this->m_other.id));
    ASSERT_TRUE(runToEnd(this->m_other.backend->push(changes, ann)).isOk());
    this->m_harness.log().clearLog();

    const QList<RemoteChange> first = runToEnd(this->m_this.backend->pull(std::nullopt, ann)).takeValue();

    EXPECT_EQ(this->requestsTo(TypeParam::changesPath()), PullPaging::pagesPerPull);
    // The flag speaks of the latest pull, so it is read before the next one starts. It is true
    // here and false after the second pull, which reaches the end.
    EXPECT_TRUE(this->m_this.backend->lastPullWasCut());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LE(first.size(), PullPaging::changesPerPull);
    const RemoteChange &newest = first.last();
    const QList<RemoteChange> rest =
        runToEnd(this->m_this.backend->pull(newest.updatedAt, newest.rowID, ann)).takeValue();
    EXPECT_FALSE(this->m_this.backend->lastPullWasCut());
    QSet<QUuid> ids;
    for (const RemoteChange &change : first + rest)
        ids.insert(change.entityID);
    // The two counts catch different mistakes. A row lost at the cut lowers the number of ids,
    // while a row read twice leaves that number alone and raises the sum of the sizes to total +
    // 1.
    EXPECT_EQ(ids.size(), total) << "none left behind";
    EXPECT_EQ(first.size() + rest.size(), total) << "none read twice";
}

TYPED_TEST(SyncBackendContractTest, ARealtimeListenerHearsOfAnotherDevicesChange)
{
    this->m_harness.addAccount(u"ann@example.org"_s);
    const SyncSession ann = this->signIn(this->m_this, u"ann@example.org"_s);
    this->signIn(this->m_other, u"ann@example.org"_s);
    int wakes = 0;
    this->m_this.backend->startRealtime(ann, [&wakes] { ++wakes; });
    // The push has to come after the listener is connected, or the change could pass before anyone
    // is there to hear of it.
    ASSERT_TRUE(this->m_harness.waitUntilListening());

    ASSERT_TRUE(runToEnd(this->m_other.backend->push({ changeNumbered(1, this->m_other.id) }, ann)).isOk());

    // qWaitFor keeps the event loop running for up to 3000 ms, which lets the notice arrive. At
    // least one wake is asked for, so a back end may signal more than once for a single change.
    EXPECT_TRUE(QTest::qWaitFor([&wakes] { return wakes >= 1; }, 3000));
    this->m_this.backend->stopRealtime();
}

TYPED_TEST(SyncBackendContractTest, PartnersInviteAnswerListAndDisconnect)
{
    const QUuid annID = this->m_harness.addAccount(u"ann@example.org"_s);
    const QUuid bobID = this->m_harness.addAccount(u"bob@example.org"_s);
    const SyncSession ann = this->signIn(this->m_this, u"ann@example.org"_s);
    const SyncSession bob = this->signIn(this->m_other, u"bob@example.org"_s);

    ASSERT_TRUE(runToEnd(this->m_this.backend->invitePartner(u"Bob@Example.org"_s, ann)).isOk());
    EXPECT_FALSE(runToEnd(this->m_this.backend->invitePartner(u"nobody@example.org"_s, ann)).isOk());

    // Until Bob accepts, Ann sees of him the address she typed, not his profile.
    const QList<PartnerConnection> outgoing = runToEnd(this->m_this.backend->partnerConnections(ann)).takeValue();
    ASSERT_EQ(outgoing.size(), 1);
    EXPECT_EQ(outgoing.first().status, u"invited-outgoing"_s);
    // The REST service names his account only once he accepts; on the hosted project Ann's copy
    // found it by his address.
    EXPECT_EQ(outgoing.first().partner.accountID, (std::is_same_v<TypeParam, RestServiceHarness> ? QUuid() : bobID));
    EXPECT_EQ(outgoing.first().partner.email, u"Bob@Example.org"_s);
    const QList<PartnerConnection> incoming = runToEnd(this->m_other.backend->partnerConnections(bob)).takeValue();
    ASSERT_EQ(incoming.size(), 1);
    EXPECT_EQ(incoming.first().status, u"invited-incoming"_s);
    EXPECT_EQ(incoming.first().partner.accountID, annID);

    ASSERT_TRUE(runToEnd(this->m_other.backend->respondToInvite(true, incoming.first().id, bob)).isOk());
    // The devices are passed by pointer because a Device owns its back end through a unique_ptr
    // and can't be copied. Each side is asked with its own session, as both must see the
    // connection as active.
    for (auto [device, session] : { std::pair(&this->m_this, ann), std::pair(&this->m_other, bob) }) {
        const QList<PartnerConnection> active = runToEnd(device->backend->partnerConnections(session)).takeValue();
        ASSERT_EQ(active.size(), 1);
        EXPECT_EQ(active.first().status, u"active"_s);
    }
    // After acceptance the address comes from Bob's account, in lower case, and no longer from
    // what Ann typed. On an empty list value(0) gives a default entry, so the check fails without
    // reading out of range.
    EXPECT_EQ(runToEnd(this->m_this.backend->partnerConnections(ann)).takeValue().value(0).partner.email,
              u"bob@example.org"_s);

    // The id Bob got with the invitation still names the connection once it is active. He ends it,
    // and it disappears from Ann's list too.
    ASSERT_TRUE(runToEnd(this->m_other.backend->disconnectPartner(incoming.first().id, bob)).isOk());
    EXPECT_TRUE(runToEnd(this->m_this.backend->partnerConnections(ann)).takeValue().isEmpty());
}

TYPED_TEST(SyncBackendContractTest, ASessionTheServerRevokedIsUnauthorized)
{
    const QUuid id = this->m_harness.addAccount(u"ann@example.org"_s);
    const SyncSession ann = this->signIn(this->m_this, u"ann@example.org"_s);

    this->m_harness.tokens().revokeAccount(id);

    // A read and a write are both tried, since each must report Unauthorized and not some general
    // failure that would look like an outage.
    const SyncResult<QList<PartnerConnection>> listed = runToEnd(this->m_this.backend->partnerConnections(ann));
    ASSERT_FALSE(listed.isOk());
    EXPECT_EQ(listed.error().kind(), SyncBackendError::Kind::Unauthorized);
    const SyncResult<void> pushed = runToEnd(this->m_this.backend->push({ changeNumbered(1, this->m_this.id) }, ann));
    ASSERT_FALSE(pushed.isOk());
    EXPECT_EQ(pushed.error().kind(), SyncBackendError::Kind::Unauthorized);
}

// Refresh tokens rotate on use: callers that each renewed would lock all but the first out.
TYPED_TEST(SyncBackendContractTest, CallersThatMeetAnExpiredTokenTogetherShareOneRenewal)
{
    this->m_harness.addAccount(u"ann@example.org"_s);
    const SyncSession ann = this->signIn(this->m_this, u"ann@example.org"_s);
    // Only the access tokens expire. The refresh token still works, so the calls below can recover
    // without a new sign-in.
    this->m_harness.tokens().expireAccessTokens();
    this->m_harness.log().clearLog();

    // All three calls are made before the first is run to its end. Run one after another, the
    // first would renew alone and the others would find a fresh token, so a single renewal would
    // prove nothing.
    auto first = this->m_this.backend->push({ changeNumbered(1, this->m_this.id) }, ann);
    auto second = this->m_this.backend->pull(std::nullopt, ann);
    auto third = this->m_this.backend->push({ changeNumbered(2, this->m_this.id) }, ann);

    EXPECT_TRUE(runToEnd(std::move(first)).isOk());
    EXPECT_TRUE(runToEnd(std::move(second)).isOk());
    EXPECT_TRUE(runToEnd(std::move(third)).isOk());
    EXPECT_EQ(this->requestsTo(TypeParam::renewalPath()), 1);
    // Still three entries, as after signing in: the renewed tokens took the place of the old ones.
    EXPECT_EQ(this->m_this.tokens.items().size(), 3);
}
} // namespace
