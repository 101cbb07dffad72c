#include "core/models/syncconflict.h"
#include "core/models/taskitem.h"
#include "core/models/tasklist.h"
#include "core/services/backup/settingsdataio.h"
#include "core/services/records/recordcopy.h"
#include "core/services/records/syncjson.h"
#include "core/services/shell/localaccount.h"
#include "core/services/sync/network/azurebackend.h"
#include "core/services/sync/network/supabasebackend.h"
#include "core/services/tasks/taskservice.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/uuidtext.h"
#include "tests/servers/hostedproject.h"
#include "tests/servers/restservice.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/fieldmergesimulation.h"
#include "tests/support/storedrecords.h"
#include "tests/support/syncsimulation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
const QString accountEmail = u"me@example.org"_s;
const QString partnerEmail = u"partner@example.org"_s;
const QString accountPassword = u"secret"_s;
const QString projectKey = u"sb_publishable_loopback"_s;

// A cloud that remembers the account it signed up, for a writer of the test's own.
class SignedUpCloud : public SimulatedCloud {
public:
    SyncSession session;

    // How many change rows the server keeps of the record.
    [[nodiscard]] virtual qsizetype serverRowsOf(const QUuid &id) = 0;
};

bool namesRecord(const QJsonObject &row, const QUuid &id)
{
    return QUuid::fromString(row.value(u"entity_id"_s).toString()) == id;
}

// A loopback server and, for each account, the keychain its installations' back ends keep its
// tokens in. The account signs up through a back end of its own, as a first installation would;
// a partner signs up likewise and accepts its invite.
template<typename Server> class LoopbackCloud : public SignedUpCloud {
public:
    template<typename... Args>
    explicit LoopbackCloud(Args &&...serverArguments)
        : m_server(std::forward<Args>(serverArguments)...)
    {
    }

    [[nodiscard]] SyncSession account() override
    {
        if (session.accountID.isNull()) {
            EXPECT_TRUE(m_server.start());
            session = signUp(accountEmail, u"Me"_s);
        }
        return session;
    }
    [[nodiscard]] std::optional<SyncSession> partnerAccount() override
    {
        const SyncSession me = account();
        if (!m_partner) {
            m_partner = signUp(partnerEmail, u"Partner"_s);
            const std::unique_ptr<SyncBackend> mine = makeBackend(QUuid::createUuid(), me.accountID);
            EXPECT_TRUE(runToEnd(mine->invitePartner(partnerEmail, me)).isOk());
            const std::unique_ptr<SyncBackend> theirs = makeBackend(QUuid::createUuid(), m_partner->accountID);
            EXPECT_TRUE(runToEnd(theirs->respondToInvite(true, std::nullopt, *m_partner)).isOk());
        }
        return m_partner;
    }
    [[nodiscard]] std::unique_ptr<SyncBackend> makeBackend(const QUuid &deviceID, const QUuid &accountID) override
    {
        std::unique_ptr<MemoryKeychain> &tokens = m_tokens[accountID];
        if (!tokens)
            tokens = std::make_unique<MemoryKeychain>();
        return backendWith(deviceID, *tokens);
    }
    // Every row the account reads that another account wrote, page by page.
    [[nodiscard]] QList<RemoteChange> readFromOthersBy(const QUuid &accountID) override
    {
        const SyncSession reader = accountID == session.accountID ? session : m_partner.value_or(SyncSession());
        const std::unique_ptr<SyncBackend> backend = makeBackend(QUuid::createUuid(), accountID);
        QList<RemoteChange> read;
        std::optional<QDateTime> since;
        std::optional<QString> sinceID;
        do {
            const SyncResult<QList<RemoteChange>> page = runToEnd(backend->pull(since, sinceID, reader));
            EXPECT_TRUE(page.isOk());
            if (!page.isOk() || page.value().isEmpty())
                break;
            for (const RemoteChange &change : page.value()) {
                if (change.authorID != accountID)
                    read.append(change);
            }
            since = page.value().constLast().updatedAt;
            sinceID = page.value().constLast().rowID;
        } while (backend->lastPullWasCut());
        return read;
    }

protected:
    [[nodiscard]] virtual std::unique_ptr<SyncBackend> backendWith(const QUuid &deviceID, Keychain &tokens) = 0;

    Server m_server;

private:
    SyncSession signUp(const QString &email, const QString &name)
    {
        auto tokens = std::make_unique<MemoryKeychain>();
        const std::unique_ptr<SyncBackend> first = backendWith(QUuid::createUuid(), *tokens);
        const SyncResult<SyncSession> made = runToEnd(first->signUp(email, accountPassword, name));
        EXPECT_TRUE(made.isOk()) << (made.isOk() ? "" : made.error().localizedDescription().toStdString());
        if (!made.isOk())
            return {};
        m_tokens[made.value().accountID] = std::move(tokens);
        return made.value();
    }

    std::optional<SyncSession> m_partner;
    std::map<QUuid, std::unique_ptr<MemoryKeychain>> m_tokens;
};

class RestServiceCloud : public LoopbackCloud<RestService> {
public:
    [[nodiscard]] qsizetype serverRowsOf(const QUuid &id) override
    {
        const QList<QJsonObject> &rows = m_server.changeRows();
        return std::count_if(rows.cbegin(), rows.cend(), [&](const QJsonObject &row) { return namesRecord(row, id); });
    }

protected:
    [[nodiscard]] std::unique_ptr<SyncBackend> backendWith(const QUuid &deviceID, Keychain &tokens) override
    {
        return AzureBackend::create(m_server.baseUrl().toString(), deviceID, tokens, nullptr, TimerSource::system());
    }
};

class HostedProjectCloud : public LoopbackCloud<HostedProject> {
public:
    HostedProjectCloud()
        : LoopbackCloud(projectKey)
    {
    }

    [[nodiscard]] qsizetype serverRowsOf(const QUuid &id) override
    {
        const QJsonArray rows = m_server.changeRows();
        return std::count_if(rows.cbegin(), rows.cend(),
                             [&](const QJsonValue &row) { return namesRecord(row.toObject(), id); });
    }

protected:
    [[nodiscard]] std::unique_ptr<SyncBackend> backendWith(const QUuid &deviceID, Keychain &tokens) override
    {
        return SupabaseBackend::create(m_server.baseUrl().toString(), projectKey, deviceID, tokens, nullptr,
                                       TimerSource::system());
    }
};

enum class Cloud { RestService, HostedProject };

std::unique_ptr<SignedUpCloud> cloudOf(Cloud cloud)
{
    if (cloud == Cloud::RestService)
        return std::make_unique<RestServiceCloud>();
    return std::make_unique<HostedProjectCloud>();
}

std::string serverNameOf(const ::testing::TestParamInfo<Cloud> &info)
{
    return info.param == Cloud::RestService ? "RestService" : "HostedProject";
}

std::string nameOf(const ::testing::TestParamInfo<std::tuple<Cloud, quint32>> &info)
{
    const auto [cloud, seed] = info.param;
    return (cloud == Cloud::RestService ? "RestService_" : "HostedProject_") + std::to_string(seed);
}
} // namespace

// Three installations of one account edit, go offline and sync through the real back ends and a
// loopback server, in an order each seed decides; once they have synced until nothing moves,
// their stores hold the same records.
class NetworkConvergenceTest : public ::testing::TestWithParam<std::tuple<Cloud, quint32>> { };

TEST_P(NetworkConvergenceTest, InstallationsSharingAServerConverge)
{
    const auto [cloud, seed] = GetParam();
    SyncSimulation simulation(seed, cloudOf(cloud));
    simulation.run(150);
    simulation.settle();
    const QStringList differences = simulation.differences();
    EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, NetworkConvergenceTest,
                         ::testing::Combine(::testing::Values(Cloud::RestService, Cloud::HostedProject),
                                            ::testing::Values(1u, 7u, 42u)),
                         nameOf);

// Three installations of one account and one of a partner paired on the server edit single fields,
// share, unshare, comment, delete, keep habits, restore backups and meet an older release's writer,
// through the real back ends and a loopback server: every field ends at its newest edit everywhere,
// the partner's installation included.
class NetworkFieldMergeTest : public ::testing::TestWithParam<std::tuple<Cloud, quint32>> { };

TEST_P(NetworkFieldMergeTest, EveryFieldEndsAtItsNewestEditEverywhere)
{
    const auto [cloud, seed] = GetParam();
    FieldMergeSimulation simulation(seed, cloudOf(cloud));
    simulation.run(150);
    simulation.settle();
    const QStringList faults = simulation.faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, NetworkFieldMergeTest,
                         ::testing::Combine(::testing::Values(Cloud::RestService, Cloud::HostedProject),
                                            ::testing::Values(1u, 7u, 42u)),
                         nameOf);

// Two installations of one account on a loopback server, and a writer of the test's own that
// pushes payloads as an older release or a partial writer does.
class TwoCopyTest : public ::testing::TestWithParam<Cloud> {
protected:
    explicit TwoCopyTest(int partnerInstallations = 0)
        : m_simulation(1, adopted(cloudOf(GetParam())), 2, partnerInstallations)
    {
    }

    template<typename T> [[nodiscard]] T *find(int installation, const QUuid &id) const
    {
        return m_simulation.store(installation).find<T>(id);
    }
    void commit(int installation)
    {
        ASSERT_TRUE(m_simulation.store(installation).save().isOk());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_simulation.clock().advance(60);
    }
    // Pushes the task's payload as another writer made it at that time, without field times.
    void pushAsOtherWriter(const QUuid &taskID, const QJsonObject &payload, const QDateTime &madeAt)
    {
        const std::unique_ptr<SyncBackend> writer =
            m_cloud->makeBackend(QUuid::createUuid(), m_cloud->session.accountID);
        const RemoteChange change { u"task"_s,    taskID,
                                    u"upsert"_s,  QJsonDocument(payload).toJson(QJsonDocument::Compact),
                                    madeAt,       madeAt,
                                    std::nullopt, m_cloud->session.accountID,
                                    std::nullopt };
        ASSERT_TRUE(runToEnd(writer->push({ change }, m_cloud->session)).isOk());
    }
    // The task as the app edits it on the installation: dated now.
    [[nodiscard]] TaskItem *editing(int installation, const QUuid &id)
    {
        auto *task = find<TaskItem>(installation, id);
        task->setModifiedAt(m_simulation.clock().now());
        return task;
    }
    [[nodiscard]] qsizetype serverRowsOf(const QUuid &id) const { return m_cloud->serverRowsOf(id); }
    // Edits a task on one installation after the other, then on both before they meet: each edit
    // reaches the server once, as a merge sends nothing the server already holds.
    QUuid expectEachEditSentOnce()
    {
        auto *task = m_simulation.store(0).insert(new TaskItem(u"Plan"_s));
        const QUuid id = task->id();
        commit(0);
        expectConverged();
        EXPECT_EQ(serverRowsOf(id), 1);

        // One after the other, each installation having the other's edit.
        editing(1, id)->setTitle(u"Plan the trip"_s);
        commit(1);
        expectConverged();
        editing(0, id)->setNotes(u"bring the tent"_s);
        commit(0);
        expectConverged();
        EXPECT_EQ(serverRowsOf(id), 3);

        // Both before they meet, in either order of passes.
        editing(0, id)->setPriority(3);
        commit(0);
        editing(1, id)->setIsPinned(true);
        commit(1);
        expectConverged();
        EXPECT_EQ(serverRowsOf(id), 5);
        for (int installation = 0; installation < 2; ++installation) {
            SCOPED_TRACE(installation);
            const TaskItem *held = find<TaskItem>(installation, id);
            EXPECT_EQ(held->title(), u"Plan the trip"_s);
            EXPECT_EQ(held->notes(), u"bring the tent"_s);
            EXPECT_EQ(held->priority(), 3);
            EXPECT_TRUE(held->isPinned());
        }
        return id;
    }
    void expectConverged()
    {
        m_simulation.settle();
        const QStringList differences = m_simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
    }

private:
    std::unique_ptr<SimulatedCloud> adopted(std::unique_ptr<SignedUpCloud> cloud)
    {
        m_cloud = cloud.get();
        return cloud;
    }

    SignedUpCloud *m_cloud = nullptr;

protected:
    SyncSimulation m_simulation;
};

// A payload that names only an id or leaves members out, and a backup whose entries do, change
// only what they hold on every installation; one without field times is merged field by field.
TEST_P(TwoCopyTest, APayloadOrBackupChangesOnlyWhatItHolds)
{
    auto *work = m_simulation.store(0).insert(new TaskList(u"Work"_s));
    auto *quarter = m_simulation.store(0).insert(new TaskItem(u"Quarter"_s));
    auto *report = m_simulation.store(0).insert(new TaskItem(u"Report"_s));
    report->setDueDate(m_simulation.clock().now().addDays(2));
    report->setList(work);
    report->setParentTask(quarter);
    const QUuid reportID = report->id();
    const QJsonObject asMade = *SyncJson::decodeObject(*SyncJson::encode(RecordCopy::from(*report)));
    commit(0);
    m_simulation.settle();

    // Only the id, then a rename that lacks the optional members, as an older release sends it.
    pushAsOtherWriter(reportID, QJsonObject { { u"id"_s, asMade.value(u"id"_s) } }, m_simulation.clock().now());
    QJsonObject renamed = asMade;
    for (const QString &member : { u"dueDate"_s, u"listID"_s, u"parentID"_s })
        renamed.remove(member);
    renamed.insert(u"title"_s, u"Report, final"_s);
    pushAsOtherWriter(reportID, renamed, m_simulation.clock().now());
    m_simulation.clock().advance(60);
    // Notes written on the second installation after an older copy of the whole task was made.
    const QDateTime olderCopyMadeAt = m_simulation.clock().now();
    m_simulation.clock().advance(60);
    find<TaskItem>(1, reportID)->setNotes(u"Figures from March"_s);
    commit(1);
    QJsonObject olderCopy = asMade;
    olderCopy.insert(u"title"_s, u"Report, final"_s);
    olderCopy.insert(u"isPinned"_s, true);
    olderCopy.insert(u"modifiedAt"_s, SyncJson::formatDate(olderCopyMadeAt));
    pushAsOtherWriter(reportID, olderCopy, olderCopyMadeAt);
    expectConverged();

    // A backup restored on the first installation with an entry that only names the task, and
    // one that only names an id the store lacks.
    const QJsonObject document { { u"format"_s, u"zelto.backup"_s },
                                 { u"version"_s, 1 },
                                 { u"exportedAt"_s, u"2026-03-11T10:00:00Z"_s },
                                 { u"tasks"_s,
                                   QJsonArray {
                                       QJsonObject { { u"id"_s, asMade.value(u"id"_s) } },
                                       QJsonObject { { u"id"_s, UuidText::format(QUuid::createUuid()) } } } } };
    const auto restored = SettingsDataIO::importJSON(QJsonDocument(document).toJson(), m_simulation.store(0));
    EXPECT_EQ(restored.leftOut, 1);
    commit(0);
    expectConverged();

    for (int installation = 0; installation < 2; ++installation) {
        SCOPED_TRACE(installation);
        const TaskItem *task = find<TaskItem>(installation, reportID);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->title(), u"Report, final"_s);
        EXPECT_EQ(task->notes(), u"Figures from March"_s);
        EXPECT_TRUE(task->isPinned());
        EXPECT_TRUE(task->dueDate());
        EXPECT_EQ(task->list(), find<TaskList>(installation, work->id()));
        EXPECT_EQ(task->parentTask(), find<TaskItem>(installation, quarter->id()));
        EXPECT_EQ(storedRecords<TaskItem>(m_simulation.store(installation)).size(), 2);
    }
}

// Each installation seeded an Inbox with the welcome tasks before it signed in; once they meet,
// all keep the first seeded, with one set of welcome tasks and every task filed in any Inbox.
TEST_P(TwoCopyTest, OneAccountHasOneInboxWhicheverInstallationSeededFirst)
{
    QUuid firstInbox;
    QList<QUuid> filed;
    for (int installation = 0; installation < 2; ++installation) {
        LocalAccount account;
        TaskList *inbox = TaskService::ensureSeedData(m_simulation.store(installation), account);
        ASSERT_TRUE(inbox);
        if (installation == 0)
            firstInbox = inbox->id();
        auto *task = m_simulation.store(installation).insert(new TaskItem(u"Filed here"_s));
        task->setList(inbox);
        filed.append(task->id());
        commit(installation);
    }
    m_simulation.pass(1);
    m_simulation.pass(0);
    expectConverged();

    for (int installation = 0; installation < 2; ++installation) {
        SCOPED_TRACE(installation);
        QList<TaskList *> inboxes;
        for (TaskList *list : storedRecords<TaskList>(m_simulation.store(installation))) {
            if (list->isInbox())
                inboxes.append(list);
        }
        ASSERT_EQ(inboxes.size(), 1);
        EXPECT_EQ(inboxes.first()->id(), firstInbox);
        int welcomeTasks = 0;
        for (const TaskItem *task : storedRecords<TaskItem>(m_simulation.store(installation)))
            welcomeTasks += task->title().startsWith(u"Welcome to Quorvale"_s) ? 1 : 0;
        EXPECT_EQ(welcomeTasks, 1);
        for (const QUuid &id : filed)
            EXPECT_EQ(find<TaskItem>(installation, id)->list(), inboxes.first());
    }
}

TEST_P(TwoCopyTest, AMergeSendsOnlyWhatTheServerLacks)
{
    expectEachEditSentOnce();
}

// The same installations with a partner's paired on the server.
class PartneredTwoCopyTest : public TwoCopyTest {
protected:
    static constexpr int partner = 2;

    PartneredTwoCopyTest()
        : TwoCopyTest(1)
    {
    }
};

// With a partner, too, each edit reaches the server once while who may read the task stays; but
// where one installation shares the task while the other's newer notes went when the partner could
// not read them, each sends the task again as it merged it: the notes reach the partner, and the
// move follows the notes, which went naming the list the task left.
TEST_P(PartneredTwoCopyTest, AMergeSendsOnlyWhatTheServerLacks)
{
    const QUuid id = expectEachEditSentOnce();
    auto *household = m_simulation.store(0).insert(new TaskList(u"Household"_s));
    household->setIsShared(true);
    commit(0);
    expectConverged();
    ASSERT_EQ(find<TaskItem>(partner, id), nullptr);

    editing(0, id)->setNotes(u"bring the tent and the stove"_s);
    commit(0);
    m_simulation.pass(0);
    editing(1, id)->setList(find<TaskList>(1, household->id()));
    commit(1);
    expectConverged();
    EXPECT_EQ(serverRowsOf(id), 9);
    const TaskItem *partnersCopy = find<TaskItem>(partner, id);
    ASSERT_TRUE(partnersCopy);
    EXPECT_EQ(partnersCopy->notes(), u"bring the tent and the stove"_s);
    EXPECT_EQ(partnersCopy->title(), u"Plan the trip"_s);
}

INSTANTIATE_TEST_SUITE_P(BothServers, PartneredTwoCopyTest, ::testing::Values(Cloud::RestService, Cloud::HostedProject),
                         serverNameOf);

// Edits of different fields of one task meet without a conflict; two edits of its title log one on
// each installation: where the newer was made it was kept, where the older was it was replaced.
TEST_P(TwoCopyTest, OnlyTwoEditsOfOneFieldLogAConflictAndBothInstallationsListIt)
{
    auto *task = m_simulation.store(0).insert(new TaskItem(u"Plan"_s));
    const QUuid id = task->id();
    commit(0);
    expectConverged();
    const auto resolutions = [this, id](int installation) {
        QStringList logged;
        for (const SyncConflict *conflict : storedRecords<SyncConflict>(m_simulation.store(installation)))
            logged.append(conflict->entityID() == id ? conflict->resolution() : u"another record"_s);
        return logged;
    };

    editing(0, id)->setNotes(u"bring the tent"_s);
    commit(0);
    editing(1, id)->setPriority(2);
    commit(1);
    expectConverged();
    EXPECT_EQ(resolutions(0), QStringList());
    EXPECT_EQ(resolutions(1), QStringList());

    editing(0, id)->setTitle(u"Plan the trip"_s);
    commit(0);
    editing(1, id)->setTitle(u"Plan the holiday"_s);
    commit(1);
    expectConverged();
    EXPECT_EQ(find<TaskItem>(0, id)->title(), u"Plan the holiday"_s);
    EXPECT_EQ(resolutions(0), QStringList { u"remoteWon"_s });
    EXPECT_EQ(resolutions(1), QStringList { u"localWon"_s });
}

INSTANTIATE_TEST_SUITE_P(BothServers, TwoCopyTest, ::testing::Values(Cloud::RestService, Cloud::HostedProject),
                         serverNameOf);

namespace {
// Every server the installations may share: the demo cloud, and each loopback server.
enum class Server { DemoCloud, RestService, HostedProject };

std::unique_ptr<SimulatedCloud> serverOf(Server server)
{
    if (server == Server::DemoCloud)
        return std::make_unique<DemoCloudFolder>();
    return cloudOf(server == Server::RestService ? Cloud::RestService : Cloud::HostedProject);
}

std::string everyServerNameOf(const ::testing::TestParamInfo<Server> &info)
{
    switch (info.param) {
    case Server::DemoCloud:
        return "DemoCloud";
    case Server::RestService:
        return "RestService";
    case Server::HostedProject:
        return "HostedProject";
    }
    return {};
}
} // namespace

// The owner's shared list, which one installation deletes while another, offline, renames it
// after the delete, and a delete that comes to the server after the rename. Her installations
// keep the list, shared, as the rename had it, and drop what the delete took: an unshare made
// before it on a third installation and sent last, or nothing, where the delete itself comes last.
// Every server judges her list alike, so the partner reads a task she files into it and their edit
// of it reaches her.
class OwnersDeleteOnEveryServerTest : public ::testing::TestWithParam<Server> { };

TEST_P(OwnersDeleteOnEveryServerTest, AListHerNewerEditKeepsOrBringsBackStaysSharedOnTheServerToo)
{
    constexpr int unsharing = 0;
    constexpr int deleting = 1;
    constexpr int renaming = 2;
    constexpr int partnersDevice = 3;
    for (const bool unsharedBeforeTheDelete : { true, false }) {
        SCOPED_TRACE(unsharedBeforeTheDelete ? "an unshare sent after the delete that took it"
                                             : "the delete sent after the rename");
        SyncSimulation simulation(1, serverOf(GetParam()), 3, 1);
        const auto commitOn = [&simulation](int installation) {
            ASSERT_TRUE(simulation.store(installation).save().isOk());
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            simulation.clock().advance(60);
        };
        auto *household = simulation.store(unsharing).insert(new TaskList(u"Household"_s));
        household->setIsShared(true);
        const QUuid listID = household->id();
        commitOn(unsharing);
        simulation.settle();

        simulation.setOnline(unsharing, false);
        simulation.setOnline(renaming, false);
        simulation.setOnline(deleting, unsharedBeforeTheDelete);
        if (unsharedBeforeTheDelete) {
            simulation.store(unsharing).find<TaskList>(listID)->setIsShared(false);
            commitOn(unsharing);
        }
        simulation.store(deleting).remove(simulation.store(deleting).find<TaskList>(listID));
        commitOn(deleting);
        simulation.pass(deleting);
        simulation.store(renaming).find<TaskList>(listID)->setName(u"Home"_s);
        commitOn(renaming);
        simulation.setOnline(renaming, true);
        simulation.pass(renaming);
        simulation.setOnline(unsharing, true);
        simulation.pass(unsharing);
        simulation.setOnline(deleting, true);
        simulation.pass(deleting);
        simulation.settle();

        auto *sink = simulation.store(deleting).insert(new TaskItem(u"Fix sink"_s));
        sink->setModifiedAt(simulation.clock().now());
        sink->setList(simulation.store(deleting).find<TaskList>(listID));
        const QUuid sinkID = sink->id();
        commitOn(deleting);
        simulation.settle();
        TaskItem *edited = simulation.store(partnersDevice).find<TaskItem>(sinkID);
        ASSERT_TRUE(edited) << "the partner lacks the task filed into the list";
        edited->setTitle(u"Fix sink, washer bought"_s);
        edited->setModifiedAt(simulation.clock().now());
        commitOn(partnersDevice);
        simulation.settle();

        const QStringList differences = simulation.differences();
        EXPECT_TRUE(differences.isEmpty()) << differences.join(u'\n').toStdString();
        for (int installation = 0; installation < simulation.installationCount(); ++installation) {
            SCOPED_TRACE(installation);
            const TaskItem *held = simulation.store(installation).find<TaskItem>(sinkID);
            ASSERT_TRUE(held);
            EXPECT_EQ(held->title(), u"Fix sink, washer bought"_s);
            ASSERT_TRUE(held->list());
            EXPECT_TRUE(held->list()->isShared());
            EXPECT_EQ(held->list()->name(), u"Home"_s);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryServer, OwnersDeleteOnEveryServerTest,
                         ::testing::Values(Server::DemoCloud, Server::RestService, Server::HostedProject),
                         everyServerNameOf);
