/*
 * Drives the privacy tab's controllers by changing the model context, the settings or the back
 * end's scripted answers, and then reads the cards, texts and outbox that follow. The tab shares
 * the fixture's engine, settings and context, so a change made through them has to reach it
 * without being handed over. Rows are read through the partner model's card role and cast to the
 * controller the test expects there. Server requests finish in settle(); what is read between a
 * request and settle() is the state while it is still running.
 */
#include "app/account/privacytabcontroller.h"

#include "app/account/incominginvitecontroller.h"
#include "app/account/invitecardcontroller.h"
#include "app/account/partnercardcontroller.h"
#include "app/menuchoice.h"
#include "core/models/habit.h"
#include "core/models/partnerlink.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "tests/app/account/accountfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Fixed IDs let a link, a server connection and a busy block name the same partner within a test.
const QUuid benID = QUuid::fromString(u"DDDDDDDD-0000-4000-8000-000000000002"_s);
const QUuid cyID = QUuid::fromString(u"DDDDDDDD-0000-4000-8000-000000000003"_s);

class PrivacyTabControllerTest : public AccountFixture {
protected:
    // Members are built before the constructor body runs, so the outbox is emptied after the tab
    // exists. Counts from queued() then leave out whatever the set-up put there.
    PrivacyTabControllerTest() { startFromEmptyOutbox(); }

    [[nodiscard]] PartnerCardsModel &cards() { return *m_tab.partners(); }
    // qobject_cast yields null when the row holds another type of controller, so asserting the
    // result also checks the kind of card. A test that dereferences it at once relies on the row
    // being of type T.
    template<typename T> T *card(int row)
    {
        return qobject_cast<T *>(cards().data(cards().index(row), PartnerCardsModel::CardRole).value<QObject *>());
    }
    // Kinds come in row order, so one comparison with a list checks the number of cards, their
    // order and their types.
    [[nodiscard]] QList<PartnerCardsModel::Kind> kinds()
    {
        QList<PartnerCardsModel::Kind> kinds;
        for (const PartnerCardsModel::Card &c : cards().cards())
            kinds.append(c.kind);
        return kinds;
    }
    // Replaces the server's whole list, then refreshes and waits until the answer has been
    // applied. An empty list is a real answer, "no pairs", and differs from a refresh that fails.
    void serverLists(const QList<PartnerConnection> &connections)
    {
        m_backend->connections = connections;
        m_tab.refreshPartners();
        settle();
    }
    // A block with std::nullopt belongs to no known partner, which matters when one of several
    // partners leaves.
    SharedBusyBlock *addBlock(std::optional<QUuid> owner)
    {
        auto *block = context().insert(new SharedBusyBlock(QUuid::createUuid(), day(1, 9), true, 60, day(0)));
        block->setOwnerAccountID(owner);
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which doesn't
        // compile in a function that returns a pointer.
        EXPECT_TRUE(context().save().isOk());
        return block;
    }

    // Must be declared before m_tester, whose initializer calls partners() on it.
    PrivacyTabController m_tab { m_engine, m_settings, context() };
    // Checks the model's signals and indexes during each test. In Fatal mode an inconsistency ends
    // the whole program through qFatal instead of failing one expectation.
    QAbstractItemModelTester m_tester { m_tab.partners(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

TEST_F(PrivacyTabControllerTest, WithNobodyTheFooterInvitesAndTheSentenceWaitsForAConnection)
{
    EXPECT_EQ(cards().rowCount(), 0);
    EXPECT_FALSE(m_tab.hasConnections());
    EXPECT_TRUE(m_tab.partnerFooter().startsWith(u"Connect with family"_s));
    EXPECT_EQ(m_tab.currentlySharingText(),
              u"Currently selected to share: 0 lists \u00B7 0 tasks. Sharing begins once you connect with someone."_s);
    EXPECT_FALSE(m_tab.showsSharedItems());
}

// Of four shared tasks two count: "Done", although completed, and "Open". "Child" has a parent and
// "Trashed" is in the trash, so both are left out.
TEST_F(PrivacyTabControllerTest, TheSentenceCountsSharedTopLevelTasksListsAndLiveHabits)
{
    signIn();
    addLink(u"active"_s, u"ben@example.org"_s, QUuid::createUuid(), benID);
    auto *list = context().insert(new TaskList(u"Home"_s));
    list->setIsShared(true);
    TaskItem *done = task(u"Done"_s).build();
    done->setIsShared(true);
    done->setIsCompleted(true);
    TaskItem *open = task(u"Open"_s).build();
    open->setIsShared(true);
    TaskItem *child = task(u"Child"_s).build();
    child->setIsShared(true);
    child->setParentTask(open);
    TaskItem *trashed = task(u"Trashed"_s).build();
    trashed->setIsShared(true);
    trashed->setIsInTrash(true);
    // Three shared habits, of which the last (i == 2) is archived, leave the 2 live ones that the
    // sentence counts.
    for (int i = 0; i < 3; ++i) {
        auto *habit = context().insert(new Habit(u"H%1"_s.arg(i)));
        habit->setIsShared(true);
        habit->setIsArchived(i == 2);
    }
    ASSERT_TRUE(context().save().isOk());
    settle();

    // The habits are already marked shared here, but they stay out of the sentence until the
    // setting turns habit sharing on.
    EXPECT_EQ(m_tab.currentlySharingText(), u"Currently sharing 1 list \u00B7 2 tasks."_s);
    m_settings.setShareHabits(true);
    EXPECT_EQ(m_tab.currentlySharingText(), u"Currently sharing 1 list \u00B7 2 tasks \u00B7 2 habits."_s);
    // One list and two tasks make the 3 rows. Habits add none, even with their setting on.
    ASSERT_EQ(m_tab.sharedItems()->rowCount(), 3);
    // The lines are read by position, so inserting or reordering one breaks these checks. Index 2
    // speaks of habits, just switched on, and index 3 of focus stats, which this test leaves
    // alone.
    const QVariantList lines = m_tab.visibilityLines();
    EXPECT_EQ(lines.at(2).value<MenuChoice>().label, u"Your habits, check-ins & streaks"_s);
    EXPECT_TRUE(lines.at(2).value<MenuChoice>().isCurrent);
    EXPECT_EQ(lines.at(3).value<MenuChoice>().label, u"Focus stats are hidden"_s);
}

TEST_F(PrivacyTabControllerTest, UnsharingAListLogsItOnceAndQueuesTheList)
{
    auto *list = context().insert(new TaskList(u"Home"_s));
    list->setIsShared(true);
    ASSERT_TRUE(context().save().isOk());
    // Inserting and saving the list may queue entries too. Emptying the outbox here makes the
    // counts below belong to unshare() alone.
    startFromEmptyOutbox();

    m_tab.unshare(list);
    // The second call finds the list already unshared and must do nothing, hence one activity and
    // one queued list for two calls.
    m_tab.unshare(list);
    settle();

    EXPECT_FALSE(list->isShared());
    EXPECT_EQ(activityActions(), QStringList { u"list:unshared:Home"_s });
    EXPECT_EQ(queued(u"list"_s), 1);
    EXPECT_EQ(queued(u"activity"_s), 1);
}

TEST_F(PrivacyTabControllerTest, AnInvitationReachesTheServerAndComesBackAsAPendingPartner)
{
    signIn();
    InviteCardController invite(m_engine);
    invite.setEmail(u"  cy@example.org "_s);

    // No refreshPartners() follows, so the pending card has to come from what the invitation
    // itself sets off.
    invite.invite();
    settle();

    // The spaces around the typed address are gone by the time it reaches the server, and success
    // empties the field for the next one.
    EXPECT_EQ(m_backend->invited, QStringList { u"cy@example.org"_s });
    EXPECT_TRUE(invite.email().isEmpty());
    ASSERT_EQ(cards().rowCount(), 1);
    auto *partner = card<PartnerCardController>(0);
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->badgeText(), u"Pending"_s);
    EXPECT_EQ(partner->badge(), PartnerCardController::Badge::Pending);
    EXPECT_EQ(partner->subtitle(), u"cy@example.org \u00B7 Invitation pending"_s);
    EXPECT_TRUE(m_tab.hasConnections());
}

TEST_F(PrivacyTabControllerTest, AFailedInvitationKeepsTheAddressAndSaysWhy)
{
    InviteCardController invite(m_engine);
    invite.setEmail(u"cy@example.org"_s);
    EXPECT_FALSE(invite.canInvite());
    // Signed out, the button is disabled, but a direct call still has to explain itself and keep
    // the address.
    invite.invite();
    EXPECT_EQ(invite.errorMessage(), u"Sign in under the Sync tab first."_s);

    signIn();
    // Set after signIn(), so that the invitation is the request meant to fail.
    m_backend->failNext = SyncBackendError::network(u"No account with that address"_s);
    invite.invite();
    settle();
    EXPECT_EQ(invite.errorMessage(), u"No account with that address"_s);
    EXPECT_EQ(invite.email(), u"cy@example.org"_s);

    // Nothing stands before the @, so the address is refused even though the user is signed in.
    invite.setEmail(u"@cy.org"_s);
    EXPECT_FALSE(invite.canSend());
}

TEST_F(PrivacyTabControllerTest, AcceptingAnInvitationTurnsItsCardIntoAnActivePartner)
{
    signIn();
    const QUuid pair = QUuid::createUuid();
    // The pair carries no display name, so the card shows the address instead.
    serverLists({ { pair, u"invited-incoming"_s, { cyID, u"cy@example.org"_s, {} } } });
    ASSERT_EQ(kinds(), QList { PartnerCardsModel::Kind::Invitation });
    auto *invitation = card<IncomingInviteController>(0);
    EXPECT_EQ(invitation->shownName(), u"cy@example.org"_s);
    EXPECT_TRUE(m_tab.partnerFooter().startsWith(u"When you accept"_s));

    // A refused answer leaves the invitation in place with the reason, and the same controller can
    // then be asked again.
    m_backend->failNext = SyncBackendError::network(u"Invitation expired"_s);
    invitation->respond(true);
    settle();
    EXPECT_EQ(invitation->errorMessage(), u"Invitation expired"_s);
    EXPECT_EQ(kinds(), QList { PartnerCardsModel::Kind::Invitation });

    invitation->respond(true);
    settle();
    // From here the row holds another controller. The partner card is fetched anew and the
    // invitation pointer is not used again.
    ASSERT_EQ(kinds(), QList { PartnerCardsModel::Kind::Partner });
    EXPECT_EQ(card<PartnerCardController>(0)->badgeText(), u"Active"_s);
    EXPECT_EQ(activityActions(), QStringList { u"partner:connected:cy@example.org"_s });
    // respond() ran twice, but the refused attempt isn't recorded among the answers.
    EXPECT_EQ(m_backend->answers.size(), 1);
}

TEST_F(PrivacyTabControllerTest, DisconnectingWaitsForTheServerAndKeepsTheCardWhenItRefuses)
{
    signIn();
    const QUuid pair = QUuid::createUuid();
    serverLists({ { pair, u"active"_s, { benID, u"ben@example.org"_s, u"Ben"_s } } });
    // One block is Ben's and one has no owner. Both must outlast a refused disconnect, and both go
    // with the last active partner.
    addBlock(benID);
    addBlock(std::nullopt);
    auto *partner = card<PartnerCardController>(0);
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->confirmTitle(), u"Disconnect Ben?"_s);

    m_backend->failNext = SyncBackendError::network(u"Server unavailable"_s);
    partner->disconnect();
    settle();
    EXPECT_EQ(partner->errorMessage(), u"Server unavailable"_s);
    EXPECT_EQ(cards().rowCount(), 1);
    // The fallback always differs from the expected count, 0 where 1 is wanted and -1 where 0 is,
    // so a failed fetch can't pass as a match.
    EXPECT_EQ(context().fetchCount(FetchDescriptor<PartnerLink>()).valueOr(0), 1);
    EXPECT_EQ(context().fetchCount(FetchDescriptor<SharedBusyBlock>()).valueOr(0), 2);

    // Holding the answer back exposes the state in between: the card is working, the earlier error
    // is cleared, and the link stays until the server agrees.
    m_backend->holding = true;
    partner->disconnect();
    EXPECT_TRUE(partner->isWorking());
    EXPECT_TRUE(partner->errorMessage().isEmpty());
    EXPECT_EQ(context().fetchCount(FetchDescriptor<PartnerLink>()).valueOr(0), 1);
    m_backend->release();
    settle();

    EXPECT_EQ(cards().rowCount(), 0);
    EXPECT_EQ(context().fetchCount(FetchDescriptor<PartnerLink>()).valueOr(-1), 0);
    EXPECT_EQ(context().fetchCount(FetchDescriptor<SharedBusyBlock>()).valueOr(-1), 0);
    EXPECT_EQ(m_backend->disconnected, QList<std::optional<QUuid>> { pair });
    EXPECT_TRUE(activityActions().contains(u"partner:disconnected:Ben"_s));
}

TEST_F(PrivacyTabControllerTest, APairTheServerNoLongerListsKeepsItsCardButReadsAsDisconnected)
{
    signIn();
    serverLists({ { QUuid::createUuid(), u"active"_s, { benID, u"ben@example.org"_s, u"Ben"_s } } });
    ASSERT_EQ(cards().rowCount(), 1);
    auto *partner = card<PartnerCardController>(0);
    EXPECT_EQ(partner->badgeText(), u"Active"_s);
    EXPECT_EQ(partner->badge(), PartnerCardController::Badge::Active);
    EXPECT_TRUE(partner->subtitle().contains(u"Connected since"_s)) << partner->subtitle().toStdString();

    // The partner disconnected on their side: the server lists no pair any more. The card says so
    // once and offers only to go.
    serverLists({});
    ASSERT_EQ(cards().rowCount(), 1);
    // The refresh keeps the same controller object for the row, which is why the pointer taken
    // earlier may still be read below.
    EXPECT_EQ(card<PartnerCardController>(0), partner);
    EXPECT_TRUE(partner->hasEnded());
    EXPECT_EQ(partner->badgeText(), u"Disconnected"_s);
    EXPECT_EQ(partner->badge(), PartnerCardController::Badge::Ended);
    EXPECT_EQ(partner->subtitle(), u"ben@example.org"_s);
    EXPECT_EQ(partner->actionText(), u"Remove Card"_s);
    EXPECT_EQ(partner->confirmTitle(), u"Remove Ben?"_s);

    // Removing it asks no server: there is no pair left to end.
    partner->disconnect();
    settle();
    EXPECT_EQ(cards().rowCount(), 0);
    EXPECT_TRUE(m_backend->disconnected.isEmpty());
    EXPECT_EQ(context().fetchCount(FetchDescriptor<PartnerLink>()).valueOr(-1), 0);
}

TEST_F(PrivacyTabControllerTest, UntilTheServerAnswersAPartnerReadsAsBeforeAndAPendingOneStays)
{
    signIn();
    serverLists({ { QUuid::createUuid(), u"active"_s, { benID, u"ben@example.org"_s, u"Ben"_s } },
                  { QUuid::createUuid(), u"invited-outgoing"_s, { cyID, u"cy@example.org"_s, u"Cy"_s } } });
    ASSERT_EQ(cards().rowCount(), 2);

    // The next start, while the server can't be reached: the session is back, the pairs are not.
    m_backend->partnersFault = SyncBackendError::unreachable(u"You appear to be offline."_s);
    m_engine.setSession(std::nullopt);
    signIn();
    ASSERT_FALSE(m_engine.partnersKnown());
    ASSERT_EQ(cards().rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        // If unknown pairs were treated like an empty list, both cards would read as disconnected
        // whenever the server is out of reach.
        EXPECT_FALSE(card<PartnerCardController>(row)->hasEnded());
        EXPECT_NE(card<PartnerCardController>(row)->badgeText(), u"Disconnected"_s);
    }
    m_backend->partnersFault.reset();
    m_tab.refreshPartners();
    settle();
    EXPECT_TRUE(m_engine.partnersKnown());
    EXPECT_EQ(cards().rowCount(), 2);
}

TEST_F(PrivacyTabControllerTest, DisconnectingOneOfSeveralPartnersRemovesOnlyTheirBusyTimes)
{
    struct Case {
        const char *name;
        QString otherStatus;
        bool ownerlessGoes;
    };
    // Ben leaves in both cases. With Cy active the ownerless block may still be Cy's, so 2 blocks
    // remain; with Cy only pending no active partner is left and just Cy's own block remains.
    const Case cases[] = { { "another active partner", u"active"_s, false },
                           { "the last active partner", u"pending"_s, true } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so links and blocks of the previous round have to go
        // first.
        for (PartnerLink *link : context().fetch<PartnerLink>().valueOr({}))
            context().remove(link);
        for (SharedBusyBlock *block : context().fetch<SharedBusyBlock>().valueOr({}))
            context().remove(block);
        ASSERT_TRUE(context().save().isOk());
        addLink(u"active"_s, u"ben@example.org"_s, QUuid::createUuid(), benID);
        addLink(c.otherStatus, u"cy@example.org"_s, QUuid::createUuid(), cyID);
        addBlock(benID);
        SharedBusyBlock *cys = addBlock(cyID);
        SharedBusyBlock *ownerless = addBlock(std::nullopt);
        settle();
        ASSERT_EQ(cards().rowCount(), 2);

        // Signed out: nothing to ask, so the link goes at once.
        card<PartnerCardController>(0)->disconnect();
        settle();

        // The earlier pointers are only compared with this list, never dereferenced, because the
        // ownerless block may already be deleted.
        const QList<SharedBusyBlock *> left = context().fetch<SharedBusyBlock>().valueOr({});
        EXPECT_TRUE(left.contains(cys));
        EXPECT_EQ(left.contains(ownerless), !c.ownerlessGoes);
        EXPECT_EQ(left.size(), c.ownerlessGoes ? 1 : 2);
        EXPECT_EQ(cards().rowCount(), 1);
        EXPECT_TRUE(m_backend->disconnected.isEmpty());
    }
}

TEST_F(PrivacyTabControllerTest, PartnerCardsNameThePartnerByAccountAddressOrConnection)
{
    // With neither an address nor an account the card falls back to "Connected" as its name and
    // has no initials, yet it still gets a colour.
    PartnerLink *nameless = addLink(u"active"_s, {}, std::nullopt, std::nullopt);
    PartnerLink *revoked = addLink(u"revoked"_s, u"dee@example.org"_s, std::nullopt, std::nullopt);
    // day(-3) shows up as Mar 8, 2026 once the link is active, which puts day(0) on March 11.
    // While the link is revoked the subtitle leaves the date out.
    revoked->setConnectedAt(day(-3));
    settle();
    ASSERT_EQ(cards().rowCount(), 2);
    auto *first = card<PartnerCardController>(0);
    auto *second = card<PartnerCardController>(1);
    ASSERT_EQ(first->link(), nameless);
    EXPECT_EQ(first->displayName(), u"Connected"_s);
    EXPECT_EQ(first->initials(), QString());
    EXPECT_EQ(first->colorHex(), u"E54B7A"_s);
    EXPECT_EQ(first->subtitle(), u"Connected"_s);
    EXPECT_EQ(second->badgeText(), u"Revoked"_s);
    EXPECT_EQ(second->badge(), PartnerCardController::Badge::Ended);
    EXPECT_EQ(second->subtitle(), u"dee@example.org \u00B7 Disconnected"_s);

    // An active link says since when, as an abbreviated date without time.
    revoked->setStatus(u"active"_s);
    settle();
    EXPECT_EQ(card<PartnerCardController>(1)->subtitle(), u"dee@example.org \u00B7 Connected since Mar 8, 2026"_s);
}
} // namespace
