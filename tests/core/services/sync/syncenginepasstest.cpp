/*
 * Runs whole sync passes of the engine against the demo cloud and checks what each leaves behind:
 * the outbox, the pull cursor, the status and the stored changes. The fixture signs an account up
 * and empties the outbox; a test then edits records and settles, or plants a change in the cloud
 * as if another device had sent it, and calls sync(). The cloud keeps its state in files of one
 * folder, so a second back end built on that folder sees the same accounts and session. The last
 * tests cover sign-in, the keychain names for tokens and the account rows of partners.
 */
#include "core/models/changelogentry.h"
#include "core/models/taskitem.h"
#include "core/models/useraccount.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/democloudbackend.h"
#include "core/services/sync/partneraccounts.h"
#include "core/services/sync/signedinuser.h"
#include "core/services/sync/synckeychain.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/textbounds.h"
#include "platform/userdefaults.h"
#include "platform/uuidtext.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Gives each test a signed-in engine with nothing waiting, so that what waiting() returns comes
// from the test's own edits.
class SyncPassTest : public ServicesFixture {
protected:
    SyncPassTest()
    {
        // With a delay this long, a pass that the engine schedules for itself does not start
        // between the steps of a test; the tests start theirs through sync().
        m_engine.setSyncDelay(std::chrono::hours(1));
        m_session = runToEnd(cloud().signUp(u"me@example.org"_s, u"secret"_s, u"Me"_s)).takeValue();
        m_engine.setSession(m_session);
        // Must come last, so that nothing recorded while signing in is counted as waiting.
        startFromEmptyOutbox();
    }

    // The cast is unchecked and relies on the fixture having given the engine a demo back end.
    [[nodiscard]] DemoCloudBackend &cloud() const { return *static_cast<DemoCloudBackend *>(m_engine.backend()); }
    // The unsent outbox entries, of one kind when it is given.
    [[nodiscard]] QList<ChangeLogEntry *> waiting(const QString &kind = {}) const
    {
        QList<ChangeLogEntry *> unsent;
        for (ChangeLogEntry *entry : context().fetch<ChangeLogEntry>().valueOr({})) {
            // Entries already sent can still be in the store with their synced mark, so they are
            // filtered out here. A fetch that fails counts as no entries.
            if (!entry->synced() && (kind.isEmpty() || entry->entityKind() == kind))
                unsent.append(entry);
        }
        return unsent;
    }
    // A task that another installation of the account stored in the cloud.
    QUuid storeForeignTask(const QString &title)
    {
        RecordDTO::Task task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.createdAt = m_clock.now();
        task.modifiedAt = m_clock.now();
        // The change goes straight into the cloud's store, past this installation's context and
        // outbox, so only a pull can bring the task here.
        RemoteChange change;
        change.entityKind = u"task"_s;
        change.entityID = task.id;
        change.operation = u"upsert"_s;
        change.payload = SyncJson::encode(task);
        change.updatedAt = m_clock.now();
        change.authorID = m_session.accountID;
        // The author is the signed-in account but the device is a new one, which makes it a change
        // from elsewhere and not an echo of this installation's own push.
        change.deviceID = QUuid::createUuid();
        EXPECT_TRUE(cloud().store().append({ change }).isOk());
        return task.id;
    }
    void sync() { runToEnd(m_engine.syncNow()); }

    SyncSession m_session;
};
} // namespace

TEST_F(SyncPassTest, APassPushesTheOutboxPullsOthersAndMovesTheCursor)
{
    task(u"Pay rent"_s).build();
    settle();
    // One change waits on each side, so a single pass has to both push and pull.
    const QUuid foreign = storeForeignTask(u"From the laptop"_s);

    sync();

    EXPECT_TRUE(waiting().isEmpty());
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
    // Asserted and not merely expected, because the next line dereferences the result.
    ASSERT_TRUE(context().find<TaskItem>(foreign));
    EXPECT_EQ(context().find<TaskItem>(foreign)->title(), u"From the laptop"_s);
    ASSERT_TRUE(m_engine.pullCursor());
    const QString account = UuidText::format(m_session.accountID);
    // The cursor is saved under a key that ends in the account's id, so another account does not
    // continue from this one's position.
    EXPECT_EQ(m_defaults.value(u"sync.cursor."_s + account), QVariant(*m_engine.pullCursor()));
    EXPECT_TRUE(m_defaults.contains(u"sync.completed."_s + account));
    // The cloud kept this installation's push, but never hands it back.
    EXPECT_EQ(cloud().store().pull(std::nullopt, QUuid::createUuid(), QUuid::createUuid()).size(), 2);
}

TEST_F(SyncPassTest, AFailedWriteFailsThePushAndLeavesTheOutboxWaiting)
{
    task(u"Pay rent"_s).build();
    settle();
    // A folder where the change list should be: the cloud cannot replace it.
    ASSERT_TRUE(QDir(m_cloudFolder.path()).mkdir(u"changes.json"_s));

    sync();

    // The entry must stay unsent, since it is what the next pass would push again.
    EXPECT_EQ(waiting().size(), 1);
    EXPECT_EQ(m_engine.status(), SyncStatus::error(u"The demo cloud could not store the changes."_s));
    // The failed push ends the pass before it has pulled anything, so there is no position to
    // remember.
    EXPECT_EQ(m_engine.pullCursor(), std::nullopt);
}

TEST_F(SyncPassTest, AnUnsavedPullLeavesTheCursorForTheNextPass)
{
    const QUuid foreign = storeForeignTask(u"From the laptop"_s);
    // Only one save fails, so the second pass below can succeed without any repair in between.
    context().failNextSave(u"disk full"_s);

    sync();
    // Had the cursor moved although the pulled task was not saved, the next pull would start after
    // that change and the task would never arrive.
    EXPECT_EQ(m_engine.pullCursor(), std::nullopt);
    EXPECT_EQ(m_engine.status().kind(), SyncStatus::Kind::Error);

    sync();
    EXPECT_TRUE(m_engine.pullCursor());
    EXPECT_TRUE(context().find<TaskItem>(foreign));
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
}

TEST_F(SyncPassTest, OnlyAPullThatChangedTheStoreIsAnnounced)
{
    // The spies are connected before the first pass and keep counting, so the later size of one
    // also proves that the empty pass added nothing.
    QSignalSpy applied(&m_engine, &SyncEngine::pulledChangesApplied);
    QSignalSpy tasks(&m_engine, &SyncEngine::tasksPulled);
    sync();
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(tasks.isEmpty());

    const QUuid foreign = storeForeignTask(u"From the laptop"_s);
    sync();
    EXPECT_EQ(applied.size(), 1);
    // The tasks it brought are named, so their reminders can follow.
    ASSERT_EQ(tasks.size(), 1);
    // The first first() takes the signal's only emission, the second its first argument.
    EXPECT_EQ(tasks.first().first().value<QList<QUuid>>(), QList<QUuid> { foreign });
}

TEST_F(SyncPassTest, ARecordThatCannotBeEncodedWaitsAndIsReported)
{
    TaskItem *broken = task(u"Broken"_s).build();
    task(u"Fine"_s).build();
    settle();
    // JSON has no way to write NaN, so this record cannot be turned into a payload.
    broken->setSortOrder(std::nan(""));
    settle();

    sync();

    const QList<ChangeLogEntry *> left = waiting();
    ASSERT_EQ(left.size(), 1);
    // The other task has left the outbox, so one record that cannot be encoded does not hold back
    // the rest.
    EXPECT_EQ(left.first()->entityID(), broken->id());
    EXPECT_EQ(m_engine.status(),
              SyncStatus::error(u"1 change could not be prepared for sync and waits in the outbox."_s));
}

// A record the servers would refuse for good (over a mebibyte as they count JSON, where each
// control character takes six bytes) is not sent: it waits, named in the status, and everything
// else goes.
TEST_F(SyncPassTest, ARecordLargerThanTheServersKeepWaitsNamedAndHoldsBackNothing)
{
    // Notes past the editor's bound, as a version before it could leave them.
    const QString tooLarge(180 * 1024, QChar(1));
    TaskItem *packing = task(u"Packing list"_s).build();
    task(u"Fine"_s).build();
    settle();
    // The 184,320 control characters take six bytes each in JSON, which makes 1,105,920 bytes
    // against the 1,048,576 of a mebibyte. Counted as characters the text would seem to fit.
    packing->setNotes(tooLarge);
    settle();

    sync();

    QList<ChangeLogEntry *> left = waiting();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()->entityID(), packing->id());
    EXPECT_EQ(m_engine.status(),
              SyncStatus::error(u"“Packing list” is too large to sync (over 1 MB with its notes) and stays on this "
                                "computer until it is shortened."_s));
    const QList<RemoteChange> stored = cloud().store().pull(std::nullopt, QUuid::createUuid(), QUuid::createUuid());
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.first().payload->contains("Fine"));

    // The first record still waits from the pass before. With the second one, two are too large,
    // while "Third" has to go through.
    TaskItem *second = task(u"Second"_s).build();
    settle();
    second->setNotes(tooLarge);
    task(u"Third"_s).build();
    settle();
    sync();
    EXPECT_EQ(waiting().size(), 2);
    // From two records on, the status names the first and counts the others: two waiting gives one
    // name and "1 more record".
    EXPECT_EQ(
        m_engine.status(),
        SyncStatus::error(
            u"“Packing list” and 1 more record are too large to sync (over 1 MB each) and stay on this computer."_s));

    // Shortened, it goes.
    packing->setNotes(tooLarge.left(1000));
    // Emptying the notes also brings a record under the limit. The other one keeps 1,000
    // characters, about 6,000 bytes in JSON.
    second->setNotes(QString());
    settle();
    sync();
    EXPECT_TRUE(waiting().isEmpty());
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
}

// A task saved with sync on and deleted while it was off leaves only its upsert waiting: the pass
// sends it as a delete, never as a payload that names an id alone.
TEST_F(SyncPassTest, ARecordDeletedAfterItsEditWasRecordedIsSentAsADelete)
{
    TaskItem *rent = task(u"Pay rent"_s).build();
    // Copied now, because the task is gone by the time the stored change is compared with it.
    const QUuid id = rent->id();
    settle();
    m_settings.setSyncEnabled(false);
    context().remove(rent);
    // The removal has to be saved while sync is still off. Saved after it is on again, it could be
    // recorded as a delete of its own, and the waiting upsert would no longer be put to the test.
    ASSERT_TRUE(context().save().isOk());
    settle();
    m_settings.setSyncEnabled(true);

    sync();

    EXPECT_TRUE(waiting().isEmpty());
    const QList<RemoteChange> stored = cloud().store().pull(std::nullopt, QUuid::createUuid(), std::nullopt);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().entityID, id);
    EXPECT_EQ(stored.first().operation, u"delete"_s);
}

// A pulled name longer than its bound is taken cut, and the pass says so once: the next pass that
// cuts nothing is idle again.
TEST_F(SyncPassTest, APassThatCutNamesSaysSoInTheStatus)
{
    const struct {
        // How many tasks with a title over the bound are planted before the pass. The zero row
        // must follow the others, since it shows that an earlier message is cleared.
        int longTitles;
        SyncStatus status;
    } passes[] = {
        { 1, SyncStatus::error(u"1 name or note from the cloud was longer than Quorvale keeps and was shortened."_s) },
        { 2,
          SyncStatus::error(u"2 names or notes from the cloud were longer than Quorvale keeps and were shortened."_s) },
        { 0, SyncStatus::idle() },
    };
    for (const auto &pass : passes) {
        SCOPED_TRACE(pass.longTitles);
        QList<QUuid> stored;
        // The titles are one and two characters too long, for n of 0 and 1, and both must end at
        // exactly the bound.
        for (int n = 0; n < pass.longTitles; ++n)
            stored.append(storeForeignTask(QString(TextBounds::nameLength + 1 + n, u'x')));
        // Each pass pulls only what was planted since the last one. The second therefore reports 2
        // names and not 3.
        sync();
        EXPECT_EQ(m_engine.status(), pass.status);
        for (const QUuid &id : std::as_const(stored)) {
            ASSERT_NE(context().find<TaskItem>(id), nullptr);
            EXPECT_EQ(context().find<TaskItem>(id)->title().size(), TextBounds::nameLength);
        }
    }
}

TEST_F(SyncPassTest, ANewerRequestEndsARunningPassQuietlyAndTheNextCarriesOn)
{
    // The delay makes the pass stop inside its calls to the cloud, which leaves room for a newer
    // request to arrive while it is running.
    cloud().setLatency(std::chrono::milliseconds(30), std::chrono::milliseconds(30));
    task(u"Pay rent"_s).build();
    settle();

    // A QCoro task starts at once and runs to its first wait, so the pass is already under way
    // when requestSync() is called.
    QCoro::Task<> running = m_engine.syncNow();
    m_engine.requestSync();
    // Each call of the pass waits out the cloud's delay.
    for (int call = 0; call < 10 && !running.isReady(); ++call) {
        // Each turn moves the timers by exactly one delay. The limit of ten turns lets a pass that
        // never ends fail the assertion below instead of looping for ever.
        m_timers.advance(std::chrono::milliseconds(30));
        settle();
    }
    ASSERT_TRUE(running.isReady());
    // The delay is removed before the last pass, because nothing moves the timers forward while
    // that pass runs.
    cloud().setLatency(std::chrono::milliseconds(0), std::chrono::milliseconds(0));

    // Being replaced by a newer request is not a failure, so the user must not see an error for
    // it.
    EXPECT_NE(m_engine.status().kind(), SyncStatus::Kind::Error);
    EXPECT_TRUE(waiting().isEmpty()); // the push got through before the pass ended
    runToEnd(m_engine.syncNow());
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
}

TEST_F(SyncPassTest, TheCloudOrdersChangesByItsOwnClockAndKeepsTheDeviceTime)
{
    const QUuid later = storeForeignTask(u"Later"_s);
    RemoteChange offline;
    offline.entityKind = u"task"_s;
    offline.entityID = QUuid::createUuid();
    offline.operation = u"upsert"_s;
    // This change is older by its device time but reaches the cloud second, so the two possible
    // orders disagree.
    offline.updatedAt = m_clock.now().addDays(-2); // recorded while offline, two days ago
    ASSERT_TRUE(cloud().store().append({ offline }).isOk());

    const QList<RemoteChange> stored = cloud().store().pull(std::nullopt, QUuid::createUuid(), std::nullopt);
    ASSERT_EQ(stored.size(), 2);
    // Arrival decides the order. Sorted by device time, the offline change would come first, and a
    // device whose cursor was already past that point would miss it.
    EXPECT_EQ(stored.at(0).entityID, later);
    // The store itself has to give the second change a later time, since the test does not move
    // its clock between the two.
    EXPECT_GT(stored.at(1).updatedAt, stored.at(0).updatedAt);
    EXPECT_EQ(stored.at(1).clientUpdatedAt, m_clock.now().addDays(-2));
    EXPECT_GT(stored.at(1).rowID, stored.at(0).rowID);
}

TEST_F(SyncPassTest, AFullReuploadQueuesEveryRecordOnceAtItsOwnEditTime)
{
    // The name of the back end becomes the end of the marker key checked below, so each sync
    // method has its own marker.
    m_settings.setSyncBackend(u"demo"_s);
    TaskItem *old = task(u"Old"_s).build();
    old->setModifiedAt(m_clock.now().addDays(-30));
    // Two tasks exist but one entry is expected: the one with this title is left out of the
    // upload.
    task(u"ST\u00B7sample"_s).build();
    startFromEmptyOutbox();

    m_engine.enqueueFullReupload();
    const QList<ChangeLogEntry *> queued = waiting(u"task"_s);
    ASSERT_EQ(queued.size(), 1);
    // The entry carries the time of the last edit and not of the upload. Stamped with the present,
    // a copy 30 days old would pass for the newest version.
    EXPECT_EQ(queued.first()->timestamp(), m_clock.now().addDays(-30));
    EXPECT_EQ(m_defaults.value(u"sync.backfilled."_s + UuidText::format(m_session.accountID) + u".demo"_s),
              QVariant(true));

    m_engine.enqueueFullReupload();
    // The marker set by the first call turns the second into a no-op, so the count stays at one.
    EXPECT_EQ(waiting(u"task"_s).size(), 1);
    m_engine.clearBackfillMarkers();
    m_engine.enqueueFullReupload();
    // Without the marker the task is queued again, next to its first entry, which is still waiting
    // because no pass has run.
    EXPECT_EQ(waiting(u"task"_s).size(), 2);
}

TEST_F(SyncPassTest, PartnersComeFromTheDemoInvitationAndAccountDeletionIsRefused)
{
    EXPECT_EQ(m_engine.partnerState(), u"none"_s);
    ASSERT_TRUE(runToEnd(cloud().invitePartner(u"anyone@example.org"_s, m_session)).isOk());
    // The engine learns of the invitation only by asking, so the refresh must run before its
    // partner state is read.
    runToEnd(m_engine.refreshPartnerState(true));

    EXPECT_EQ(m_engine.partnerState(), u"active"_s);
    ASSERT_TRUE(m_engine.partnerProfile());
    EXPECT_EQ(m_engine.partnerProfile()->displayName, u"Tamsin Orlo"_s);
    ASSERT_FALSE(m_engine.partnerConnections().isEmpty());
    EXPECT_EQ(m_engine.partnerConnections().constFirst().id, DemoCloudStore::partnerID);
    EXPECT_TRUE(runToEnd(m_engine.disconnect(m_engine.partnerConnections().constFirst())).isOk());
    // Disconnecting reports success here, yet the demo partner stays and the state does not
    // change.
    EXPECT_EQ(m_engine.partnerState(), u"active"_s);

    const SyncResult<void> deleted = runToEnd(m_engine.deleteAccount());
    ASSERT_FALSE(deleted.isOk());
    EXPECT_EQ(deleted.error().localizedDescription(), u"Account deletion isn't available for this sync method."_s);
    // A refused deletion must leave the user signed in.
    EXPECT_EQ(m_engine.session(), m_session);

    m_engine.setSession(std::nullopt);
    EXPECT_EQ(m_engine.partnerState(), u"none"_s);
    // Without a session the answer is "unauthorized" and not "isn't available", so the session is
    // checked first.
    EXPECT_EQ(runToEnd(m_engine.deleteAccount()).error(), SyncBackendError::unauthorized());
}

TEST_F(SyncPassTest, SignUpAndSignInCheckTheirInputAndTheSessionSurvivesANewBackEnd)
{
    struct Case {
        QString email;
        QString password;
        QString error;
    };
    // The rows cover an address of nothing but white space, a password of three characters where
    // four are needed, and an address that differs from a taken one only in case.
    const Case cases[] = {
        { u" \t "_s, u"secret"_s, u"Please enter an email address."_s },
        { u"new@example.org"_s, u"abc"_s, u"Choose a password with at least 4 characters."_s },
        { u"ME@example.org"_s, u"secret"_s, u"An account with that email already exists."_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        const auto result = runToEnd(cloud().signUp(c.email, c.password, QString()));
        ASSERT_FALSE(result.isOk());
        EXPECT_EQ(result.error().localizedDescription(), c.error);
    }
    EXPECT_EQ(runToEnd(cloud().signIn(u"ME@EXAMPLE.ORG"_s, u"wrong"_s)).error(), SyncBackendError::unauthorized());
    const auto signedIn = runToEnd(cloud().signIn(u"ME@EXAMPLE.ORG"_s, u"secret"_s));
    ASSERT_TRUE(signedIn.isOk());
    // The address comes back as it was given at sign-up and not as typed at sign-in.
    EXPECT_EQ(signedIn.value().email, u"me@example.org"_s);

    // Has the same folder but a new device id and no memory of the sign-in, so the session it
    // restores can come only from the files.
    DemoCloudBackend rebuilt(m_cloudFolder.path(), QUuid::createUuid(), m_demoLaunch, m_timers);
    rebuilt.setLatency(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    EXPECT_EQ(runToEnd(rebuilt.restoreSession()), SessionRestore::confirmed(m_session));
    runToEnd(rebuilt.signOut());
    // The session is shared through the folder, so signing out in one back end ends it for the
    // other as well.
    EXPECT_EQ(runToEnd(cloud().restoreSession()), SessionRestore::none());
}

TEST_F(SyncPassTest, ARestoredSessionOfAnotherAccountIsTheOneTheOwnAccountRowNames)
{
    // Creates the row of the user's own account for the first session, so that the restore below
    // meets a row that names someone else.
    SignedInUser::upsertMe(m_session, context());
    // Someone else signs up in the same demo cloud, whose one session file now names them.
    DemoCloudBackend elsewhere(m_cloudFolder.path(), QUuid::createUuid(), m_demoLaunch, m_timers);
    elsewhere.setLatency(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
    const auto bob = runToEnd(elsewhere.signUp(u"bob@example.org"_s, u"secret"_s, u"Bob"_s));
    ASSERT_TRUE(bob.isOk());

    runToEnd(m_engine.restoreSession());

    EXPECT_EQ(m_engine.session(), bob.value());
    FetchDescriptor<UserAccount> mine;
    mine.predicate = [](const UserAccount &account) { return account.isMe(); };
    const QList<UserAccount *> rows = context().fetch(mine).valueOr({});
    // One row marked as the user's own has to remain. A second one added for the new account would
    // leave two answers to who is signed in.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->id(), bob.value().accountID);
    EXPECT_EQ(rows.first()->displayName(), u"Bob"_s);
    EXPECT_EQ(rows.first()->email(), u"bob@example.org"_s);

    // Restoring the same account again leaves a name given since alone.
    rows.first()->setDisplayName(u"Bobby"_s);
    ASSERT_TRUE(context().save().isOk());
    runToEnd(m_engine.restoreSession());
    EXPECT_EQ(rows.first()->displayName(), u"Bobby"_s);
}

TEST_F(SyncPassTest, ADamagedAccountsFileIsSetAsideNotOverwritten)
{
    QFile damaged(QDir(m_cloudFolder.path()).filePath(u"accounts.json"_s));
    // Opening for writing only empties the file first, so the account from the fixture's sign-up
    // is gone from it.
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("[{\"id\": 3}");
    // Closing writes out the buffered bytes before the back end reads the file.
    damaged.close();

    // The account existed a moment ago. An unreadable file counts as holding no accounts, so
    // sign-in reports an unknown address and not a damaged file.
    EXPECT_EQ(runToEnd(cloud().signIn(u"me@example.org"_s, u"secret"_s)).error().localizedDescription(),
              u"No account found for that email."_s);
    // The end of the name is matched with a wildcard, as it is not fixed.
    const QStringList setAside = QDir(m_cloudFolder.path()).entryList({ u"accounts.json.damaged-*"_s });
    ASSERT_EQ(setAside.size(), 1);
    QFile kept(QDir(m_cloudFolder.path()).filePath(setAside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("[{\"id\": 3}"));
    // Signing up works again at once, because the damaged file no longer stands in the way of a
    // new one.
    EXPECT_TRUE(runToEnd(cloud().signUp(u"again@example.org"_s, u"secret"_s, QString())).isOk());
}

// Each data folder keeps its own sign-in: two copies with their own QUORVALE_HOME against one
// server never share tokens, and the user's own folders keep the service they always had.
TEST(SyncKeychainTest, EachMovedDataFolderHasAServiceOfItsOwn)
{
    const QString plain = SyncKeychain::serviceFor(QString());
    EXPECT_EQ(plain, SyncKeychain::service.toString());
    const QString first = SyncKeychain::serviceFor(u"/tmp/copy-a"_s);
    EXPECT_EQ(first, u"com.dorvinhalt.quorvale.sync:/tmp/copy-a"_s);
    // A trailing slash is dropped, so two spellings of one folder lead to the same tokens.
    EXPECT_EQ(SyncKeychain::serviceFor(u"/tmp/copy-a/"_s), first);
    EXPECT_NE(SyncKeychain::serviceFor(u"/tmp/copy-b"_s), first);
    EXPECT_NE(first, plain);
}

TEST(SyncKeychainTest, TokensAreStoredPerServerAndReplacedOnWrite)
{
    MemoryKeychain keychain;
    const QString account = SyncKeychain::accountName(u"azure.accessToken", QUrl(u"https://Sync.Example.org/api"_s));
    // The name joins the token's name and the server's host in lower case. The scheme and the path
    // play no part, so another path on the same host gives the same entry.
    EXPECT_EQ(account, u"azure.accessToken@sync.example.org"_s);
    EXPECT_NE(SyncKeychain::accountName(u"azure.accessToken", QUrl(u"https://other.example.org"_s)), account);

    EXPECT_EQ(runToEnd(keychain.get(account)), std::nullopt);
    // Removing an item that is not there counts as success, so callers need not look first.
    EXPECT_TRUE(runToEnd(keychain.remove(account)));
    EXPECT_TRUE(runToEnd(keychain.set(u"first"_s, account)));
    EXPECT_TRUE(runToEnd(keychain.set(u"second"_s, account)));
    EXPECT_EQ(runToEnd(keychain.get(account)), u"second"_s);
    // The second write replaced the first value under the same name and did not add an item.
    EXPECT_EQ(keychain.items().size(), 1);
    keychain.failNextWrite();
    EXPECT_FALSE(runToEnd(keychain.set(u"third"_s, account)));
}

TEST_F(SyncPassTest, PartnerAccountsGetAPaletteColourInTurnAndKeepTheirNamesWhenNoneIsGiven)
{
    // The user's own row already has one of the palette's colours. The second partner is still
    // given that same colour, so the user's row does not shift the turn.
    auto *me = context().insert(new UserAccount(u"me@example.org"_s, u"Me"_s, u"4772FA"_s, true));
    QList<QUuid> partners;
    // Seven partners are one more than the six colours, so the last one shows the palette starting
    // over: number 6 gets the colour of number 0.
    for (int i = 0; i < 7; ++i) {
        partners.append(QUuid::createUuid());
        PartnerAccounts::upsertConnectionAccount({ partners.last(), u"p%1@example.org"_s.arg(i), u"P%1"_s.arg(i) },
                                                 context());
    }
    const QStringList expected { u"E54B7A"_s, u"4772FA"_s, u"F5A623"_s, u"35C759"_s,
                                 u"9B59B6"_s, u"17A2B8"_s, u"E54B7A"_s };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(context().find<UserAccount>(partners.at(i))->colorHex(), expected.at(i)) << i;

    // The same id updates the existing row: the new address is taken, while the missing name
    // leaves the old one in place.
    PartnerAccounts::upsertConnectionAccount({ partners.first(), u"new@example.org"_s, QString() }, context());
    EXPECT_EQ(context().find<UserAccount>(partners.first())->email(), u"new@example.org"_s);
    EXPECT_EQ(context().find<UserAccount>(partners.first())->displayName(), u"P0"_s);

    // An id that belongs to the user's own account is ignored, so a partner connection cannot
    // overwrite that row.
    PartnerAccounts::upsertConnectionAccount({ me->id(), u"x@example.org"_s, u"X"_s }, context());
    EXPECT_EQ(me->email(), u"me@example.org"_s);
}
