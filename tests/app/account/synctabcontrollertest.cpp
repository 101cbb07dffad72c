/*
 * Checks a sync settings tab by changing a preference or making a choice on it, then reading back
 * both the tab's texts and the engine's session and status. The tab, the settings and the engine
 * share state, so a test may change any of them and expect the others to follow. Where a result
 * arrives later, settle() runs before it is read; where it is due at once, the expectation follows
 * the call directly. The test backend can hold an answer back or fail a call, which makes the
 * states between request and answer visible.
 */
#include "app/account/synctabcontroller.h"

#include "core/models/partnerlink.h"
#include "core/models/syncconflict.h"
#include "tests/app/account/accountfixture.h"
#include "tests/support/printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
class SyncTabControllerTest : public AccountFixture {
protected:
    // Built from members of the base class, which C++ constructs before this one and destroys
    // after it, so the tab never outlives the engine and settings it was given.
    SyncTabController m_tab { m_engine, m_settings, context(), m_theme, m_timers, nullptr, nullptr };
};

TEST_F(SyncTabControllerTest, TheMethodAndItsFooterFollowTheTwoPreferences)
{
    // One row gives the two preferences and everything the tab should derive from them. An unknown
    // backend name counts as the cloud itself: "whatever" expects Method::Cloud with cloudChecked
    // true and no developer sentence.
    struct Case {
        bool enabled;
        QString backend;
        SyncTabController::Method method;
        QString footerStart;
        QString developerService; // empty: no developer sentence
        // Expected usesCloud(), which is narrower than the method: with sync on and "demo" the
        // method is Cloud, yet this is false.
        bool cloudChecked;
    };
    // With sync off no service is in use, and a developer service is not Quorvale Cloud.
    const Case cases[] = {
        { false, u"azure"_s, SyncTabController::Method::Off, u"Sync is off."_s, {}, false },
        { false, u"demo"_s, SyncTabController::Method::Off, u"Sync is off."_s, {}, false },
        { true, u"azure"_s, SyncTabController::Method::Cloud, u"Quorvale Cloud keeps"_s, {}, true },
        { true, u"demo"_s, SyncTabController::Method::Cloud, u"Quorvale Cloud keeps"_s, u"practice cloud"_s, false },
        { true, u"custom"_s, SyncTabController::Method::Cloud, u"Quorvale Cloud keeps"_s, u"your own server"_s, false },
        { true, u"supabase"_s, SyncTabController::Method::Cloud, u"Quorvale Cloud keeps"_s, u"the legacy cloud"_s,
          false },
        { true, u"whatever"_s, SyncTabController::Method::Cloud, u"Quorvale Cloud keeps"_s, {}, true },
        { true, u"icloud"_s, SyncTabController::Method::ICloud, u"iCloud sync is free"_s, {}, false },
    };
    // All rows run on the same tab, so each one also checks that nothing is left over from the row
    // before.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.backend.toStdString() + (c.enabled ? " on" : " off"));
        m_settings.setSyncEnabled(c.enabled);
        m_settings.setSyncBackend(c.backend);
        EXPECT_EQ(m_tab.method(), c.method);
        EXPECT_EQ(m_tab.usesCloud(), c.cloudChecked);
        const QString footer = m_tab.methodFooter();
        // Only the start is compared, because a developer sentence may follow it. The ending is
        // then checked in both directions: a row without a developer service must not end with the
        // hint to switch back.
        EXPECT_TRUE(footer.startsWith(c.footerStart)) << footer.toStdString();
        // Without a Developer section the footer points at the row that switches back.
        EXPECT_EQ(footer.endsWith(u"). Choose Quorvale Cloud above to switch back."_s), !c.developerService.isEmpty());
        EXPECT_FALSE(footer.contains(u"Developer below"_s));
        if (!c.developerService.isEmpty()) {
            EXPECT_TRUE(footer.contains(u"("_s + c.developerService + u")"_s));
        }
    }
}

TEST_F(SyncTabControllerTest, ChoosingTheCloudSignsOutOfADeveloperServiceAndRestoresTheCloudsSession)
{
    m_settings.setSyncBackend(u"custom"_s);
    signIn();
    // Counted after signing in, so that only back ends built by the choices below add to it.
    const int built = m_backendsBuilt;

    m_tab.chooseCloud();
    settle();

    EXPECT_EQ(m_settings.syncBackend(), u"azure"_s);
    EXPECT_TRUE(m_settings.syncEnabled());
    // One choice changes the backend name and turns sync on, yet must lead to a single new back
    // end rather than one for each preference.
    EXPECT_EQ(m_backendsBuilt, built + 1);
    EXPECT_FALSE(m_engine.session());

    // Choosing what is already chosen must build nothing, since a new back end would replace the
    // one in use.
    m_tab.chooseCloud();
    EXPECT_EQ(m_backendsBuilt, built + 1);
}

TEST_F(SyncTabControllerTest, ChoosingOffClearsTheMarkersSignsOutAndKeepsTheBackEnd)
{
    // Set before the upload is queued, because the marker's key ends in the back end's name.
    m_settings.setSyncBackend(u"demo"_s);
    signIn();
    m_engine.enqueueFullReupload();
    const QString marker = u"sync.backfilled.CCCCCCCC-0000-4000-8000-000000000001.demo"_s;
    // Without this check the last expectation would also pass if the marker had never been
    // written.
    ASSERT_EQ(m_defaults.value(marker), std::optional(QVariant(true)));

    // No settle() follows: the preference, the session and the marker must all have changed by the
    // time the call returns.
    m_tab.chooseOff();

    EXPECT_FALSE(m_settings.syncEnabled());
    EXPECT_FALSE(m_engine.session());
    EXPECT_EQ(m_settings.syncBackend(), u"demo"_s);
    EXPECT_FALSE(m_defaults.value(marker).has_value());
}

TEST_F(SyncTabControllerTest, SwitchingTheServerEndsTheSessionOfTheOldOne)
{
    m_settings.setSyncBackend(u"azure"_s);
    signIn();
    const int built = m_backendsBuilt;

    m_tab.chooseBackend(u"custom"_s);
    settle();
    EXPECT_EQ(m_settings.syncBackend(), u"custom"_s);
    EXPECT_FALSE(m_engine.session());
    EXPECT_TRUE(m_tab.showsCustomProject());
    // Moving to another server ends the session but must leave sync itself on.
    EXPECT_TRUE(m_settings.syncEnabled());

    m_tab.setProjectURL(u"https://example.supabase.co"_s);
    m_tab.setProjectKey(u"sb_publishable_x"_s);
    // The same key a second time is no change. The total of three fits one build for the switch,
    // one for the URL, one for the first key and none for this repeat.
    m_tab.setProjectKey(u"sb_publishable_x"_s);
    EXPECT_EQ(m_backendsBuilt, built + 3);
    EXPECT_EQ(m_settings.supabaseURL(), u"https://example.supabase.co"_s);
}

TEST_F(SyncTabControllerTest, TheStatusRowFollowsTheEngine)
{
    signIn();
    EXPECT_EQ(m_tab.statusTitle(), u"Synced"_s);
    EXPECT_EQ(m_tab.statusSubtitle(), u"Not synced yet"_s);
    EXPECT_TRUE(m_tab.canSyncNow());

    m_engine.setNetworkReachable(false);
    EXPECT_EQ(m_tab.statusTitle(), u"Offline \u2014 changes saved locally"_s);
    EXPECT_FALSE(m_tab.canSyncNow());
    EXPECT_FALSE(m_tab.isOnline());

    // Sync goes off while the network is still away, then the network returns, so the title has to
    // come from the preference and not from the earlier offline state.
    m_settings.setSyncEnabled(false);
    m_engine.setNetworkReachable(true);
    m_engine.updateStatus();
    EXPECT_EQ(m_tab.statusTitle(), u"Sync off"_s);
    // Still true with sync off: here canSyncNow() follows the network, which is back, and not the
    // preference.
    EXPECT_TRUE(m_tab.canSyncNow());
}

// A start whose server takes its time shows the account kept on this computer, syncing, and never
// the sign-in form; the server's answer then decides.
TEST_F(SyncTabControllerTest, AStoredSessionShowsAsSyncingWhileTheServerIsAsked)
{
    struct Case {
        const char *name;
        // What the server says once it is released; session and status below are what the engine
        // must hold after that.
        SessionRestore answer;
        std::optional<SyncSession> session;
        SyncStatus status;
    };
    // The reason given here is not what the user reads: the "unreachable" row expects the engine's
    // own sentence about retrying, with the account kept.
    const SyncBackendError timedOut = SyncBackendError::network(u"The connection timed out."_s);
    const Case cases[] = {
        { "confirmed", SessionRestore::confirmed(m_ann), m_ann, SyncStatus::idle() },
        { "unreachable", SessionRestore::kept(m_ann, timedOut), m_ann,
          SyncStatus::error(u"Couldn't reach the sync server \u2014 retrying"_s) },
        { "refused", SessionRestore::none(), std::nullopt, SyncStatus::disabled() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the account left by the previous row; otherwise the sign-in check below could
        // pass without anything being restored.
        m_engine.setSession(std::nullopt);
        m_backend->keptSession = m_ann;
        m_backend->restored = c.answer;
        // Must be set before restoreSession(), or the answer could arrive before the state in
        // between is looked at.
        m_backend->holding = true;

        m_engine.restoreSession();
        settle();
        EXPECT_TRUE(m_tab.isSignedIn());
        EXPECT_EQ(m_engine.session(), m_ann);
        EXPECT_EQ(m_tab.statusTitle(), u"Syncing\u2026"_s);
        EXPECT_EQ(m_engine.status(), SyncStatus::syncing());
        // Going offline and back while the server is asked does not end the check.
        m_engine.setNetworkReachable(false);
        m_engine.setNetworkReachable(true);
        EXPECT_EQ(m_engine.status(), SyncStatus::syncing());

        m_backend->holding = false;
        m_backend->release();
        settle();
        // In the "refused" row the account seen as signed in a moment ago is now gone and the
        // status is disabled; the other two rows keep it.
        EXPECT_EQ(m_engine.session(), c.session);
        EXPECT_EQ(m_tab.isSignedIn(), c.session.has_value());
        EXPECT_EQ(m_engine.status(), c.status);
    }
}

// Signing out while the stored session is being checked is not undone by the server's late answer.
TEST_F(SyncTabControllerTest, ChoosingOffWhileTheStoredSessionIsCheckedStaysSignedOut)
{
    m_backend->keptSession = m_ann;
    // The held answer is a confirmation, the one that would sign the account in again if it were
    // still accepted after chooseOff().
    m_backend->restored = SessionRestore::confirmed(m_ann);
    m_backend->holding = true;
    m_engine.restoreSession();
    settle();
    ASSERT_TRUE(m_tab.isSignedIn());

    m_tab.chooseOff();
    m_backend->release();
    settle();
    EXPECT_FALSE(m_engine.session());
    EXPECT_EQ(m_tab.statusTitle(), u"Sync off"_s);
}

TEST_F(SyncTabControllerTest, TwelveConflictsListTheNewestTenAndClearingRemovesAll)
{
    // In Fatal mode an inconsistent change of the model ends the test program, so this watches the
    // inserts and the clearing as well as the reads.
    QAbstractItemModelTester tester(m_tab.conflicts(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int i = 0; i < 12; ++i) {
        auto *conflict = context().insert(new SyncConflict(u"habit"_s, QUuid::createUuid(),
                                                           i == 11 ? QString() : u"Item %1"_s.arg(i),
                                                           i % 2 ? u"localWon"_s : u"remoteWon"_s, {}));
        // One minute apart, so the order is certain: i = 11 is the newest at 660 seconds and comes
        // first, and i = 0 and i = 1 fall outside the ten rows.
        conflict->setOccurredAt(day(0).addSecs(i * 60));
    }
    ASSERT_TRUE(context().save().isOk());
    settle();

    EXPECT_EQ(m_tab.conflictSummary(), u"12 resolved"_s);
    LiveQueryModel *rows = m_tab.conflicts();
    ASSERT_EQ(rows->rowCount(), 10);
    // Finds a role's number by its name. QHash::key() gives 0 for an unknown name, which is
    // Qt::DisplayRole, so a misspelt role reads other data instead of failing here.
    const auto role = [rows](const QByteArray &name) { return rows->roleNames().key(name); };
    // The newest conflict, i = 11, has an empty title and shows its kind instead. 11 is odd, so it
    // is "localWon" and reads as "Your version"; i = 10 below is even and reads as "Remote
    // version".
    EXPECT_EQ(rows->data(rows->index(0), role("title")).toString(), u"Habit"_s);
    EXPECT_EQ(rows->data(rows->index(0), role("badgeText")).toString(), u"Your version"_s);
    EXPECT_EQ(rows->data(rows->index(1), role("title")).toString(), u"Item 10"_s);
    EXPECT_EQ(rows->data(rows->index(1), role("badgeText")).toString(), u"Remote version"_s);

    m_tab.clearConflicts();
    settle();
    // Clearing has to reach past the listed rows: if it removed just the ten shown, two would
    // still be counted.
    EXPECT_EQ(m_tab.conflictCount(), 0);
    EXPECT_EQ(rows->rowCount(), 0);
}

// The tab stays open while time passes: each row says how long ago as of now, and the tab tells
// the window to read the last sync's age again.
TEST_F(SyncTabControllerTest, TheAgesOfConflictsMoveOnWithTheClock)
{
    context()
        .insert(new SyncConflict(u"task"_s, QUuid::createUuid(), u"Older"_s, u"localWon"_s, {}))
        ->setOccurredAt(m_clock.now().addSecs(-2 * 3600));
    context().insert(new SyncConflict(u"task"_s, QUuid::createUuid(), u"Newer"_s, u"remoteWon"_s, {}));
    ASSERT_TRUE(context().save().isOk());
    settle();
    LiveQueryModel *rows = m_tab.conflicts();
    const int age = rows->roleNames().key("age");
    const auto ages = [rows, age] {
        return QStringList { rows->data(rows->index(0), age).toString(), rows->data(rows->index(1), age).toString() };
    };
    EXPECT_EQ(ages(), QStringList({ u"now"_s, u"2 hours ago"_s }));

    // Attached after the rows have loaded, so the signals of the inserts are not mistaken for
    // those of the passing time.
    QSignalSpy announced(rows, &QAbstractItemModel::dataChanged);
    QSignalSpy changed(&m_tab, &SyncTabController::changed);
    // The clock moves before the timers, so that whatever a timer triggers already reads the later
    // time.
    m_clock.advance(5 * 60);
    m_timers.advance(std::chrono::minutes(5));
    // A delegate reads the role again only when its row announces it.
    ASSERT_FALSE(announced.isEmpty());
    // The arguments of dataChanged are the first index, the last index and the roles; one signal
    // has to span both rows and name the age role.
    const QList<QVariant> last = announced.takeLast();
    EXPECT_EQ(last.at(0).toModelIndex().row(), 0);
    EXPECT_EQ(last.at(1).toModelIndex().row(), 1);
    EXPECT_TRUE(last.at(2).value<QList<int>>().contains(age));
    // The older row is now 2 hours and 5 minutes old and still reads "2 hours ago", as ages show
    // whole units.
    EXPECT_EQ(ages(), QStringList({ u"5 minutes ago"_s, u"2 hours ago"_s }));
    EXPECT_FALSE(changed.isEmpty());
}

TEST_F(SyncTabControllerTest, AFailedDeletionKeepsTheAccountAndShowsWhyUntilTheNextTry)
{
    signIn();
    // Fails one call: the second deletion below succeeds without this being reset.
    m_backend->failNext = SyncBackendError::network(u"Account deletion isn't available for this sync method."_s);

    m_tab.deleteAccount();
    settle();
    EXPECT_EQ(m_tab.deleteAccountSubtitle(), u"Account deletion isn't available for this sync method."_s);
    EXPECT_TRUE(m_engine.session());

    m_backend->holding = true;
    m_tab.deleteAccount();
    // Read without settle(), while the answer is held: the old reason must give way to the usual
    // text as soon as the new try starts.
    EXPECT_TRUE(m_tab.isDeletingAccount());
    EXPECT_EQ(m_tab.deleteAccountSubtitle(), u"Permanently removes your account and its data from the sync server."_s);
    // Added while the deletion is under way, so the cleanup must also remove a link that did not
    // exist when it was asked for.
    addLink(u"active"_s, u"ben@example.org"_s, QUuid::createUuid(), QUuid::createUuid());
    m_backend->release();
    settle();
    EXPECT_FALSE(m_tab.isDeletingAccount());
    EXPECT_FALSE(m_engine.session());
    // A failed count gives -1, so it can't pass for an empty store.
    EXPECT_EQ(context().fetchCount(FetchDescriptor<PartnerLink>()).valueOr(-1), 0);
}
} // namespace
