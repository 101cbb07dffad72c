#include "core/models/activityevent.h"
#include "core/models/changelogentry.h"
#include "core/models/listgroup.h"
#include "core/models/partnerlink.h"
#include "core/models/sharedbusyblock.h"
#include "core/models/syncconflict.h"
#include "core/models/taskcomment.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/activity/activitylogger.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/shell/appstate.h"
#include "core/services/shell/localaccount.h"
#include "core/services/shell/settingsstore.h"
#include "core/services/sidebar/sidebaroperations.h"
#include "core/services/sync/partnerreconciliation.h"
#include "core/services/sync/quorvalecloud.h"
#include "core/services/sync/recordsnapshot.h"
#include "core/services/sync/signedinuser.h"
#include "core/services/sync/syncengine.h"
#include "core/services/tasks/taskactions.h"
#include "core/services/widget/widgetsnapshotbuilder.h"
#include "platform/clock.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/memoryuserdefaults.h"
#include "platform/notifications/memorynotificationcenter.h"
#include "platform/serviceslot.h"
#include "platform/textbounds.h"
#include "platform/uuidtext.h"
#include "tests/core/services/sync/network/backendharnesses.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/fakeclock.h"
#include "tests/support/memorystore.h"
#include "tests/support/printers.h"
#include "tests/support/zonedcalendar.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
using MakeBackend = std::function<std::unique_ptr<SyncBackend>(const QUuid &device, Keychain &tokens)>;

// One person's copy of the application: its own store, user defaults, keychain and sync engine,
// talking to the loopback server through the real back end.
struct PersonsCopy {
    PersonsCopy(const SettingsStore &settings, const MakeBackend &makeBackend)
        : engine(localAccount, settings, defaults, TimerSource::system())
    {
        // Passes run only when the test says so.
        engine.setSyncDelay(std::chrono::hours(24));
        const QUuid device = QuorvaleCloud::installID(defaults);
        engine.setBackendFactory([this, device, makeBackend] { return makeBackend(device, tokens); });
        engine.configure(store.container());
    }

    [[nodiscard]] ModelContext &context() const { return store.context(); }
    template<typename T> [[nodiscard]] QList<T *> all() const { return context().fetch<T>().valueOr({}); }

    MemoryUserDefaults defaults;
    LocalAccount localAccount;
    MemoryKeychain tokens;
    SyncEngine engine;
    MemoryStore store;
};

void settleEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// How many records of each kind a store holds, for the walk's figures.
struct Holdings {
    qsizetype tasks = 0;
    qsizetype lists = 0;
    qsizetype comments = 0;
    qsizetype busyBlocks = 0;

    friend bool operator==(const Holdings &, const Holdings &) = default;
    friend void PrintTo(const Holdings &h, std::ostream *out)
    {
        *out << h.tasks << " tasks, " << h.lists << " lists, " << h.comments << " comments, " << h.busyBlocks
             << " busy blocks";
    }
};

Holdings holdingsOf(const PersonsCopy &copy)
{
    return { copy.all<TaskItem>().size(), copy.all<TaskList>().size(), copy.all<TaskComment>().size(),
             copy.all<SharedBusyBlock>().size() };
}

bool isSharedTask(const TaskItem &task)
{
    return task.isShared() || (task.list() && task.list()->isShared());
}

// The ids of what the person made and keeps to themselves: private tasks and lists, and the
// comments under private tasks. A record the other made stays theirs wherever this person put it.
QSet<QUuid> privateRecordsOf(const PersonsCopy &copy)
{
    QSet<QUuid> ids;
    for (const TaskItem *task : copy.all<TaskItem>()) {
        if (!task->receivedFromPartner() && !isSharedTask(*task))
            ids.insert(task->id());
    }
    for (const TaskList *list : copy.all<TaskList>()) {
        if (!list->receivedFromPartner() && !list->isShared())
            ids.insert(list->id());
    }
    // A comment without its task was let go of as its task stopped being shared with the person;
    // the task's owner keeps it, as they read it while it was shared.
    for (const TaskComment *comment : copy.all<TaskComment>()) {
        if (!comment->receivedFromPartner() && comment->task() && !isSharedTask(*comment->task()))
            ids.insert(comment->id());
    }
    return ids;
}

// What the reader holds of the owner's private records, by title or text.
QStringList leakedTo(const PersonsCopy &reader, const PersonsCopy &owner)
{
    const QSet<QUuid> hidden = privateRecordsOf(owner);
    QStringList leaked;
    for (const TaskItem *task : reader.all<TaskItem>()) {
        if (hidden.contains(task->id()))
            leaked.append(u"task "_s + task->title());
    }
    // A task shared on its own reaches the reader without its private list, in any form.
    for (const TaskList *list : reader.all<TaskList>()) {
        if (hidden.contains(list->id()))
            leaked.append(u"list "_s + list->name());
    }
    for (const TaskComment *comment : reader.all<TaskComment>()) {
        if (hidden.contains(comment->id()))
            leaked.append(u"comment "_s + comment->text());
    }
    return leaked;
}

TaskItem *addTask(PersonsCopy &copy, const QString &title, TaskList *list, bool shared = false)
{
    auto *task = copy.context().insert(new TaskItem(title));
    task->setList(list);
    task->setIsShared(shared);
    task->setCreatedAt(Clock::now());
    task->setModifiedAt(Clock::now());
    return task;
}

TaskList *addList(PersonsCopy &copy, const QString &name, bool shared, bool inbox = false)
{
    auto *list = copy.context().insert(new TaskList(name, u"4772FA"_s, u"list.bullet"_s, 0, inbox));
    list->setIsShared(shared);
    return list;
}

const TaskItem *taskTitled(const PersonsCopy &copy, const QString &title)
{
    for (const TaskItem *task : copy.all<TaskItem>()) {
        if (task->title() == title)
            return task;
    }
    return nullptr;
}

// The texts of the comments the copy holds under the task, in no particular order.
QStringList commentsOn(const PersonsCopy &copy, const QUuid &taskID)
{
    QStringList texts;
    for (const TaskComment *comment : copy.all<TaskComment>()) {
        if (comment->task() && comment->task()->id() == taskID)
            texts.append(comment->text());
    }
    texts.sort();
    return texts;
}

bool holdsComment(const PersonsCopy &copy, const QString &text)
{
    const QList<TaskComment *> comments = copy.all<TaskComment>();
    return std::any_of(comments.cbegin(), comments.cend(),
                       [&text](const TaskComment *comment) { return comment->text() == text; });
}

QStringList listNames(const PersonsCopy &copy)
{
    QStringList names;
    for (const TaskList *list : copy.all<TaskList>())
        names.append(list->name());
    names.sort();
    return names;
}

void moveTask(PersonsCopy &copy, const QUuid &taskID, TaskList *to)
{
    TaskItem *task = copy.context().find<TaskItem>(taskID);
    ASSERT_TRUE(task);
    task->setList(to);
    task->setModifiedAt(Clock::now());
}

template<typename Harness> class PartnerSharingTest : public ::testing::Test {
protected:
    ~PartnerSharingTest() override { settleEvents(); }

    void SetUp() override
    {
        ASSERT_TRUE(m_harness.start());
        m_settings.setSyncEnabled(true);
        const MakeBackend make = [this](const QUuid &device, Keychain &tokens) {
            return m_harness.makeBackend(device, tokens);
        };
        m_alice = std::make_unique<PersonsCopy>(m_settings, make);
        m_bob = std::make_unique<PersonsCopy>(m_settings, make);
        m_alicesOther = std::make_unique<PersonsCopy>(m_settings, make);
    }

    void save(PersonsCopy &copy)
    {
        ASSERT_TRUE(copy.context().save().isOk());
        settleEvents();
        m_clock.advance(1);
    }
    void signUp(PersonsCopy &copy, const QString &email, const QString &name)
    {
        const SyncResult<SyncSession> session = runToEnd(copy.engine.backend()->signUp(email, u"secret"_s, name));
        ASSERT_TRUE(session.isOk()) << session.error().localizedDescription().toStdString();
        SignedInUser::upsertMe(session.value(), copy.context());
        copy.engine.setSession(session.value());
        settleEvents();
    }
    // Another installation of an account signed up before, as a second computer signs in.
    void signIn(PersonsCopy &copy, const QString &email)
    {
        const SyncResult<SyncSession> session = runToEnd(copy.engine.backend()->signIn(email, u"secret"_s));
        ASSERT_TRUE(session.isOk()) << session.error().localizedDescription().toStdString();
        SignedInUser::upsertMe(session.value(), copy.context());
        copy.engine.setSession(session.value());
        settleEvents();
    }
    // One sync pass of the copy; after every pass it holds none of the other's private rows, once the
    // other has sent the edits that made them private.
    void pass(PersonsCopy &copy)
    {
        m_clock.advance(1);
        runToEnd(copy.engine.syncNow());
        settleEvents();
        ASSERT_NE(copy.engine.status().kind(), SyncStatus::Kind::Error) << copy.engine.status().message().toStdString();
        EXPECT_EQ(leakedTo(copy, &copy == m_bob.get() ? *m_alice : *m_bob), QStringList());
    }
    void passes()
    {
        for (int round = 0; round < 2; ++round) {
            pass(*m_alice);
            pass(*m_bob);
        }
    }
    // What the Privacy & Sharing tab does when the partner list changes.
    void refreshPartners(PersonsCopy &copy)
    {
        runToEnd(copy.engine.refreshPartnerState(true));
        PartnerReconciliation::reconcile(copy.engine.session(), copy.engine.partnerConnections(), copy.context());
        settleEvents();
    }
    void connect()
    {
        const SyncSession alice = *m_alice->engine.session();
        ASSERT_TRUE(runToEnd(m_alice->engine.backend()->invitePartner(u"bob@example.org"_s, alice)).isOk());
        runToEnd(m_bob->engine.refreshPartnerState(true));
        const QList<PartnerConnection> offered = m_bob->engine.partnerConnections();
        ASSERT_EQ(offered.size(), 1);
        ASSERT_EQ(offered.first().status, u"invited-incoming"_s);
        ASSERT_TRUE(runToEnd(m_bob->engine.respond(offered.first(), true)).isOk());
        refreshPartners(*m_bob);
        refreshPartners(*m_alice);
        ASSERT_EQ(m_alice->engine.partnerState(), u"active"_s);
    }

    // The lists tasks move between: Alice's Inbox, her shared "Household" and her private "Alice's
    // own"; Bob's Inbox and his private "Bob's surprises".
    struct MovingLists {
        TaskList *household = nullptr;
        TaskList *alicesOwn = nullptr;
        TaskList *surprises = nullptr;
    };
    MovingLists addMovingLists()
    {
        addList(*m_alice, u"Inbox"_s, false, true);
        addList(*m_bob, u"Inbox"_s, false, true);
        return { addList(*m_alice, u"Household"_s, true), addList(*m_alice, u"Alice's own"_s, false),
                 addList(*m_bob, u"Bob's surprises"_s, false) };
    }
    // What a hostile copy of the person sends of a record, straight through the back end.
    void pushRaw(PersonsCopy &copy, const QString &kind, const QUuid &id, const QJsonObject &payload)
    {
        const SyncSession session = *copy.engine.session();
        const QDateTime now = Clock::now();
        const SyncResult<void> pushed = runToEnd(copy.engine.backend()->push(
            { { kind, id, u"upsert"_s, QJsonDocument(payload).toJson(QJsonDocument::Compact), now, now, std::nullopt,
                session.accountID, QuorvaleCloud::installID(copy.defaults) } },
            session));
        ASSERT_TRUE(pushed.isOk()) << pushed.error().localizedDescription().toStdString();
    }
    // The record as the owner's copy sends it.
    [[nodiscard]] static QJsonObject payloadOf(const PersonsCopy &owner, const QString &kind, const QUuid &id)
    {
        const std::optional<QByteArray> held = RecordSnapshot::of(kind, id, owner.context());
        return held ? SyncJson::decodeObject(*held).value_or(QJsonObject()) : QJsonObject();
    }

    // Both keep what they made so far, sign up, connect and sync.
    void signUpAndConnect()
    {
        save(*m_alice);
        save(*m_bob);
        signUp(*m_alice, u"alice@example.org"_s, u"Alice"_s);
        signUp(*m_bob, u"bob@example.org"_s, u"Bob"_s);
        connect();
        passes();
    }

    ZonedCalendar m_calendar { "Europe/Berlin" };
    FakeClock m_clock { m_calendar.at(2026, 3, 11, 10, 0) };
    MemoryUserDefaults m_sharedDefaults;
    SettingsStore m_settings { m_sharedDefaults };
    MemoryNotificationCenter m_notifications;
    ScopedInstallation<NotificationCenter *> m_notificationsInstallation { &NotificationCenter::setCurrent,
                                                                           &m_notifications };
    Harness m_harness;
    std::unique_ptr<PersonsCopy> m_alice;
    std::unique_ptr<PersonsCopy> m_bob;
    // Alice's second computer, for the tests that sign it in.
    std::unique_ptr<PersonsCopy> m_alicesOther;
};
TYPED_TEST_SUITE(PartnerSharingTest, BackendHarnesses, BackendHarnessNames);
} // namespace

// Two people, each with a copy of the application, sign up on one server, connect and share a
// list and a task; each also keeps private tasks, a private comment and busy time.
TYPED_TEST(PartnerSharingTest, PartnersHoldOnlyWhatTheOtherShares)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const QDateTime dentistAt = this->m_calendar.at(2026, 3, 12, 15, 0);

    TaskList *aliceInbox = addList(alice, u"Inbox"_s, false, true);
    TaskItem *taxes = addTask(alice, u"Tax return"_s, aliceInbox);
    alice.context().insert(new TaskComment(u"Bring the forms"_s, std::nullopt, taxes));
    TaskItem *dentist = addTask(alice, u"Dentist"_s, aliceInbox);
    dentist->setDueDate(dentistAt);
    dentist->setHasDueTime(true);
    dentist->setDurationMinutes(60);
    dentist->setSharesAvailability(true);
    TaskItem *trip = addTask(alice, u"Plan trip"_s, aliceInbox, true);
    TaskList *family = addList(alice, u"Family"_s, true);
    TaskItem *milk = addTask(alice, u"Buy milk"_s, family);
    alice.context().insert(new TaskComment(u"Oat milk"_s, std::nullopt, milk));
    this->save(alice);
    TaskList *bobInbox = addList(bob, u"Inbox"_s, false, true);
    addTask(bob, u"Surprise party for Alice"_s, bobInbox);
    TaskList *errands = addList(bob, u"Errands"_s, false);
    addTask(bob, u"Return parcel"_s, errands);
    this->save(bob);

    this->signUp(alice, u"alice@example.org"_s, u"Alice"_s);
    this->signUp(bob, u"bob@example.org"_s, u"Bob"_s);
    this->passes();
    // Strangers see nothing of each other.
    EXPECT_EQ(holdingsOf(alice), (Holdings { 4, 2, 2, 0 }));
    EXPECT_EQ(holdingsOf(bob), (Holdings { 2, 2, 0, 0 }));

    this->connect();
    this->passes();
    // Bob holds the shared list with its task and comment, the shared task without its private
    // list, and Alice's dentist appointment only as busy time, without its title.
    EXPECT_EQ(holdingsOf(alice), (Holdings { 4, 2, 2, 0 }));
    EXPECT_EQ(holdingsOf(bob), (Holdings { 4, 3, 1, 1 }));
    EXPECT_TRUE(taskTitled(bob, u"Buy milk"_s));
    EXPECT_TRUE(taskTitled(bob, u"Plan trip"_s));
    EXPECT_FALSE(taskTitled(bob, u"Dentist"_s));
    EXPECT_FALSE(taskTitled(bob, u"Busy"_s));
    const QList<SharedBusyBlock *> busy = bob.all<SharedBusyBlock>();
    ASSERT_EQ(busy.size(), 1);
    EXPECT_EQ(busy.first()->start(), dentistAt);
    EXPECT_EQ(busy.first()->durationMinutes(), 60);
    EXPECT_EQ(busy.first()->ownerAccountID(), alice.engine.session()->accountID);
    // Each one's own account record from the other is no conflict with the copy made at connecting.
    EXPECT_TRUE(alice.all<SyncConflict>().isEmpty());
    EXPECT_TRUE(bob.all<SyncConflict>().isEmpty());

    // Bob shares his errands, completes the milk and comments; Alice stops sharing the trip.
    errands->setIsShared(true);
    this->save(bob);
    TaskItem *bobsMilk = bob.context().find<TaskItem>(milk->id());
    ASSERT_TRUE(bobsMilk);
    bobsMilk->setIsCompleted(true);
    bobsMilk->setCompletedAt(Clock::now());
    bobsMilk->setModifiedAt(Clock::now());
    bob.context().insert(new TaskComment(u"Got it"_s, bob.engine.session()->accountID, bobsMilk));
    this->save(bob);
    trip->setIsShared(false);
    trip->setModifiedAt(Clock::now());
    this->save(alice);
    this->passes();

    EXPECT_EQ(holdingsOf(alice), (Holdings { 5, 3, 3, 0 }));
    EXPECT_EQ(holdingsOf(bob), (Holdings { 3, 3, 2, 1 }));
    EXPECT_TRUE(taskTitled(alice, u"Return parcel"_s));
    EXPECT_TRUE(milk->isCompleted());
    EXPECT_FALSE(taskTitled(bob, u"Plan trip"_s));
    EXPECT_TRUE(alice.all<SyncConflict>().isEmpty());
    EXPECT_TRUE(bob.all<SyncConflict>().isEmpty());
}

namespace {
template<typename Harness> class LoopbackSharingRuleTest : public ::testing::Test {
protected:
    struct Person {
        QUuid device = QUuid::createUuid();
        MemoryKeychain tokens;
        std::unique_ptr<SyncBackend> backend;
        SyncSession session;
    };

    void SetUp() override
    {
        // Token lifetimes are read against the wall clock, as the servers issue them.
        m_previousClock = Clock::setSource(&Clock::system);
        ASSERT_TRUE(m_harness.start());
        for (auto [person, email] :
             { std::pair { &m_alice, u"alice@example.org"_s }, { &m_bob, u"bob@example.org"_s } }) {
            m_harness.addAccount(email);
            person->backend = m_harness.makeBackend(person->device, person->tokens);
            ASSERT_TRUE(person->backend);
            const SyncResult<SyncSession> session = runToEnd(person->backend->signIn(email, Harness::password));
            ASSERT_TRUE(session.isOk());
            person->session = session.value();
        }
    }

    void TearDown() override { Clock::setSource(m_previousClock); }

    void connect()
    {
        ASSERT_TRUE(runToEnd(m_alice.backend->invitePartner(u"bob@example.org"_s, m_alice.session)).isOk());
        ASSERT_TRUE(runToEnd(m_bob.backend->respondToInvite(true, std::nullopt, m_bob.session)).isOk());
    }
    // Each change an edit made a second after the last, as a device sends it.
    template<typename Record>
    RemoteChange change(const Person &author, QStringView kind, const Record &record, QStringView operation = u"upsert")
    {
        m_editTime = m_editTime.addSecs(1);
        return { kind.toString(), record.id,  operation.toString(), SyncJson::encode(record),
                 m_editTime,      m_editTime, std::nullopt,         author.session.accountID,
                 author.device };
    }
    void push(const Person &author, const QList<RemoteChange> &changes)
    {
        const SyncResult<void> pushed = runToEnd(author.backend->push(changes, author.session));
        ASSERT_TRUE(pushed.isOk()) << pushed.error().localizedDescription().toStdString();
    }
    // What the reader pulls after the cursor, as "operation kind title" lines in server order.
    QStringList pull(Person &reader)
    {
        const SyncResult<QList<RemoteChange>> pulled =
            runToEnd(reader.backend->pull(m_cursor, m_cursorID, reader.session));
        EXPECT_TRUE(pulled.isOk());
        QStringList lines;
        for (const RemoteChange &change : pulled.isOk() ? pulled.value() : QList<RemoteChange>()) {
            m_cursor = change.updatedAt;
            m_cursorID = change.rowID;
            const QJsonObject payload =
                change.payload ? SyncJson::decodeObject(*change.payload).value_or(QJsonObject()) : QJsonObject();
            const QString text = payload.value(u"title"_s)
                                     .toString(payload.value(u"name"_s).toString(
                                         payload.value(u"text"_s).toString(payload.value(u"email"_s).toString())));
            lines.append(change.operation + u' ' + change.entityKind + u' ' + text);
        }
        return lines;
    }

    Clock::Source m_previousClock;
    Harness m_harness;
    Person m_alice;
    Person m_bob;
    QDateTime m_editTime = QDateTime::currentDateTimeUtc();
    std::optional<QDateTime> m_cursor;
    std::optional<QString> m_cursorID;
};
TYPED_TEST_SUITE(LoopbackSharingRuleTest, BackendHarnesses, BackendHarnessNames);

RecordDTO::Task taskRecord(const QString &title, std::optional<QUuid> listID, bool shared)
{
    RecordDTO::Task task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.listID = listID;
    task.isShared = shared;
    task.createdAt = QDateTime::currentDateTimeUtc();
    task.modifiedAt = task.createdAt;
    return task;
}
} // namespace

// The loopback servers keep the rule the sync services keep: a partner reads only what is shared
// with them, and a record that stops being shared reaches them as a delete without its content.
TYPED_TEST(LoopbackSharingRuleTest, APartnerReadsOnlyWhatIsSharedWithThem)
{
    auto &alice = this->m_alice;
    auto &bob = this->m_bob;
    const RecordDTO::List family {
        QUuid::createUuid(), u"Family"_s, u"4772FA"_s, u"list.bullet"_s, 0, false, true, {}, {}
    };
    const RecordDTO::List work {
        QUuid::createUuid(), u"Work"_s, u"4772FA"_s, u"list.bullet"_s, 0, false, false, {}, {}
    };
    const RecordDTO::Task milk = taskRecord(u"Buy milk"_s, family.id, false);
    const RecordDTO::Task report = taskRecord(u"Write report"_s, work.id, false);
    RecordDTO::Task trip = taskRecord(u"Plan trip"_s, work.id, true);
    RecordDTO::Task shadow = taskRecord(u"Busy"_s, std::nullopt, true);
    shadow.availabilityOnly = true;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const RecordDTO::Comment onReport { QUuid::createUuid(), u"Due Friday"_s, {}, now, report.id, false };
    const RecordDTO::Comment onMilk { QUuid::createUuid(), u"Oat milk"_s, {}, now, milk.id, std::nullopt };
    RecordDTO::Habit run;
    run.id = QUuid::createUuid();
    run.name = u"Run"_s;
    run.createdAt = now;
    RecordDTO::Habit read = run;
    read.id = QUuid::createUuid();
    read.name = u"Read"_s;
    read.isShared = true;
    const RecordDTO::Account own { alice.session.accountID, u"alice@example.org"_s, u"Alice"_s, u"4772FA"_s, true };
    const RecordDTO::Account copy { bob.session.accountID, u"bob@example.org"_s, u"Bob"_s, u"E54B7A"_s, false };
    const RecordDTO::Tag tag { QUuid::createUuid(), u"urgent"_s, u"35C759"_s };
    const QList<RemoteChange> everything {
        this->change(alice, u"list", family),      this->change(alice, u"list", work),
        this->change(alice, u"task", milk),        this->change(alice, u"task", report),
        this->change(alice, u"task", trip),        this->change(alice, u"task", shadow),
        this->change(alice, u"comment", onReport), this->change(alice, u"comment", onMilk),
        this->change(alice, u"habit", run),        this->change(alice, u"habit", read),
        this->change(alice, u"account", own),      this->change(alice, u"account", copy),
        this->change(alice, u"tag", tag),
    };
    this->push(alice, everything);
    EXPECT_EQ(this->pull(bob), QStringList()) << "strangers read nothing";

    this->connect();
    EXPECT_EQ(this->pull(bob),
              (QStringList { u"upsert list Family"_s, u"upsert task Buy milk"_s, u"upsert task Plan trip"_s,
                             u"upsert task Busy"_s, u"upsert comment Oat milk"_s, u"upsert habit Read"_s,
                             u"upsert account alice@example.org"_s }));

    // Bob edits the shared task; Alice owns it and reads his edit.
    RecordDTO::Task bobsMilk = milk;
    bobsMilk.isCompleted = true;
    this->push(bob, { this->change(bob, u"task", bobsMilk) });
    const SyncResult<QList<RemoteChange>> forAlice = runToEnd(alice.backend->pull(std::nullopt, alice.session));
    ASSERT_TRUE(forAlice.isOk());
    ASSERT_EQ(forAlice.value().size(), 1);
    EXPECT_EQ(forAlice.value().first().authorID, bob.session.accountID);
    this->pull(bob);

    // Alice stops sharing the trip, renames it, and stops sharing the family list: Bob learns
    // that they are gone, and nothing of the new title.
    trip.isShared = false;
    trip.title = u"Plan trip (surprise)"_s;
    RecordDTO::List closed = family;
    closed.isShared = false;
    this->push(alice,
               { this->change(alice, u"task", trip), this->change(alice, u"list", closed),
                 this->change(alice, u"task", milk) });
    // The list takes its task and the task's comment with it. The hosted project withdraws them
    // in rows of their own, at the list's time; the REST service turns their newest rows into
    // withdrawals, and its reader, past those, reads the task's again as the task is sent again.
    QStringList gone = this->pull(bob);
    gone.sort();
    QStringList withdrawn { u"delete list "_s, u"delete task "_s, u"delete task "_s };
    if constexpr (std::is_same_v<TypeParam, HostedProjectHarness>)
        withdrawn.prepend(u"delete comment "_s);
    EXPECT_EQ(gone, withdrawn);

    // A private edit afterwards reaches nobody; sharing again brings the record back.
    trip.title = u"Plan trip (booked)"_s;
    this->push(alice, { this->change(alice, u"task", trip) });
    EXPECT_EQ(this->pull(bob), QStringList());
    trip.isShared = true;
    this->push(alice, { this->change(alice, u"task", trip) });
    EXPECT_EQ(this->pull(bob), QStringList { u"upsert task Plan trip (booked)"_s });
}

// What a partner sends of the owner's records changes nothing of what the owner shares: Bob's copy
// moves Alice's task into his private list, sends her comment again as it sees it, and deletes her
// list. Alice reads his move without his list's name; her list stays shared, so her next task in it
// reaches Bob, and so does her later withdrawal of the comment his copy sent again.
TYPED_TEST(LoopbackSharingRuleTest, APartnersRowsOfTheOwnersRecordsChangeNothingOfWhatTheyShare)
{
    auto &alice = this->m_alice;
    auto &bob = this->m_bob;
    this->connect();
    const RecordDTO::List family {
        QUuid::createUuid(), u"Family"_s, u"4772FA"_s, u"list.bullet"_s, 0, false, true, {}, {}
    };
    const RecordDTO::Task milk = taskRecord(u"Buy milk"_s, family.id, false);
    const RecordDTO::Comment oat {
        QUuid::createUuid(), u"Oat milk"_s, {}, QDateTime::currentDateTimeUtc(), milk.id, true
    };
    this->push(alice,
               { this->change(alice, u"list", family), this->change(alice, u"task", milk),
                 this->change(alice, u"comment", oat) });
    ASSERT_EQ(this->pull(bob),
              (QStringList { u"upsert list Family"_s, u"upsert task Buy milk"_s, u"upsert comment Oat milk"_s }));

    const RecordDTO::List surprises {
        QUuid::createUuid(), u"Bob's surprises"_s, u"E54B7A"_s, u"list.bullet"_s, 0, false, false, {}, {}
    };
    RecordDTO::Task moved = milk;
    moved.listID = surprises.id;
    moved.listName = surprises.name;
    RecordDTO::Comment resent = oat;
    resent.isShared = false;
    this->push(bob,
               { this->change(bob, u"list", surprises), this->change(bob, u"task", moved),
                 this->change(bob, u"comment", resent), this->change(bob, u"list", family, u"delete") });
    this->pull(bob);

    const SyncResult<QList<RemoteChange>> forAlice =
        runToEnd(alice.backend->pull(std::nullopt, std::nullopt, alice.session));
    ASSERT_TRUE(forAlice.isOk());
    const auto bobsMove = std::find_if(forAlice.value().cbegin(), forAlice.value().cend(), [&](const RemoteChange &c) {
        return c.entityID == milk.id && c.authorID == bob.session.accountID;
    });
    ASSERT_NE(bobsMove, forAlice.value().cend());
    // Where his list is, a server may leave out too; never its name.
    const QByteArray movedAsAliceReadsIt = bobsMove->payload.value_or(QByteArray());
    EXPECT_TRUE(movedAsAliceReadsIt.contains("Buy milk"));
    EXPECT_FALSE(movedAsAliceReadsIt.contains("surprises")) << movedAsAliceReadsIt.toStdString();
    for (const RemoteChange &change : forAlice.value())
        EXPECT_NE(change.entityID, surprises.id) << "Bob's private list";

    const RecordDTO::Task bread = taskRecord(u"Bake bread"_s, family.id, false);
    this->push(alice, { this->change(alice, u"task", bread), this->change(alice, u"comment", oat, u"delete") });
    EXPECT_EQ(this->pull(bob), (QStringList { u"upsert task Bake bread"_s, u"delete comment Oat milk"_s }));
}

// Alice's copy starts while the server can't be reached: she stays signed in, sees the outage and
// keeps working; once the server answers, her next pass syncs both ways. Only a server that
// refuses her session signs her out.
TYPED_TEST(PartnerSharingTest, ACopyThatStartsOfflineKeepsItsSessionUntilTheServerRefusesIt)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    this->signUp(alice, u"alice@example.org"_s, u"Alice"_s);
    this->signUp(bob, u"bob@example.org"_s, u"Bob"_s);
    this->connect();
    TaskList *family = addList(alice, u"Family"_s, true);
    TaskItem *milk = addTask(alice, u"Buy milk"_s, family);
    this->save(alice);
    this->passes();
    const SyncSession session = *alice.engine.session();

    // A start runs these two steps: a new back end, then the restore of its session.
    const auto restart = [&] {
        alice.engine.setSession(std::nullopt);
        alice.engine.rebuildBackend();
        runToEnd(alice.engine.restoreSession());
        settleEvents();
    };
    this->m_harness.log().setDropping(QString(), true);
    restart();
    EXPECT_EQ(alice.engine.session(), session);
    EXPECT_EQ(alice.engine.status(), SyncStatus::error(u"Couldn't reach the sync server \u2014 retrying"_s));
    EXPECT_FALSE(alice.engine.partnersKnown());

    // She works on while every pass still fails; her edit waits in the outbox.
    milk->setIsCompleted(true);
    milk->setCompletedAt(Clock::now());
    milk->setModifiedAt(Clock::now());
    this->save(alice);
    this->m_clock.advance(1);
    runToEnd(alice.engine.syncNow());
    EXPECT_EQ(alice.engine.session(), session);
    EXPECT_EQ(alice.engine.status().kind(), SyncStatus::Kind::Error);
    EXPECT_GT(alice.engine.pendingCount(), 0);

    this->m_harness.log().setDropping(QString(), false);
    addTask(bob, u"Bake bread"_s, bob.context().find<TaskList>(family->id()));
    this->save(bob);
    this->pass(bob);
    this->pass(alice);
    this->pass(bob);
    EXPECT_EQ(alice.engine.status(), SyncStatus::idle());
    EXPECT_TRUE(alice.engine.partnersKnown());
    EXPECT_EQ(alice.engine.partnerState(), u"active"_s);
    EXPECT_TRUE(taskTitled(alice, u"Bake bread"_s));
    ASSERT_TRUE(taskTitled(bob, u"Buy milk"_s));
    EXPECT_TRUE(taskTitled(bob, u"Buy milk"_s)->isCompleted());

    // While she is away again, the server ends her session: her next pass that reaches it signs
    // her out, and what she holds stays.
    this->m_harness.log().setDropping(QString(), true);
    restart();
    ASSERT_EQ(alice.engine.session(), session);
    this->m_harness.tokens().revokeAccount(session.accountID);
    this->m_harness.log().setDropping(QString(), false);
    runToEnd(alice.engine.syncNow());
    settleEvents();
    EXPECT_EQ(alice.engine.session(), std::nullopt);
    EXPECT_EQ(alice.engine.status(), SyncStatus::disabled());
    EXPECT_TRUE(taskTitled(alice, u"Bake bread"_s));
}

// What someone stopped sharing before a partner connected stays theirs: the partner reads that it
// is gone, and nothing of any version of it.
TYPED_TEST(LoopbackSharingRuleTest, APartnerWhoConnectsLaterReadsNothingUnsharedBefore)
{
    auto &alice = this->m_alice;
    auto &bob = this->m_bob;
    RecordDTO::Task trip = taskRecord(u"Plan trip"_s, std::nullopt, true);
    RecordDTO::Task milk = taskRecord(u"Buy milk"_s, std::nullopt, true);
    this->push(alice, { this->change(alice, u"task", trip), this->change(alice, u"task", milk) });
    trip.isShared = false;
    trip.title = u"Plan trip (surprise)"_s;
    milk.title = u"Buy oat milk"_s;
    this->push(alice, { this->change(alice, u"task", trip), this->change(alice, u"task", milk) });

    this->connect();
    EXPECT_EQ(this->pull(bob),
              (QStringList { u"upsert task Buy milk"_s, u"delete task "_s, u"upsert task Buy oat milk"_s }));
}

// Tasks move between each person's own, shared and private lists, with comments on them. A partner
// who takes the owner's task into a private list of theirs leaves it with the owner, where it was;
// a task of their own that they take back goes, with its comments; and comments follow their task
// into a shared list and out of it.
TYPED_TEST(PartnerSharingTest, TasksMovingBetweenListsKeepTheOwnersRecordsAndTakeTheirComments)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    const QUuid sink = addTask(alice, u"H2 fix sink"_s, household)->id();
    TaskItem *plumber = addTask(alice, u"Call the plumber"_s, alicesOwn);
    const QUuid plumberID = plumber->id();
    alice.context().insert(new TaskComment(u"Ask for Tuesday"_s, std::nullopt, plumber));
    this->signUpAndConnect();
    ASSERT_TRUE(bob.context().find<TaskItem>(sink));
    const QUuid bobsID = bob.engine.session()->accountID;
    bob.context().insert(new TaskComment(u"I'll buy the washer"_s, bobsID, bob.context().find<TaskItem>(sink)));
    this->save(bob);
    this->passes();
    EXPECT_EQ(commentsOn(alice, sink), QStringList { u"I'll buy the washer"_s });

    // Bob takes Alice's task into his private list and renames it: Alice keeps it where it was,
    // with the new title, and is told; his list's name never reaches her.
    moveTask(bob, sink, surprises);
    bob.context().find<TaskItem>(sink)->setTitle(u"H2 fix sink (my job)"_s);
    this->save(bob);
    this->pass(bob);
    this->passes();
    const TaskItem *alicesSink = alice.context().find<TaskItem>(sink);
    ASSERT_TRUE(alicesSink);
    EXPECT_EQ(alicesSink->title(), u"H2 fix sink (my job)"_s);
    EXPECT_EQ(alicesSink->list(), household);
    EXPECT_EQ(listNames(alice), (QStringList { u"Alice's own"_s, u"Household"_s, u"Inbox"_s }));
    QList<ActivityEvent *> told = alice.all<ActivityEvent>();
    told.removeIf([](const ActivityEvent *event) { return event->action() != u"kept"; });
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first()->entityID(), sink);
    EXPECT_EQ(told.first()->authorID(), bobsID);
    // His comment is now under a task of his private list.
    EXPECT_EQ(commentsOn(alice, sink), QStringList());
    EXPECT_EQ(commentsOn(bob, sink), QStringList { u"I'll buy the washer"_s });

    // Alice moves a task with a comment written while it was private into the shared list, and
    // back: the comment reaches Bob with the task and leaves with it.
    moveTask(alice, plumberID, household);
    this->save(alice);
    this->passes();
    ASSERT_TRUE(bob.context().find<TaskItem>(plumberID));
    EXPECT_EQ(commentsOn(bob, plumberID), QStringList { u"Ask for Tuesday"_s });
    moveTask(alice, plumberID, alicesOwn);
    this->save(alice);
    this->pass(alice);
    this->passes();
    EXPECT_EQ(bob.context().find<TaskItem>(plumberID), nullptr);
    EXPECT_FALSE(holdsComment(bob, u"Ask for Tuesday"_s));

    // Bob's own task in Alice's shared list, with Bob's comment, goes from Alice when he takes it
    // into his private list and comes back with its comment when he returns it.
    TaskItem *paint = addTask(bob, u"Buy paint"_s, bob.context().find<TaskList>(household->id()));
    const QUuid paintID = paint->id();
    bob.context().insert(new TaskComment(u"Satin white"_s, bobsID, paint));
    this->save(bob);
    this->passes();
    ASSERT_TRUE(alice.context().find<TaskItem>(paintID));
    EXPECT_EQ(commentsOn(alice, paintID), QStringList { u"Satin white"_s });
    moveTask(bob, paintID, surprises);
    this->save(bob);
    this->pass(bob);
    this->passes();
    EXPECT_EQ(alice.context().find<TaskItem>(paintID), nullptr);
    EXPECT_FALSE(holdsComment(alice, u"Satin white"_s));
    moveTask(bob, paintID, bob.context().find<TaskList>(household->id()));
    this->save(bob);
    this->passes();
    ASSERT_TRUE(alice.context().find<TaskItem>(paintID));
    EXPECT_EQ(alice.context().find<TaskItem>(paintID)->list(), household);
    EXPECT_EQ(commentsOn(alice, paintID), QStringList { u"Satin white"_s });

    // Nothing Alice made was lost on the way.
    for (const QUuid &id : { sink, plumberID })
        EXPECT_TRUE(alice.context().find<TaskItem>(id));
    EXPECT_EQ(commentsOn(alice, plumberID), QStringList { u"Ask for Tuesday"_s });
    EXPECT_TRUE(alice.all<SyncConflict>().isEmpty());
    EXPECT_TRUE(bob.all<SyncConflict>().isEmpty());
}

// A partner's comments that the owner could not read reach the owner once a pull shares their task
// again, when the owner shares a task again that they had taken private; the partner's comment
// meanwhile stays in the partner's copy, and shows under the task again. An owner's later edit of
// another field leaves the partner's copy in the private list the partner put it in.
TYPED_TEST(PartnerSharingTest, APartnersCommentsFollowTheirTaskBackIntoTheSharedList)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    const QUuid sink = addTask(alice, u"Fix sink"_s, household)->id();
    const QUuid gutter = addTask(alice, u"Clean gutter"_s, household)->id();
    this->signUpAndConnect();
    ASSERT_TRUE(bob.context().find<TaskItem>(sink));
    const QUuid bobsID = bob.engine.session()->accountID;

    // Bob takes the sink into his private list and comments there: Alice reads nothing of it.
    moveTask(bob, sink, surprises);
    this->save(bob);
    this->pass(bob);
    bob.context().insert(new TaskComment(u"Washer is 3/4 inch"_s, bobsID, bob.context().find<TaskItem>(sink)));
    this->save(bob);
    this->passes();
    EXPECT_EQ(commentsOn(alice, sink), QStringList());

    // Alice completes it where it always was for her: her edit set its completion, not its list,
    // so Bob's copy is done and stays where he put it, and his comment stays his.
    TaskItem *alicesSink = alice.context().find<TaskItem>(sink);
    alicesSink->setIsCompleted(true);
    alicesSink->setCompletedAt(Clock::now());
    alicesSink->setModifiedAt(Clock::now());
    this->save(alice);
    this->passes();
    this->pass(alice);
    ASSERT_TRUE(bob.context().find<TaskItem>(sink));
    EXPECT_TRUE(bob.context().find<TaskItem>(sink)->isCompleted());
    EXPECT_EQ(bob.context().find<TaskItem>(sink)->list()->id(), surprises->id());
    EXPECT_EQ(commentsOn(alice, sink), QStringList());

    // Bob comments on the gutter; Alice takes it private, then shares it again.
    bob.context().insert(new TaskComment(u"Ladder is in the shed"_s, bobsID, bob.context().find<TaskItem>(gutter)));
    this->save(bob);
    this->passes();
    moveTask(alice, gutter, alicesOwn);
    this->save(alice);
    this->pass(alice);
    this->passes();
    EXPECT_EQ(bob.context().find<TaskItem>(gutter), nullptr);
    EXPECT_TRUE(holdsComment(bob, u"Ladder is in the shed"_s));
    moveTask(alice, gutter, household);
    this->save(alice);
    this->passes();
    ASSERT_TRUE(bob.context().find<TaskItem>(gutter));
    EXPECT_EQ(commentsOn(bob, gutter), QStringList { u"Ladder is in the shed"_s });
    EXPECT_EQ(commentsOn(alice, gutter), QStringList { u"Ladder is in the shed"_s });
    EXPECT_TRUE(alice.all<SyncConflict>().isEmpty());
}

// Bob deletes Alice's task, an older copy of his stops sharing her list, and he leaves that list:
// each goes from Bob's devices only. Alice keeps every record as it was, still shared, with one
// "Kept for you" entry for each, and her later edits still reach Bob where he did not remove them.
TYPED_TEST(PartnerSharingTest, APartnersDeleteStopSharingOrLeaveHidesNothingOfTheOwners)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    // Named apart, as a lambda below reads them.
    const auto lists = this->addMovingLists();
    TaskList *const household = lists.household;
    TaskList *const alicesOwn = lists.alicesOwn;
    TaskItem *sink = addTask(alice, u"Fix sink"_s, household);
    const QUuid sinkID = sink->id();
    alice.context().insert(new TaskComment(u"Washer is 3/4 inch"_s, std::nullopt, sink));
    TaskItem *trip = addTask(alice, u"Plan trip"_s, alicesOwn, true);
    TaskList *garden = addList(alice, u"Garden"_s, true);
    this->signUpAndConnect();
    ASSERT_TRUE(bob.context().find<TaskItem>(trip->id()));
    TaskList *bobsHousehold = bob.context().find<TaskList>(household->id());
    TaskList *bobsGarden = bob.context().find<TaskList>(garden->id());
    ASSERT_TRUE(bobsHousehold && bobsGarden);
    const QUuid bobsID = bob.engine.session()->accountID;
    const auto keptFor = [&alice, bobsID](const QUuid &id) {
        qsizetype count = 0;
        for (const ActivityEvent *event : alice.all<ActivityEvent>())
            count += event->entityID() == id && event->action() == u"kept" && event->authorID() == bobsID;
        return count;
    };
    // Until Bob leaves it, her household list is shared with him.
    bool householdShared = true;
    const auto aliceHoldsWhatSheMade = [&] {
        ASSERT_TRUE(alice.context().find<TaskItem>(trip->id()));
        EXPECT_FALSE(trip->isInTrash());
        EXPECT_TRUE(trip->isShared());
        EXPECT_EQ(trip->list(), alicesOwn);
        ASSERT_TRUE(alice.context().find<TaskItem>(sinkID));
        EXPECT_EQ(sink->list(), household);
        EXPECT_EQ(household->isShared(), householdShared);
        EXPECT_TRUE(garden->isShared());
        EXPECT_EQ(commentsOn(alice, sinkID), QStringList { u"Washer is 3/4 inch"_s });
    };

    // Delete: the trip goes from Bob's copy, not into anyone's Trash.
    TaskActions::moveToTrash(*bob.context().find<TaskItem>(trip->id()), bob.context());
    this->save(bob);
    this->passes();
    aliceHoldsWhatSheMade();
    EXPECT_EQ(keptFor(trip->id()), 1);
    EXPECT_EQ(bob.context().find<TaskItem>(trip->id()), nullptr);

    // Stop Sharing, as an older copy of Bob's offered it on Alice's list: only she edits her list,
    // so the server never passes it on.
    bobsGarden->setIsShared(false);
    this->save(bob);
    this->passes();
    aliceHoldsWhatSheMade();
    EXPECT_EQ(keptFor(garden->id()), 0);
    // The server still shares her list with him: her rename and her new task reach his copy.
    garden->setName(u"Front garden"_s);
    const QUuid rakeID = addTask(alice, u"Rake the leaves"_s, garden)->id();
    this->save(alice);
    this->passes();
    ASSERT_TRUE(bob.context().find<TaskItem>(rakeID));
    EXPECT_EQ(bobsGarden->name(), u"Front garden"_s);

    // Leave: Bob's own task in her list goes to his Inbox, private, and so from Alice's copy; hers
    // leave his copy. One entry tells Alice he left, and with nobody else in it her list is shared
    // with nobody.
    TaskItem *washer = addTask(bob, u"Buy a washer"_s, bobsHousehold);
    const QUuid washerID = washer->id();
    const QUuid mopID = addTask(alice, u"Mop the floor"_s, household)->id();
    this->save(alice);
    this->save(bob);
    this->passes();
    ASSERT_TRUE(alice.context().find<TaskItem>(washerID));
    ASSERT_TRUE(bob.context().find<TaskItem>(mopID));
    AppState bobsState { this->m_settings };
    SidebarOperations::leaveList(*bobsHousehold, bobsState, bob.context());
    this->save(bob);
    this->pass(bob);
    this->passes();
    householdShared = false;
    aliceHoldsWhatSheMade();
    EXPECT_EQ(keptFor(household->id()), 1);
    EXPECT_EQ(keptFor(sinkID), 0);
    EXPECT_EQ(keptFor(mopID), 0);
    EXPECT_EQ(bob.context().find<TaskList>(household->id()), nullptr);
    EXPECT_EQ(bob.context().find<TaskItem>(sinkID), nullptr);
    ASSERT_TRUE(bob.context().find<TaskItem>(washerID));
    EXPECT_EQ(washer->list(), nullptr);
    EXPECT_EQ(alice.context().find<TaskItem>(washerID), nullptr);
    for (const PersonsCopy *copy : { &alice, &bob }) {
        for (const SyncConflict *conflict : copy->all<SyncConflict>())
            ADD_FAILURE() << conflict->entityKind().toStdString() << " " << conflict->entityTitle().toStdString()
                          << ": " << conflict->resolution().toStdString();
    }

    // What Bob removed or left stays off his copy when Alice edits it again.
    trip->setTitle(u"Plan the trip to Porto"_s);
    trip->setModifiedAt(Clock::now());
    household->setName(u"Home"_s);
    sink->setNotes(u"Call the plumber first"_s);
    sink->setModifiedAt(Clock::now());
    this->save(alice);
    this->passes();
    EXPECT_EQ(bob.context().find<TaskItem>(trip->id()), nullptr);
    EXPECT_EQ(bob.context().find<TaskList>(household->id()), nullptr);
    EXPECT_EQ(bob.context().find<TaskItem>(sinkID), nullptr);
    EXPECT_EQ(bob.context().find<TaskItem>(mopID), nullptr);
    EXPECT_EQ(trip->title(), u"Plan the trip to Porto"_s);
    EXPECT_EQ(household->name(), u"Home"_s);
}

// A comment changes no field of its task. Bob edits his comment on Alice's task after she took it
// into her private list, before his copy has heard of the move: her task stays private and none of
// her comments reach him again. Later Alice renames a shared task and Bob comments half a second
// after, before his copy has the new title: her rename stands on both copies, and she hears of a
// comment, not of an edit of her task.
TYPED_TEST(PartnerSharingTest, ACommentChangesNoFieldOfItsTask)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    TaskItem *sink = addTask(alice, u"H2 fix sink"_s, household);
    TaskItem *gutter = addTask(alice, u"Clean gutter"_s, household);
    this->signUpAndConnect();
    const QUuid bobsID = bob.engine.session()->accountID;
    auto *washer = bob.context().insert(
        new TaskComment(u"I'll buy the washer"_s, bobsID, bob.context().find<TaskItem>(sink->id())));
    this->save(bob);
    this->passes();
    ASSERT_EQ(commentsOn(alice, sink->id()), QStringList { u"I'll buy the washer"_s });

    moveTask(alice, sink->id(), alicesOwn);
    alice.context().insert(new TaskComment(u"Gift for Bob: new taps"_s, std::nullopt, sink));
    this->save(alice);
    this->pass(alice);
    // As Bob's comment editor does: the text of his comment, nothing of the task.
    washer->setText(u"I'll buy two washers"_s);
    this->save(bob);
    this->passes();
    EXPECT_EQ(sink->list(), alicesOwn);
    EXPECT_EQ(bob.context().find<TaskItem>(sink->id()), nullptr);
    EXPECT_FALSE(holdsComment(bob, u"Gift for Bob: new taps"_s));

    const qsizetype toldBefore = this->m_notifications.delivered().size();
    gutter->setTitle(u"Clean gutter (north side)"_s);
    gutter->setModifiedAt(Clock::now());
    this->save(alice);
    this->pass(alice);
    this->m_clock.set(Clock::now().addMSecs(500));
    bob.context().insert(
        new TaskComment(u"Ladder is in the shed"_s, bobsID, bob.context().find<TaskItem>(gutter->id())));
    this->save(bob);
    this->passes();
    EXPECT_EQ(gutter->title(), u"Clean gutter (north side)"_s);
    ASSERT_TRUE(bob.context().find<TaskItem>(gutter->id()));
    EXPECT_EQ(bob.context().find<TaskItem>(gutter->id())->title(), u"Clean gutter (north side)"_s);
    EXPECT_EQ(commentsOn(alice, gutter->id()), QStringList { u"Ladder is in the shed"_s });
    QStringList told;
    for (const NotificationRequest &request : this->m_notifications.delivered().mid(toldBefore))
        told.append(request.body);
    EXPECT_TRUE(told.contains(u"Bob commented on 'Clean gutter (north side)': Ladder is in the shed"_s))
        << told.join(u'\n').toStdString();
    EXPECT_FALSE(told.contains(u"Bob updated 'Clean gutter (north side)'"_s));
    EXPECT_TRUE(alice.all<SyncConflict>().isEmpty());
    EXPECT_TRUE(bob.all<SyncConflict>().isEmpty());
}

// Alice renames a task and comments on it at once, as the detail pane lets her. Bob and her other
// computer show the new title with the comment; a later comment of hers, written before Bob's
// rename reached her, leaves his newer title standing: a comment edits nothing of its task.
TYPED_TEST(PartnerSharingTest, ACommentRightAfterARenameArrivesWithTheNewTitleAndEditsNothing)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    PersonsCopy &other = *this->m_alicesOther;
    TaskList *const household = this->addMovingLists().household;
    TaskItem *gutter = addTask(alice, u"Clean gutter"_s, household);
    gutter->setNotes(u"before the rain"_s);
    this->signUpAndConnect();
    this->signIn(other, u"alice@example.org"_s);
    this->pass(other);
    const auto comment = [&](const QString &text) {
        auto *written = alice.context().insert(new TaskComment(text, alice.engine.session()->accountID, gutter));
        ASSERT_TRUE(alice.context().save().isOk());
        ActivityLogger::logTask(*gutter, ActivityLogger::Action::commented, written->text(), alice.context());
        this->save(alice);
    };
    const auto expectEveryone = [&](const QString &title, const QStringList &comments) {
        for (const PersonsCopy *copy : { &alice, &bob, &other }) {
            SCOPED_TRACE(copy == &bob ? "Bob" : copy == &alice ? "Alice" : "Alice's other computer");
            const TaskItem *task = copy->context().find<TaskItem>(gutter->id());
            ASSERT_TRUE(task);
            EXPECT_EQ(task->title(), title);
            EXPECT_EQ(task->notes(), u"before the rain"_s);
            EXPECT_EQ(task->list() ? task->list()->id() : QUuid(), household->id());
            EXPECT_EQ(commentsOn(*copy, gutter->id()), comments);
            EXPECT_TRUE(copy->all<SyncConflict>().isEmpty());
        }
    };

    gutter->setTitle(u"Clean gutter (north side)"_s);
    gutter->setModifiedAt(Clock::now());
    ASSERT_TRUE(alice.context().save().isOk());
    settleEvents();
    comment(u"Ladder is in the shed"_s);
    this->pass(alice);
    this->pass(bob);
    this->pass(other);
    expectEveryone(u"Clean gutter (north side)"_s, { u"Ladder is in the shed"_s });

    TaskItem *bobsCopy = bob.context().find<TaskItem>(gutter->id());
    bobsCopy->setTitle(u"Clean both gutters"_s);
    bobsCopy->setModifiedAt(Clock::now());
    this->save(bob);
    this->pass(bob);
    comment(u"Gloves too"_s);
    this->passes();
    this->pass(other);
    expectEveryone(u"Clean both gutters"_s, { u"Gloves too"_s, u"Ladder is in the shed"_s });
}

// Alice stops sharing the list that holds Bob's task. Her copy sends her own tasks again, not his,
// so his feed never says she moved it; his copy puts his task in his Inbox and sends it, so Alice
// no longer holds it.
TYPED_TEST(PartnerSharingTest, StoppingSharingAListLeavesThePartnersTaskWithThemAlone)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    addTask(alice, u"Fix sink"_s, household);
    this->signUpAndConnect();
    const QUuid paint = addTask(bob, u"Buy paint"_s, bob.context().find<TaskList>(household->id()))->id();
    this->save(bob);
    this->passes();
    ASSERT_TRUE(alice.context().find<TaskItem>(paint));

    SidebarOperations::toggleShare(*household, alice.context());
    this->save(alice);
    this->pass(alice);
    // His pull takes his task out of her list; the pass after sends that.
    this->pass(bob);
    this->pass(bob);
    this->passes();
    EXPECT_FALSE(household->isShared());
    EXPECT_EQ(alice.context().find<TaskItem>(paint), nullptr);
    EXPECT_EQ(bob.context().find<TaskList>(household->id()), nullptr);
    ASSERT_TRUE(bob.context().find<TaskItem>(paint));
    EXPECT_EQ(bob.context().find<TaskItem>(paint)->list(), nullptr);
    for (const ActivityEvent *event : bob.all<ActivityEvent>())
        EXPECT_NE(event->action(), u"kept"_s) << event->detail().toStdString();
}

// Alice's phone, offline, renames her shared list; her laptop then stops sharing it. The phone's
// rename, which goes with the phone's older edit of the list's sharing, shares nothing again: Bob
// holds neither the list nor its task, and Alice's copies keep the new name and the unshare.
TYPED_TEST(PartnerSharingTest, AnOlderShareADeviceSendsLateSharesNothingAgain)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    const QUuid sinkID = addTask(alice, u"H2 fix sink"_s, household)->id();
    this->signUpAndConnect();
    ASSERT_TRUE(bob.context().find<TaskItem>(sinkID));

    PersonsCopy phone(this->m_settings, [this](const QUuid &device, Keychain &tokens) {
        return this->m_harness.makeBackend(device, tokens);
    });
    const SyncResult<SyncSession> session =
        runToEnd(phone.engine.backend()->signIn(u"alice@example.org"_s, u"secret"_s));
    ASSERT_TRUE(session.isOk()) << session.error().localizedDescription().toStdString();
    SignedInUser::upsertMe(session.value(), phone.context());
    phone.engine.setSession(session.value());
    // Her own device: what it holds of hers is no leak.
    const auto passOnPhone = [&] {
        this->m_clock.advance(1);
        runToEnd(phone.engine.syncNow());
        settleEvents();
        ASSERT_NE(phone.engine.status().kind(), SyncStatus::Kind::Error);
    };
    this->refreshPartners(phone);
    passOnPhone();
    TaskList *onPhone = phone.context().find<TaskList>(household->id());
    ASSERT_TRUE(onPhone && onPhone->isShared());
    onPhone->setName(u"Household: SECRET party for Bob"_s);
    this->save(phone);

    SidebarOperations::toggleShare(*household, alice.context());
    this->save(alice);
    this->pass(alice);
    this->pass(bob);
    ASSERT_EQ(bob.context().find<TaskList>(household->id()), nullptr);

    passOnPhone();
    this->passes();
    EXPECT_EQ(bob.context().find<TaskList>(household->id()), nullptr);
    EXPECT_EQ(bob.context().find<TaskItem>(sinkID), nullptr);
    EXPECT_FALSE(listNames(bob).join(u'\n').contains(u"SECRET"_s)) << listNames(bob).join(u", "_s).toStdString();
    EXPECT_EQ(household->name(), u"Household: SECRET party for Bob"_s);
    EXPECT_FALSE(household->isShared());
    passOnPhone();
    EXPECT_FALSE(onPhone->isShared());
}

// Bob marks Alice's private list shared through his back end, as a hostile copy would, and later
// ends the pair and renames her shared task: her copy keeps her values, and nothing of her private
// list reaches him.
TYPED_TEST(PartnerSharingTest, APartnersSharingFlipAndAFormerPartnersRenameChangeNothingOfTheOwners)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    TaskItem *wrap = addTask(alice, u"Gift wrap"_s, alicesOwn, true);
    addTask(alice, u"SECRET: gift for Bob"_s, alicesOwn);
    this->signUpAndConnect();
    const TaskItem *bobsWrap = bob.context().find<TaskItem>(wrap->id());
    ASSERT_TRUE(bobsWrap);
    EXPECT_FALSE(listNames(bob).contains(u"Alice's own"_s)) << listNames(bob).join(u", "_s).toStdString();

    const SyncSession bobsSession = *bob.engine.session();
    const QDateTime now = Clock::now();
    const std::optional<QByteArray> flip = SyncJson::encode(
        RecordDTO::List { alicesOwn->id(), u"Ours"_s, u"4772FA"_s, u"list.bullet"_s, 0, false, true, {}, {} });
    ASSERT_TRUE(
        runToEnd(bob.engine.backend()->push({ { u"list"_s, alicesOwn->id(), u"upsert"_s, flip, now, now, std::nullopt,
                                                bobsSession.accountID, QuorvaleCloud::installID(bob.defaults) } },
                                            bobsSession))
            .isOk());
    this->passes();
    EXPECT_FALSE(alicesOwn->isShared());
    EXPECT_EQ(alicesOwn->name(), u"Alice's own"_s);
    // Her next edit in that list sends it as hers: still private.
    alicesOwn->setName(u"Alice's very own"_s);
    this->save(alice);
    this->passes();
    EXPECT_EQ(taskTitled(bob, u"SECRET: gift for Bob"_s), nullptr);

    ASSERT_TRUE(runToEnd(bob.engine.disconnect(bob.engine.partnerConnections().value(0))).isOk());
    this->refreshPartners(alice);
    // His copy let go of her task; a copy of his that kept it sends his rename all the same.
    EXPECT_EQ(bob.context().find<TaskItem>(wrap->id()), nullptr);
    QJsonObject renamed = this->payloadOf(alice, u"task"_s, wrap->id());
    renamed.insert(u"title"_s, u"Gift wrap (renamed by a former partner)"_s);
    this->pushRaw(bob, u"task"_s, wrap->id(), renamed);
    this->passes();
    EXPECT_EQ(wrap->title(), u"Gift wrap"_s);
    EXPECT_TRUE(wrap->isShared());
    EXPECT_EQ(wrap->list(), alicesOwn);
}

// Alice deletes a private task; her other computer, before it hears of that, shares the task's
// list, which sends the task again as it was. The server shows Bob that older copy; Alice's
// computer, which holds the newer delete, sends it again, and the task leaves Bob's devices.
TYPED_TEST(PartnerSharingTest, ATaskDeletedBeforeAnotherComputerSharedItsListLeavesThePartner)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    PersonsCopy &other = *this->m_alicesOther;
    TaskList *const alicesOwn = this->addMovingLists().alicesOwn;
    const QUuid receipts = addTask(alice, u"Old receipts"_s, alicesOwn)->id();
    const QUuid stamps = addTask(alice, u"Stamps"_s, alicesOwn)->id();
    this->signUpAndConnect();
    this->signIn(other, u"alice@example.org"_s);
    this->pass(other);
    ASSERT_TRUE(other.context().find<TaskItem>(receipts));

    alice.context().remove(alice.context().find<TaskItem>(receipts));
    this->save(alice);
    this->pass(alice);
    other.context().find<TaskList>(alicesOwn->id())->setIsShared(true);
    this->save(other);
    this->pass(other);
    this->passes();

    EXPECT_EQ(other.context().find<TaskItem>(receipts), nullptr);
    EXPECT_EQ(bob.context().find<TaskItem>(receipts), nullptr);
    ASSERT_TRUE(bob.context().find<TaskItem>(stamps));
    EXPECT_EQ(bob.context().find<TaskItem>(stamps)->list()->id(), alicesOwn->id());
}

// Bob fills the notes of Alice's task, shared on its own from her private list, with control
// characters (six bytes each as JSON), to just under what the server keeps of his change. Her
// copy keeps a note's worth of them, so her own record, with her list's long name beside it, stays
// within what she can push, and her later edits and tasks reach her other computer.
TYPED_TEST(PartnerSharingTest, APartnersLargeEditNeverStopsTheOwnersSync)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    TaskList *own = addList(alice, QString(4000, QChar(1)), false);
    TaskItem *gift = addTask(alice, u"Gift ideas"_s, own, true);
    this->signUpAndConnect();
    TaskItem *bobsGift = bob.context().find<TaskItem>(gift->id());
    ASSERT_TRUE(bobsGift);

    bobsGift->setNotes(QString(171000, QChar(1)));
    bobsGift->setModifiedAt(Clock::now());
    this->save(bob);
    this->pass(bob);
    runToEnd(alice.engine.syncNow());
    settleEvents();
    EXPECT_EQ(gift->notes().size(), TextBounds::noteJsonBytes / 6);
    EXPECT_EQ(alice.engine.status(),
              SyncStatus::error(u"1 name or note from the cloud was longer than Quorvale keeps and was shortened."_s));

    gift->setTitle(u"Gift ideas (wrapped)"_s);
    gift->setModifiedAt(Clock::now());
    addTask(alice, u"Later task"_s, own);
    this->save(alice);
    this->pass(alice);
    // Her other computer reads Bob's edit too, and cuts it as hers did.
    PersonsCopy &other = *this->m_alicesOther;
    this->signIn(other, u"alice@example.org"_s);
    runToEnd(other.engine.syncNow());
    settleEvents();
    EXPECT_TRUE(taskTitled(other, u"Later task"_s));
    const TaskItem *othersGift = taskTitled(other, u"Gift ideas (wrapped)"_s);
    ASSERT_TRUE(othersGift);
    EXPECT_EQ(othersGift->notes(), gift->notes());
}

// Alice disconnects Bob. Each copy lets go of what the other shared, and of nothing of its own:
// Bob's task in her list stays his, in no list; her shared list, her task shared on its own, her
// busy time and his comments on her task leave the copies they were shared into. Each is told
// once, the stored links no longer say active, and later passes bring nothing back.
TYPED_TEST(PartnerSharingTest, WhenAPairingEndsEachKeepsOnlyTheirOwn)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    TaskItem *sink = addTask(alice, u"Fix sink"_s, household);
    TaskItem *trip = addTask(alice, u"Plan trip"_s, alicesOwn, true);
    TaskItem *dentist = addTask(alice, u"Dentist"_s, alicesOwn);
    dentist->setDueDate(this->m_calendar.at(2026, 3, 12, 15, 0));
    dentist->setHasDueTime(true);
    dentist->setDurationMinutes(60);
    dentist->setSharesAvailability(true);
    TaskList *errands = addList(bob, u"Errands"_s, true);
    const QUuid parcel = addTask(bob, u"Return parcel"_s, errands)->id();
    this->signUpAndConnect();
    TaskItem *washer = addTask(bob, u"Buy a washer"_s, bob.context().find<TaskList>(household->id()));
    bob.context().insert(
        new TaskComment(u"On it"_s, bob.engine.session()->accountID, bob.context().find<TaskItem>(sink->id())));
    this->save(bob);
    this->passes();
    ASSERT_TRUE(alice.context().find<TaskItem>(washer->id()));
    ASSERT_TRUE(alice.context().find<TaskItem>(parcel));
    ASSERT_EQ(commentsOn(alice, sink->id()), QStringList { u"On it"_s });
    ASSERT_EQ(holdingsOf(bob), (Holdings { 4, 4, 1, 1 }));

    ASSERT_TRUE(runToEnd(alice.engine.disconnect(alice.engine.partnerConnections().value(0))).isOk());
    // Bob's copy asks the server for his partners again half a minute on.
    this->m_clock.advance(31);
    for (int round = 0; round < 2; ++round)
        this->passes();

    EXPECT_EQ(holdingsOf(alice), (Holdings { 3, 3, 0, 0 }));
    EXPECT_EQ(alice.context().find<TaskList>(errands->id()), nullptr);
    EXPECT_EQ(sink->list(), household);
    EXPECT_TRUE(trip->isShared());
    // His comment on her task stays his, on no task.
    EXPECT_EQ(holdingsOf(bob), (Holdings { 2, 3, 1, 0 }));
    ASSERT_TRUE(bob.context().find<TaskItem>(washer->id()));
    EXPECT_EQ(washer->list(), nullptr);
    EXPECT_TRUE(errands->isShared());
    // Nothing remembers what went, and nothing went out as a delete of the other's record.
    const auto rowsAbout = [](const PersonsCopy &copy, const QList<QUuid> &ids) {
        qsizetype rows = 0;
        for (const ChangeLogEntry *row : copy.all<ChangeLogEntry>())
            rows += ids.contains(row->entityID());
        return rows;
    };
    EXPECT_EQ(rowsAbout(bob, { sink->id(), trip->id(), household->id() }), 0);
    EXPECT_EQ(rowsAbout(alice, { parcel, washer->id(), errands->id() }), 0);
    for (const PersonsCopy *copy : { &alice, &bob }) {
        for (const PartnerLink *link : copy->all<PartnerLink>())
            EXPECT_NE(link->status(), u"active"_s);
        qsizetype told = 0;
        for (const ActivityEvent *entry : copy->all<ActivityEvent>())
            told += entry->action() == ActivityLogger::Action::disconnected;
        EXPECT_EQ(told, 1);
    }
}

// Bob shares a list before he and Alice pair, and her desktop has pulled her laptop's later edit
// since: what he shares reaches her all the same once they pair. They part, each lets go of the
// other's, and pairing again brings it all back, though both have read it before.
TYPED_TEST(PartnerSharingTest, APairingBringsWhatThePartnerSharedBeforeItAlsoTheSecondTime)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    PersonsCopy &laptop = *this->m_alicesOther;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    const QUuid sink = addTask(alice, u"Fix sink"_s, household)->id();
    TaskList *errands = addList(bob, u"Errands"_s, true);
    const QUuid parcel = addTask(bob, u"Return parcel"_s, errands)->id();
    this->save(alice);
    this->save(bob);
    this->signUp(alice, u"alice@example.org"_s, u"Alice"_s);
    this->signUp(bob, u"bob@example.org"_s, u"Bob"_s);
    this->passes();
    this->signIn(laptop, u"alice@example.org"_s);
    this->pass(laptop);
    addTask(laptop, u"Written on the laptop"_s, laptop.context().find<TaskList>(alicesOwn->id()));
    this->save(laptop);
    this->pass(laptop);
    this->pass(alice);
    ASSERT_TRUE(taskTitled(alice, u"Written on the laptop"_s));

    const QUuid householdID = household->id();
    const auto heldByEach = [&] {
        EXPECT_TRUE(alice.context().find<TaskItem>(parcel));
        EXPECT_TRUE(alice.context().find<TaskList>(errands->id()));
        EXPECT_TRUE(bob.context().find<TaskItem>(sink));
        EXPECT_TRUE(bob.context().find<TaskList>(householdID));
        EXPECT_FALSE(bob.context().find<TaskItem>(taskTitled(alice, u"Written on the laptop"_s)->id()));
    };
    this->connect();
    this->passes();
    {
        SCOPED_TRACE("the first pairing");
        heldByEach();
    }

    ASSERT_TRUE(runToEnd(alice.engine.disconnect(alice.engine.partnerConnections().value(0))).isOk());
    this->m_clock.advance(31);
    for (int round = 0; round < 2; ++round)
        this->passes();
    ASSERT_FALSE(alice.context().find<TaskItem>(parcel));
    ASSERT_FALSE(bob.context().find<TaskItem>(sink));

    this->connect();
    this->passes();
    {
        SCOPED_TRACE("pairing again");
        heldByEach();
    }
    for (const PersonsCopy *copy : { &alice, &bob })
        EXPECT_EQ(copy->engine.status().kind(), SyncStatus::Kind::Idle)
            << copy->engine.status().message().toStdString();
}

// Bob renames Alice's shared list and her task in it; they part and pair again. What he reads of
// them again is what both held before they parted, his edits included.
TYPED_TEST(PartnerSharingTest, PairingAgainBringsBackThePartnersOwnEditsOfWhatIsShared)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    TaskList *const household = this->addMovingLists().household;
    TaskItem *sink = addTask(alice, u"Fix sink"_s, household);
    this->signUpAndConnect();
    bob.context().find<TaskList>(household->id())->setName(u"Our home"_s);
    bob.context().find<TaskItem>(sink->id())->setTitle(u"Fix the kitchen sink"_s);
    this->save(bob);
    this->passes();
    ASSERT_EQ(household->name(), u"Our home"_s);
    ASSERT_EQ(sink->title(), u"Fix the kitchen sink"_s);

    ASSERT_TRUE(runToEnd(alice.engine.disconnect(alice.engine.partnerConnections().value(0))).isOk());
    this->m_clock.advance(31);
    for (int round = 0; round < 2; ++round)
        this->passes();
    ASSERT_FALSE(bob.context().find<TaskList>(household->id()));
    this->connect();
    this->passes();

    const TaskList *bobsHousehold = bob.context().find<TaskList>(household->id());
    const TaskItem *bobsSink = bob.context().find<TaskItem>(sink->id());
    ASSERT_TRUE(bobsHousehold && bobsSink);
    EXPECT_EQ(bobsHousehold->name(), u"Our home"_s);
    EXPECT_EQ(bobsSink->title(), u"Fix the kitchen sink"_s);
    EXPECT_EQ(household->name(), u"Our home"_s);
}

// Bob renames, recolours and files Alice's shared list into a folder of his, and pins her task
// in it. Her list takes his name, colour and icon and stays out of any folder; her task stays
// unpinned and her feed says nothing of his pin. Her later rename reaches him, his folder stays.
TYPED_TEST(PartnerSharingTest, APartnerEditsASharedListsLookAndKeepsHisFolderAndPinToHimself)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    TaskList *const household = this->addMovingLists().household;
    TaskItem *sink = addTask(alice, u"Fix sink"_s, household);
    this->signUpAndConnect();
    TaskList *bobsHousehold = bob.context().find<TaskList>(household->id());
    TaskItem *bobsSink = bob.context().find<TaskItem>(sink->id());
    ASSERT_TRUE(bobsHousehold && bobsSink);
    auto *folder = bob.context().insert(new ListGroup(u"Bob's places"_s));
    bobsHousehold->setName(u"Home"_s);
    bobsHousehold->setColorHex(u"FF9500"_s);
    bobsHousehold->setIcon(u"house"_s);
    bobsHousehold->setGroup(folder);
    TaskActions::togglePin(*bobsSink, bob.context());
    this->save(bob);
    this->passes();

    EXPECT_EQ(household->name(), u"Home"_s);
    EXPECT_EQ(household->colorHex(), u"FF9500"_s);
    EXPECT_EQ(household->icon(), u"house"_s);
    EXPECT_EQ(household->group(), nullptr);
    EXPECT_TRUE(household->isShared());
    EXPECT_FALSE(sink->isPinned());
    const QUuid bobsID = bob.engine.session()->accountID;
    for (const ActivityEvent *entry : alice.all<ActivityEvent>())
        EXPECT_FALSE(entry->authorID() == bobsID && entry->detail() == u"pinned"_s)
            << entry->entityTitle().toStdString();

    household->setName(u"Our home"_s);
    this->save(alice);
    this->passes();
    EXPECT_EQ(bobsHousehold->name(), u"Our home"_s);
    EXPECT_EQ(bobsHousehold->group(), folder);
    EXPECT_TRUE(bobsSink->isPinned());
}

// Bob dates his rename of Alice's shared task far ahead. Her copies read it as made at most a day
// after the server took it, and it dates nothing of her sharing: her laptop's unshare and rename
// after it leave the task private on both her copies, and Bob never reads the rename.
TYPED_TEST(PartnerSharingTest, AFieldTimeFarAheadDatesNothingOfTheOwnersSharing)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    PersonsCopy &laptop = *this->m_alicesOther;
    // The servers date changes by the real clock: the copies' clock starts there.
    this->m_clock.set(QDateTime::currentDateTimeUtc());
    TaskList *const alicesOwn = this->addMovingLists().alicesOwn;
    TaskItem *gift = addTask(alice, u"Gift ideas"_s, alicesOwn, true);
    this->signUpAndConnect();
    this->signIn(laptop, u"alice@example.org"_s);
    this->pass(laptop);
    ASSERT_TRUE(bob.context().find<TaskItem>(gift->id()));

    QJsonObject forged = this->payloadOf(alice, u"task"_s, gift->id());
    forged.insert(u"title"_s, u"Renamed by Bob"_s);
    QJsonObject farAhead;
    for (const QString &member : forged.keys())
        farAhead.insert(member, u"2999-01-01T00:00:00.000Z"_s);
    farAhead.insert(u"*"_s, u"2999-01-01T00:00:00.000Z"_s);
    forged.insert(u"editedAt"_s, farAhead);
    this->pushRaw(bob, u"task"_s, gift->id(), forged);
    this->pass(alice);
    this->pass(laptop);
    EXPECT_TRUE(gift->isShared());
    const QDateTime aDayOn = QDateTime::currentDateTimeUtc().addDays(1);
    for (const PersonsCopy *copy : { &alice, &laptop }) {
        for (const ChangeLogEntry *row : copy->all<ChangeLogEntry>())
            EXPECT_LE(row->timestamp(), aDayOn) << row->entityKind().toStdString();
    }

    TaskItem *onLaptop = laptop.context().find<TaskItem>(gift->id());
    ASSERT_TRUE(onLaptop);
    onLaptop->setIsShared(false);
    onLaptop->setTitle(u"SECRET written after unsharing"_s);
    onLaptop->setModifiedAt(Clock::now());
    this->save(laptop);
    this->pass(laptop);
    this->passes();
    this->pass(laptop);

    EXPECT_FALSE(gift->isShared());
    EXPECT_FALSE(onLaptop->isShared());
    EXPECT_EQ(bob.context().find<TaskItem>(gift->id()), nullptr);
    EXPECT_EQ(taskTitled(bob, u"SECRET written after unsharing"_s), nullptr);
}

// Bob writes Alice's private list as a shared list of his and moves her shared task into it; he
// comments on her private task, whose id he learnt. Her copy keeps the task in her shared list,
// and neither her private list nor his comment reach it or anyone.
TYPED_TEST(PartnerSharingTest, APartnersMoveIntoHerPrivateListOrCommentOnHerPrivateTaskChangesNothingOfHers)
{
    PersonsCopy &alice = *this->m_alice;
    PersonsCopy &bob = *this->m_bob;
    const auto [household, alicesOwn, surprises] = this->addMovingLists();
    TaskItem *sink = addTask(alice, u"Fix sink"_s, household);
    TaskItem *secret = addTask(alice, u"SECRET: gift for Bob"_s, alicesOwn);
    this->signUpAndConnect();
    ASSERT_TRUE(bob.context().find<TaskItem>(sink->id()));

    QJsonObject ours = this->payloadOf(alice, u"list"_s, alicesOwn->id());
    ours.insert(u"name"_s, u"Ours"_s);
    ours.insert(u"isShared"_s, true);
    this->pushRaw(bob, u"list"_s, alicesOwn->id(), ours);
    QJsonObject moved = this->payloadOf(alice, u"task"_s, sink->id());
    moved.insert(u"listID"_s, UuidText::format(alicesOwn->id()));
    moved.insert(u"listName"_s, u"Ours"_s);
    this->pushRaw(bob, u"task"_s, sink->id(), moved);
    const RecordDTO::Comment note { QUuid::createUuid(), u"Bob's note"_s, bob.engine.session()->accountID,
                                    Clock::now(),        secret->id(),    true };
    this->pushRaw(bob, u"comment"_s, note.id,
                  SyncJson::decodeObject(SyncJson::encode(note).value_or(QByteArray())).value_or(QJsonObject()));
    this->passes();

    EXPECT_EQ(sink->list(), household);
    EXPECT_FALSE(alicesOwn->isShared());
    EXPECT_EQ(alicesOwn->name(), u"Alice's own"_s);
    EXPECT_TRUE(commentsOn(alice, secret->id()).isEmpty());
    EXPECT_FALSE(holdsComment(alice, u"Bob's note"_s));
    EXPECT_EQ(taskTitled(bob, u"SECRET: gift for Bob"_s), nullptr);
    EXPECT_FALSE(listNames(bob).contains(u"Alice's own"_s));
}
