/*
 * Checks how a server's list of partner connections is folded into the stored partner links, and
 * when that writes a "connected" entry to the activity feed. The fixture plants links with
 * addLink, runs reconcile on connections built by pairOf, then reads back links, feed entries and
 * queued changes through its query helpers. They all work on one store and one session, and the
 * outbox is emptied first so that a count of queued activity covers only what the test caused.
 */
#include "core/services/sync/partnerreconciliation.h"

#include "core/models/activityevent.h"
#include "core/models/partnerlink.h"
#include "core/models/useraccount.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QUuid pairA = QUuid::fromString(u"AAAAAAAA-0000-4000-8000-000000000001"_s);
const QUuid pairB = QUuid::fromString(u"AAAAAAAA-0000-4000-8000-000000000002"_s);
const QUuid annID = QUuid::fromString(u"BBBBBBBB-0000-4000-8000-000000000001"_s);
const QUuid benID = QUuid::fromString(u"BBBBBBBB-0000-4000-8000-000000000002"_s);

PartnerConnection pairOf(const QUuid &pair, const QString &status, const QUuid &account, const QString &email,
                         const QString &name = {})
{
    return { pair, status, { account, email, name } };
}

class PartnerReconciliationTest : public ServicesFixture {
protected:
    PartnerReconciliationTest() { startFromEmptyOutbox(); }

    // Plants a link as an earlier reconciliation could have left it, saved before the next one
    // reads the store. Passing nullopt leaves the pair or the account unset.
    PartnerLink *addLink(const QString &status, std::optional<QUuid> pair, std::optional<QUuid> account,
                         const QString &email = u"ann@example.org"_s)
    {
        auto *link = context().insert(new PartnerLink(email));
        link->setStatus(status);
        link->setPairID(pair);
        link->setPartnerAccountID(account);
        // Keeps the rule the tests check: an active link has a connection time, a pending one has
        // none.
        if (status == u"active"_s)
            link->setConnectedAt(day(-10));
        // EXPECT and not ASSERT, since a failing gtest ASSERT returns without a value and this
        // helper has to return the link.
        EXPECT_TRUE(context().save().isOk());
        return link;
    }
    void reconcile(const QList<PartnerConnection> &connections)
    {
        PartnerReconciliation::reconcile(m_session, connections, context());
        settle();
    }
    // A failed fetch reads as no links, so a test should check the size before it takes the first
    // one.
    [[nodiscard]] QList<PartnerLink *> links() const { return context().fetch<PartnerLink>().valueOr({}); }
    [[nodiscard]] QList<ActivityEvent *> connectedEntries() const
    {
        FetchDescriptor<ActivityEvent> connected;
        connected.predicate = [](const ActivityEvent &e) { return e.action() == u"connected"_s; };
        return context().fetch(connected).valueOr({});
    }
    // Counts queued changes by kind alone, whatever their operation, so the removal of a feed
    // entry would count like a new one.
    [[nodiscard]] qsizetype activityChanges() const
    {
        const QList<SyncChangeRecorder::Change> changes = outbox();
        return std::count_if(changes.cbegin(), changes.cend(),
                             [](const SyncChangeRecorder::Change &c) { return c.kind == u"activity"_s; });
    }

    // Optional so that a test can reset it and reconcile as a signed-out user.
    std::optional<SyncSession> m_session = SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s };
};

TEST_F(PartnerReconciliationTest, ANewPairGetsALinkWhoseStatusFollowsTheServer)
{
    struct Case {
        const char *name;
        QString serverStatus;
        QString partnerName;
        QString linkStatus;
        bool connectedAtSet;
        QString loggedTitle; // empty: nothing logged
    };
    // Only the exact word "active" connects a link; a word the client doesn't know, such as
    // "paused", ends as pending. The feed title is the partner's name, or the email where the name
    // is empty.
    const Case cases[] = {
        { "outgoing invitation", u"invited-outgoing"_s, u"Ann"_s, u"pending"_s, false, {} },
        { "pending", u"pending"_s, u"Ann"_s, u"pending"_s, false, {} },
        { "unknown word", u"paused"_s, u"Ann"_s, u"pending"_s, false, {} },
        { "active with a name", u"active"_s, u"Ann Lee"_s, u"active"_s, true, u"Ann Lee"_s },
        { "active without a name", u"active"_s, {}, u"active"_s, true, u"ann@example.org"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store. The leftovers go and are saved before the outbox is emptied,
        // so that neither they nor their removal count in this case.
        for (PartnerLink *link : links())
            context().remove(link);
        for (ActivityEvent *entry : connectedEntries())
            context().remove(entry);
        ASSERT_TRUE(context().save().isOk());
        startFromEmptyOutbox();

        reconcile({ pairOf(pairA, c.serverStatus, annID, u"ann@example.org"_s, c.partnerName) });

        ASSERT_EQ(links().size(), 1);
        const PartnerLink *link = links().constFirst();
        EXPECT_EQ(link->status(), c.linkStatus);
        EXPECT_EQ(link->pairID(), pairA);
        EXPECT_EQ(link->partnerAccountID(), annID);
        EXPECT_EQ(link->partnerEmail(), u"ann@example.org"_s);
        EXPECT_EQ(link->connectedAt().has_value(), c.connectedAtSet);
        EXPECT_FALSE(link->shareNewListsByDefault());
        EXPECT_TRUE(link->notifyOnPartnerActivity());
        const QList<ActivityEvent *> logged = connectedEntries();
        ASSERT_EQ(logged.size(), c.loggedTitle.isEmpty() ? 0 : 1);
        if (!logged.isEmpty()) {
            EXPECT_EQ(logged.first()->entityTitle(), c.loggedTitle);
            EXPECT_EQ(logged.first()->entityKind(), u"partner"_s);
            EXPECT_EQ(logged.first()->entityID(), link->id());
            EXPECT_TRUE(logged.first()->isShared());
        }
        // Each feed entry is also queued for sync exactly once, and where nothing is logged
        // nothing is queued.
        EXPECT_EQ(activityChanges(), logged.size());
    }
}

// Unlike a link that is new and active at once, which is logged under the partner's name, one that
// was already here as pending is logged under its own email, although the server sends the name
// "Ann".
TEST_F(PartnerReconciliationTest, APairTurningActiveIsLoggedOnceUnderTheLinksEmail)
{
    reconcile({ pairOf(pairA, u"invited-outgoing"_s, annID, u"ann@example.org"_s, u"Ann"_s) });
    ASSERT_TRUE(connectedEntries().isEmpty());

    // The second, identical call must find the link already active and log nothing more: one entry
    // and one queued change after both.
    reconcile({ pairOf(pairA, u"active"_s, annID, u"ann@example.org"_s, u"Ann"_s) });
    reconcile({ pairOf(pairA, u"active"_s, annID, u"ann@example.org"_s, u"Ann"_s) });

    ASSERT_EQ(links().size(), 1);
    EXPECT_EQ(links().constFirst()->status(), u"active"_s);
    EXPECT_EQ(links().constFirst()->connectedAt(), m_clock.now());
    ASSERT_EQ(connectedEntries().size(), 1);
    EXPECT_EQ(connectedEntries().constFirst()->entityTitle(), u"ann@example.org"_s);
    EXPECT_EQ(activityChanges(), 1);

    // Falling back to pending clears the connection time but leaves the feed entry that was
    // written.
    reconcile({ pairOf(pairA, u"pending"_s, annID, u"ann@example.org"_s) });
    EXPECT_EQ(links().constFirst()->status(), u"pending"_s);
    EXPECT_FALSE(links().constFirst()->connectedAt().has_value());
    EXPECT_EQ(connectedEntries().size(), 1);
}

// The link holds pairB and the server sends pairA, so only the account can match. The link takes
// the new pair, the empty email does not overwrite the stored one, and as it was active before,
// nothing is logged.
TEST_F(PartnerReconciliationTest, ALinkFoundByAccountTakesTheNewPairAndKeepsItsEmailWhenTheServerSendsNone)
{
    PartnerLink *link = addLink(u"active"_s, pairB, annID);

    reconcile({ pairOf(pairA, u"active"_s, annID, {}, u"Ann"_s) });

    ASSERT_EQ(links().size(), 1);
    EXPECT_EQ(link->pairID(), pairA);
    EXPECT_EQ(link->partnerEmail(), u"ann@example.org"_s);
    EXPECT_TRUE(connectedEntries().isEmpty());
    // The connection also leaves exactly one account record for the partner.
    FetchDescriptor<UserAccount> partners;
    partners.predicate = [](const UserAccount &a) { return a.id() == annID; };
    EXPECT_EQ(context().fetchCount(partners).valueOr(0), 1);
}

// Of three links, Ben's is pending and missing from the server's list, so it goes. Ann's is
// missing too but active, so it stays with its connection time. The third is pending and stays
// because an incoming invitation names its pair.
TEST_F(PartnerReconciliationTest, UnmatchedPendingLinksGoAndOthersStay)
{
    PartnerLink *active = addLink(u"active"_s, pairA, annID);
    addLink(u"pending"_s, pairB, benID, u"ben@example.org"_s);
    PartnerLink *incomingPending = addLink(u"pending"_s, QUuid::createUuid(), std::nullopt, u"cy@example.org"_s);
    const QUuid incomingPair = *incomingPending->pairID();

    reconcile({ pairOf(incomingPair, u"invited-incoming"_s, QUuid::createUuid(), u"cy@example.org"_s) });

    const QList<PartnerLink *> left = links();
    ASSERT_EQ(left.size(), 2);
    EXPECT_TRUE(left.contains(active));
    EXPECT_TRUE(left.contains(incomingPending));
    EXPECT_TRUE(active->connectedAt().has_value());
    EXPECT_TRUE(connectedEntries().isEmpty());
}

// With a session this input would add a link for pairA and drop Ben's unmatched pending one;
// without it, neither happens.
TEST_F(PartnerReconciliationTest, WithoutASessionNothingChanges)
{
    addLink(u"pending"_s, pairB, benID, u"ben@example.org"_s);
    m_session.reset();

    reconcile({ pairOf(pairA, u"active"_s, annID, u"ann@example.org"_s) });

    ASSERT_EQ(links().size(), 1);
    EXPECT_EQ(links().constFirst()->pairID(), pairB);
    EXPECT_TRUE(connectedEntries().isEmpty());
}

TEST_F(PartnerReconciliationTest, AnIncomingInvitationMakesNoLinkAndNoAccount)
{
    reconcile({ pairOf(pairA, u"invited-incoming"_s, annID, u"ann@example.org"_s, u"Ann"_s) });

    EXPECT_TRUE(links().isEmpty());
    FetchDescriptor<UserAccount> partners;
    partners.predicate = [](const UserAccount &a) { return !a.isMe(); };
    // The fallback of -1 makes a failed count fail the test, where 0 would pass for "no accounts".
    EXPECT_EQ(context().fetchCount(partners).valueOr(-1), 0);
}

TEST_F(PartnerReconciliationTest, LinksMatchByPairFirstThenByAccount)
{
    PartnerLink *byAccount = addLink(u"active"_s, pairB, annID);
    PartnerLink *byPair = addLink(u"active"_s, pairA, benID);
    const PartnerConnection connection = pairOf(pairA, u"active"_s, annID, u"ann@example.org"_s);

    // The connection fits both links, one by pairA and one by Ann's account. The pair decides,
    // even though the other link comes first in the list.
    EXPECT_EQ(PartnerReconciliation::linkFor(connection, { byAccount, byPair }), byPair);
    EXPECT_EQ(
        PartnerReconciliation::linkFor(pairOf(QUuid::createUuid(), u"active"_s, annID, {}), { byAccount, byPair }),
        byAccount);
    // A link counts as matched if either its pair or its account fits, so byAccount is not left
    // over although linkFor prefers byPair.
    EXPECT_EQ(PartnerReconciliation::unmatchedLinks({ byAccount, byPair }, { connection }), QList<PartnerLink *>());
    // Active links are returned here too: the status plays no part in what counts as unmatched,
    // only in what a reconciliation then removes.
    EXPECT_EQ(PartnerReconciliation::unmatchedLinks({ byAccount, byPair }, {}),
              QList<PartnerLink *>({ byAccount, byPair }));
}
} // namespace
