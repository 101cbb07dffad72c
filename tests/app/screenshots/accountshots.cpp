/*
 * Takes pictures of the account settings tabs while leading the fixture's sync engine through a
 * fixed story: signed out, signed in with a partner, server outage, a start still waiting for its
 * answer, and the demo backend. A stub backend plays the server, and the code changes the stub's
 * fields between pictures to bring on each state. The steps build on each other, as the rows
 * seeded for the signed-in pictures stay in the store for the later ones. Each picture loads its
 * tab in a fresh scene, except the sign-up form, which reuses the signed-out one.
 */
#include "tests/app/screenshots/accountshots.h"

#include "app/account/signinformcontroller.h"
#include "core/models/partnerlink.h"
#include "core/models/syncconflict.h"
#include "core/models/tasklist.h"
#include "core/models/useraccount.h"
#include "platform/store/modelcontext.h"
#include "tests/app/screenshots/screenshotsaving.h"
#include "tests/app/support/sceneitems.h"
#include "tests/app/support/settingstabscene.h"
#include "tests/app/support/windowfixture.h"
#include "tests/support/syncbackendstub.h"

#include <QCoroTask>
#include <QDir>
#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace {
// A fixed ID and name keep the account the same in each signed-in state.
const SyncSession accountShotsSession { QUuid::fromString(u"CCCCCCCC-0000-4000-8000-000000000001"_s),
                                        u"ada.lovelace@example.org"_s, u"Ada Lovelace"_s };

void seedSharing(ModelContext &context)
{
    auto *link = context.insert(new PartnerLink(u"ben.ito@example.org"_s));
    link->setStatus(u"active"_s);
    link->setConnectedAt(QDateTime(QDate(2026, 2, 3), QTime(9, 0), Qt::UTC));
    // The same ID as the first connection of the stub in save, which ties the stored link to the
    // pair the server reports. The two must be changed together.
    link->setPairID(QUuid::fromString(u"EEEEEEEE-0000-4000-8000-000000000001"_s));
    auto *conflict = context.insert(new SyncConflict(u"task"_s, QUuid::createUuid(), u"Water the plants"_s,
                                                     u"localWon"_s, u"Edited here and on another device"_s));
    // One hour before the real time of the run, not the fixture's clock.
    conflict->setOccurredAt(QDateTime::currentDateTimeUtc().addSecs(-3600));
    (void)context.save();
}

// The Sync tab, and the Privacy & Sharing tab when it is named, in both appearances.
bool saveAccountTabs(WindowFixture &fixture, const QDir &folder, const QString &syncShot,
                     const QString &privacyShot = {})
{
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // Built after the appearance is set and gone at the end of the pass, so no tab carries
        // state from light into dark.
        SettingsTabScene sync(fixture, u"SettingsSyncTab"_s, 1000);
        // found is asked first, and a tab that did not load is not saved. The mode is appended as
        // it is, so shot names must end in a dash.
        ok &= Screenshots::found(sync.isReady(), syncShot + mode, u"the Sync tab did not load"_s)
            && Screenshots::save(sync.window(), folder, syncShot + mode);
        // An empty name means the caller wants the Sync tab alone.
        if (privacyShot.isEmpty())
            continue;
        SettingsTabScene privacy(fixture, u"SettingsPrivacyTab"_s, 1300);
        ok &= Screenshots::found(privacy.isReady(), privacyShot + mode, u"the Privacy tab did not load"_s)
            && Screenshots::save(privacy.window(), folder, privacyShot + mode);
    }
    return ok;
}
} // namespace

bool AccountShots::save(WindowFixture &fixture, const QDir &folder)
{
    fixture.settings.setSyncEnabled(true);
    fixture.settings.setSyncBackend(u"azure"_s);
    // Null until the factory has run. The engine owns the stub; this pointer lets the code below
    // change the stub's answers after it has been handed over.
    SyncBackendStub *backend = nullptr;
    fixture.syncEngine.setBackendFactory([&backend] {
        auto stub = std::make_unique<SyncBackendStub>();
        backend = stub.get();
        stub->verified = false;
        stub->connections = QList<PartnerConnection> {
            { QUuid::fromString(u"EEEEEEEE-0000-4000-8000-000000000001"_s),
              u"active"_s,
              { QUuid::createUuid(), u"ben.ito@example.org"_s, u"Ben Ito"_s } },
            { QUuid::createUuid(), u"invited-incoming"_s, { QUuid::createUuid(), u"cy.ono@example.org"_s, {} } },
        };
        return stub;
    });
    // Has to come after the factory is set, and before anything is done through backend.
    fixture.syncEngine.rebuildBackend();
    bool ok = true;
    for (const QString &mode : { u"light"_s, u"dark"_s }) {
        fixture.theme.setAppearanceMode(mode);
        // Signed out before the scene is built, so the tab opens on its sign-in form.
        fixture.syncEngine.setSession(std::nullopt);
        SettingsTabScene signedOut(fixture, u"SettingsSyncTab"_s, 760);
        ok &= Screenshots::found(signedOut.isReady(), u"settings-sync-signedout-"_s + mode,
                                 u"the Sync tab did not load"_s)
            && Screenshots::save(signedOut.window(), folder, u"settings-sync-signedout-"_s + mode);
        // Creating an account, before anything is typed: the password's advice.
        QQuickItem *card = SceneItems::firstVisible(signedOut.root(), [](const QQuickItem &item) {
            // The card is known by the type of its form property, not by an object name; an item
            // without such a property gives null and is passed over.
            return qvariant_cast<SignInFormController *>(item.property("form")) != nullptr;
        });
        ok &= Screenshots::found(card != nullptr, u"settings-sync-signup-"_s + mode, u"no sign-in form"_s);
        if (card) {
            // Switches the form already on show, which is why the signed-out picture is taken
            // first. The next pass starts from sign-in again because it has a new scene.
            qvariant_cast<SignInFormController *>(card->property("form"))->setSignUp(true);
            WindowFixture::settle();
            ok &= Screenshots::save(signedOut.window(), folder, u"settings-sync-signup-"_s + mode);
        }
    }
    // Seeded only after the signed-out pictures are done.
    seedSharing(fixture.container->mainContext());
    fixture.syncEngine.setSession(accountShotsSession);
    ok &= saveAccountTabs(fixture, folder, u"settings-sync-signedin-"_s, u"settings-privacy-"_s);

    // The server can't be reached, and the partner ended the pair on their side. A pass needs the
    // store, which the engine takes as the launch gives it.
    fixture.syncEngine.configure(*fixture.container);
    fixture.syncEngine.setSession(accountShotsSession);
    backend->pullFault =
        SyncBackendError::unreachable(u"Couldn't reach the sync server \u2014 check your connection."_s);
    // Blocks until the pass is over, so the tabs show its failure and not a sync in progress. The
    // fault has to be in place before the call.
    QCoro::waitFor(fixture.syncEngine.syncNow());
    // Drops the pair whose ID the stored link carries and leaves the incoming invitation.
    backend->connections->removeFirst();
    ok &= saveAccountTabs(fixture, folder, u"settings-sync-outage-"_s, u"settings-privacy-ended-"_s);

    // A start whose server has not answered yet shows the account kept on this computer, syncing.
    fixture.syncEngine.setSession(std::nullopt);
    backend->keptSession = accountShotsSession;
    // The kept session comes with an unreachable error: the account is known, but the server has
    // not confirmed it.
    backend->restored =
        SessionRestore::kept(accountShotsSession, SyncBackendError::unreachable(u"The connection timed out."_s));
    // Must be on before restoreSession, or the restore could finish before the pictures. For the
    // same reason restoreSession is not waited for, unlike syncNow above.
    backend->holding = true;
    fixture.syncEngine.restoreSession();
    ok &= saveAccountTabs(fixture, folder, u"settings-sync-checking-"_s);
    backend->holding = false;
    // Lets the held restore go on once its pictures are taken, before the backend setting changes.
    backend->release();

    // The practice cloud stands in for Quorvale Cloud, which is then not the checked method.
    fixture.settings.setSyncBackend(u"demo"_s);
    ok &= saveAccountTabs(fixture, folder, u"settings-sync-demo-"_s);
    fixture.settings.setSyncBackend(u"azure"_s);
    // Leaves the fixture signed out and light. Sync stays enabled, and the seeded link and
    // conflict stay in the store for whatever is photographed next.
    fixture.syncEngine.setSession(std::nullopt);
    fixture.theme.setAppearanceMode(u"light"_s);
    return ok;
}
