#include "core/models/changelogentry.h"
#include "core/models/taskitem.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/democloudbackend.h"
#include "platform/uuidtext.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"
#include "tests/support/syncbackendstub.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
using Change = SyncChangeRecorder::Change;

// Collects what the sync category logs while it lives, its debug lines included.
class SyncLogCapture {
public:
    SyncLogCapture()
    {
        s_lines = &m_lines;
        s_debugLines = &m_debugLines;
        m_previous = qInstallMessageHandler(&SyncLogCapture::handle);
        QLoggingCategory::setFilterRules(u"com.dorvinhalt.quorvale.sync.debug=true"_s);
    }
    ~SyncLogCapture()
    {
        QLoggingCategory::setFilterRules({});
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
        s_debugLines = nullptr;
    }
    SyncLogCapture(const SyncLogCapture &) = delete;
    SyncLogCapture &operator=(const SyncLogCapture &) = delete;

    [[nodiscard]] const QStringList &lines() const { return m_lines; }
    [[nodiscard]] const QStringList &debugLines() const { return m_debugLines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (!s_lines || qstrcmp(context.category, "com.dorvinhalt.quorvale.sync") != 0)
            return;
        s_lines->append(message);
        if (type == QtDebugMsg)
            s_debugLines->append(message);
    }

    static inline QStringList *s_lines = nullptr;
    static inline QStringList *s_debugLines = nullptr;
    QStringList m_lines;
    QStringList m_debugLines;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// Outside the anonymous namespace: the engine lets this fixture write an entry with its payload.
class SyncEngineTest : public ServicesFixture {
protected:
    [[nodiscard]] QList<ChangeLogEntry *> entries() const { return context().fetch<ChangeLogEntry>().valueOr({}); }
    void record(const QString &kind, const QUuid &id, const QString &operation,
                const std::optional<QByteArray> &payload = std::nullopt)
    {
        m_engine.recordChange(kind, id, operation, payload);
    }
};

namespace {

TEST_F(SyncEngineTest, WithSyncOffOrWithoutAStoreChangesAreOnlyLogged)
{
    SyncLogCapture log;
    m_settings.setSyncEnabled(false);
    record(u"task"_s, QUuid::createUuid(), u"upsert"_s);

    m_settings.setSyncEnabled(true);
    SyncEngine unconfigured(m_localAccount, m_settings, m_defaults, m_timers);
    unconfigured.recordChanges({ { u"task"_s, QUuid::createUuid(), u"upsert"_s } });
    settle();

    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(m_engine.pendingCount(), 0);
    EXPECT_EQ(log.lines(),
              (QStringList { u"recordChange skipped: enabled=0 container=1"_s,
                             u"recordChange skipped: enabled=1 container=0"_s }));
    EXPECT_EQ(log.debugLines(), log.lines()) << "a skip on every edit would flood the log";
}

TEST_F(SyncEngineTest, ChangesWithoutPayloadJoinAnIdenticalWaitingEntry)
{
    SyncLogCapture log;
    const QUuid id = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    record(u"task"_s, id, u"upsert"_s);
    const QDateTime firstTime = m_clock.now();
    m_clock.advance(90);
    record(u"task"_s, id, u"upsert"_s);
    record(u"task"_s, id, u"delete"_s);
    record(u"list"_s, id, u"upsert"_s);
    record(u"task"_s, other, u"upsert"_s, QByteArray("{}"));
    record(u"task"_s, other, u"upsert"_s, QByteArray("{}"));

    const QList<ChangeLogEntry *> recorded = entries();
    ASSERT_EQ(recorded.size(), 5);
    EXPECT_EQ(recorded.first()->timestamp(), firstTime.addSecs(90)) << "the joined entry takes the newer time";
    const QStringList &lines = log.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), u"recorded upsert task "_s + UuidText::format(id));
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(SyncEngineTest, AChangeRecordedAgainAfterItWasPushedWaitsAnew)
{
    const QUuid id = QUuid::createUuid();
    record(u"tag"_s, id, u"upsert"_s);
    const QList<ChangeLogEntry *> first = entries();
    ASSERT_FALSE(first.isEmpty());
    first.first()->setSynced(true);
    record(u"tag"_s, id, u"upsert"_s);
    const QList<ChangeLogEntry *> after = entries();
    ASSERT_EQ(after.size(), 2);
    EXPECT_FALSE(after.last()->synced());
}

TEST_F(SyncEngineTest, PendingCountFollowsTheWaitingEntriesOnALaterTurn)
{
    QSignalSpy changed(&m_engine, &SyncEngine::pendingCountChanged);
    record(u"task"_s, QUuid::createUuid(), u"upsert"_s);
    record(u"habit"_s, QUuid::createUuid(), u"delete"_s);
    EXPECT_EQ(m_engine.pendingCount(), 0);
    settle();
    EXPECT_EQ(m_engine.pendingCount(), 2);

    const QList<ChangeLogEntry *> recorded = entries();
    ASSERT_FALSE(recorded.isEmpty());
    recorded.first()->setSynced(true);
    m_engine.refreshPendingCount();
    settle();
    EXPECT_EQ(m_engine.pendingCount(), 1);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(SyncEngineTest, AFailedSaveKeepsTheEntryInTheOutbox)
{
    context().failNextSave(u"disk full"_s);
    record(u"comment"_s, QUuid::createUuid(), u"upsert"_s);
    EXPECT_EQ(entries().size(), 1);
    EXPECT_TRUE(context().hasChanges());
}

TEST_F(SyncEngineTest, ABurstOfRequestsEndsInOnePassAfterTheLast)
{
    m_engine.setSession(SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s });
    settle();
    m_engine.setSyncDelay(80ms);
    QSignalSpy due(&m_engine, &SyncEngine::syncPassDue);
    for (int i = 0; i < 3; ++i) {
        record(u"task"_s, QUuid::createUuid(), u"upsert"_s);
        m_timers.advance(30ms);
    }
    EXPECT_EQ(due.count(), 0);
    m_timers.advance(50ms);
    EXPECT_EQ(due.count(), 1) << "due the delay after the last request";
    m_timers.advance(1h);
    EXPECT_EQ(due.count(), 1);
}

// Each change the server announces would otherwise put the pass off again, and a steady flood
// of them would put it off for good.
TEST_F(SyncEngineTest, AFloodOfRemoteChangesStartsThePassTheDelayAfterTheFirst)
{
    auto stub = std::make_unique<SyncBackendStub>();
    SyncBackendStub &backend = *stub;
    m_engine.setBackend(std::move(stub));
    m_engine.setSession(SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s });
    m_engine.setSyncDelay(80ms);
    m_timers.advance(1h);
    settle();
    ASSERT_TRUE(backend.realtime);
    QSignalSpy due(&m_engine, &SyncEngine::syncPassDue);

    for (int burst = 0; burst < 8; ++burst) {
        for (int event = 0; event < 1000; ++event)
            backend.realtime();
        settle();
        m_timers.advance(10ms);
    }

    EXPECT_EQ(due.count(), 1) << "due the delay after the first change";
    settle();
    backend.realtime();
    settle();
    m_timers.advance(80ms);
    EXPECT_EQ(due.count(), 2) << "a change after the pass began asks for another";
}

// A server that never runs out of rows would have the engine pull without end: after a few passes
// in a row it stops and says why, and only Sync Now asks the server again.
TEST_F(SyncEngineTest, PullsCutAtTheirBoundStopSyncAfterAFewPassesInARow)
{
    auto stub = std::make_unique<SyncBackendStub>();
    SyncBackendStub &backend = *stub;
    backend.cutsPulls = true;
    m_engine.setBackend(std::move(stub));
    m_engine.setSyncDelay(80ms);
    m_engine.setSession(SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s });
    const auto passesWithin = [&](std::chrono::milliseconds time) {
        const int before = backend.pulls;
        for (auto passed = 0ms; passed < time; passed += 10ms) {
            m_timers.advance(10ms);
            settle();
        }
        return backend.pulls - before;
    };
    const SyncStatus stopped = SyncStatus::error(
        u"The sync server keeps sending changes without end, so sync has stopped. Sync Now tries again."_s);

    EXPECT_EQ(passesWithin(5s), SyncEngine::cutPassesBeforeStopping) << "the pass and the ones that go on from it";
    EXPECT_EQ(m_engine.status(), stopped);

    // Neither an edit, nor the server's news, nor the network coming back starts another.
    m_engine.requestSync();
    ASSERT_TRUE(backend.realtime);
    backend.realtime();
    m_engine.setNetworkReachable(false);
    m_engine.setNetworkReachable(true);
    EXPECT_EQ(passesWithin(5s), 0);
    EXPECT_EQ(m_engine.status(), stopped);

    // Sync Now asks once; while the server still sends, sync stays stopped.
    runToEnd(m_engine.syncNow());
    EXPECT_EQ(backend.pulls, SyncEngine::cutPassesBeforeStopping + 1);
    EXPECT_EQ(passesWithin(5s), 0);
    EXPECT_EQ(m_engine.status(), stopped);

    // Once a pull takes all there is, the engine is idle and takes requests again.
    backend.cutsPulls = false;
    runToEnd(m_engine.syncNow());
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
    m_engine.requestSync();
    EXPECT_EQ(passesWithin(5s), 1);
    backend.cutsPulls = true;
    m_engine.requestSync();
    EXPECT_EQ(passesWithin(5s), SyncEngine::cutPassesBeforeStopping);
    EXPECT_EQ(m_engine.status(), stopped);

    // Signing in again starts afresh.
    m_engine.setSession(SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s });
    EXPECT_EQ(passesWithin(5s), SyncEngine::cutPassesBeforeStopping);
}

// A row the server holds that is more than a page takes even alone, stored before the servers
// bounded rows, is stepped over: the pass takes the rest, its cursor goes past the row, and the
// status names the record as this computer knows it, or the change alone where it holds none.
TEST_F(SyncEngineTest, AChangeTooLargeToTakeIsSteppedOverNamedAndTheRestTaken)
{
    auto stub = std::make_unique<SyncBackendStub>();
    SyncBackendStub &backend = *stub;
    const QUuid me = QUuid::createUuid();
    const QUuid laptop = QUuid::createUuid();
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'780'000'000'000, QTimeZone::utc());
    const QUuid packing = task(u"Packing list"_s).build()->id();
    settle();
    RecordDTO::Task fromLaptop;
    fromLaptop.id = QUuid::createUuid();
    fromLaptop.title = u"From the laptop"_s;
    fromLaptop.createdAt = at.addSecs(-1);
    fromLaptop.modifiedAt = at.addSecs(-1);
    const QUuid later = fromLaptop.id;
    backend.stored = { { u"task"_s, later, u"upsert"_s, SyncJson::encode(fromLaptop), at.addSecs(-1), std::nullopt,
                         u"2"_s, me, laptop } };
    backend.oversized = { { u"task"_s, packing, u"upsert"_s, std::nullopt, at, std::nullopt, u"1"_s, me, laptop },
                          { u"task"_s, QUuid::createUuid(), u"upsert"_s, std::nullopt, at.addSecs(-2), std::nullopt,
                            u"0"_s, me, laptop } };
    m_engine.setBackend(std::move(stub));
    m_engine.setSession(SyncSession { me, u"me@example.org"_s, u"Me"_s });

    runToEnd(m_engine.syncNow());
    EXPECT_TRUE(context().find<TaskItem>(later));
    EXPECT_EQ(m_engine.pullCursor(), at);
    EXPECT_EQ(m_engine.status(),
              SyncStatus::error(u"A change of “Packing list” from the cloud and 1 more change were "
                                "larger than Quorvale takes and were skipped; the rest was taken."_s));

    backend.oversized.append(
        { u"list"_s, QUuid::createUuid(), u"upsert"_s, std::nullopt, at.addSecs(1), std::nullopt, u"3"_s, me, laptop });
    runToEnd(m_engine.syncNow());
    EXPECT_EQ(m_engine.pullCursor(), at.addSecs(1));
    EXPECT_EQ(m_engine.status(),
              SyncStatus::error(u"A change from the cloud was larger than Quorvale takes and was skipped; the rest "
                                "was taken."_s));
    runToEnd(m_engine.syncNow());
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
}

// A call left waiting would keep its coroutine's frame, and those of the pass or partner request
// that await it, for as long as the process runs.
TEST_F(SyncEngineTest, ACallWaitingOutTheDemoCloudsDelayEndsWhenTheBackEndGoesAway)
{
    QTemporaryDir cloudFolder;
    DemoCloudLaunch launch;
    auto cloud = std::make_unique<DemoCloudBackend>(cloudFolder.path(), QUuid::createUuid(), launch, m_timers);
    cloud->setLatency(std::chrono::hours(1), std::chrono::hours(1));
    QCoro::Task<SyncResult<void>> pushing =
        cloud->push({}, SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s });
    ASSERT_FALSE(pushing.isReady());

    cloud.reset();

    EXPECT_TRUE(pushing.isReady());
}

// A server that stops answering: every poll starts a pass while the one before still waits for
// its request to time out.
TEST_F(SyncEngineTest, AFailedPassShowsUntilALaterPassGetsThrough)
{
    auto stub = std::make_unique<SyncBackendStub>();
    SyncBackendStub &backend = *stub;
    m_engine.setBackend(std::move(stub));
    m_engine.setSession(SyncSession { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s });
    m_engine.setSyncDelay(80ms);
    m_timers.advance(1h);
    settle();
    ASSERT_EQ(m_engine.status(), SyncStatus::idle());
    const SyncStatus failed = SyncStatus::error(u"The connection timed out."_s);
    const auto poll = [&] {
        backend.realtime();
        settle();
        m_timers.advance(80ms);
        settle();
    };
    backend.holdingPulls = true;
    backend.pullFault = SyncBackendError::network(failed.message());

    poll();
    EXPECT_EQ(m_engine.status(), SyncStatus::syncing());
    backend.release();
    settle();
    EXPECT_EQ(m_engine.status(), failed);

    // The next passes try again under the error, and the one that a newer poll ended fails too.
    poll();
    EXPECT_EQ(m_engine.status(), failed);
    poll();
    EXPECT_EQ(m_engine.status(), failed);
    backend.release();
    settle();
    EXPECT_EQ(m_engine.status(), failed);

    // The server answers again while an older pass still waits: the newer pass's success stands.
    poll();
    backend.holdingPulls = false;
    backend.pullFault.reset();
    poll();
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
    backend.pullFault = SyncBackendError::network(failed.message());
    backend.release();
    settle();
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
}

TEST_F(SyncEngineTest, ASessionNamesTheLocalAccountAndLeavingItKeepsIt)
{
    const SyncSession session { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s };
    EXPECT_EQ(m_engine.status(), SyncStatus::disabled());

    m_engine.setSession(session);
    EXPECT_EQ(m_localAccount.id(), session.accountID);
    EXPECT_EQ(m_engine.session(), session);
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());

    m_engine.setSession(std::nullopt);
    EXPECT_EQ(m_localAccount.id(), session.accountID);
    EXPECT_EQ(m_engine.session(), std::nullopt);
    EXPECT_EQ(m_engine.status(), SyncStatus::disabled());
    EXPECT_EQ(m_engine.lastSyncAt(), std::nullopt);
}
} // namespace
