#include "core/models/taskitem.h"
#include "core/services/records/recorddto.h"
#include "core/services/records/syncjson.h"
#include "core/services/sync/network/pullpaging.h"
#include "core/services/sync/quorvalecloud.h"
#include "platform/clock.h"
#include "platform/keychain/memorykeychain.h"
#include "platform/uuidtext.h"
#include "tests/core/services/sync/network/backendharnesses.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/printers.h"
#include "tests/support/servicesfixture.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Each back end in a sync pass against a server that answers its pull with hostile replies: the
// pass fails, applies nothing, keeps its cursor and takes no more of the reply than its cap; the
// next pass, answered normally, brings the same changes. A reply larger than the page may hold is
// asked for again in smaller pages in the same pass, so rows too many to take at once never stop
// every pass.
namespace {
struct HostilePull {
    const char *label;
    std::function<void(LoopbackServer &server, const QString &path)> arm;
    // Limits for this reply only: the slow drip meets a short deadline instead of a long wait.
    std::optional<HttpLimits> limits;
    // Too large for a page: the same pass asks for a smaller one, which is answered normally.
    bool askedAgainSmaller = false;
};

QByteArray moreRowsThanAPage()
{
    QByteArray body = "[";
    for (int row = 0; row <= PullPaging::rowsPerPage; ++row)
        body += row == 0 ? "{}" : ",{}";
    return body + ']';
}

const HostilePull hostilePulls[] = {
    { "an endless chunked body", [](LoopbackServer &server, const QString &path) { server.streamEndlesslyNext(path); },
      std::nullopt, true },
    { "a body that drips one byte at a time",
      [](LoopbackServer &server, const QString &path) { server.dripNext(50ms, path); }, HttpLimits { 30s, 300ms } },
    { "a truncated page", [](LoopbackServer &server, const QString &path) { server.malformNext(path); }, std::nullopt },
    { "an object instead of an array",
      [](LoopbackServer &server, const QString &path) { server.failNext(200, R"({"rows":[]})", path); }, std::nullopt },
    { "an array of numbers", [](LoopbackServer &server, const QString &path) { server.failNext(200, "[1,2,3]", path); },
      std::nullopt },
    { "more rows than a page holds",
      [](LoopbackServer &server, const QString &path) { server.failNext(200, moreRowsThanAPage(), path); },
      std::nullopt },
};

template<typename Harness> class HostileReplyTest : public ServicesFixture {
protected:
    HostileReplyTest()
    {
        // Token lifetimes are read against the wall clock, as the servers issue them.
        m_previousClock = Clock::setSource(&Clock::system);
        m_engine.setSyncDelay(1h);
    }
    ~HostileReplyTest() override
    {
        m_engine.setSession(std::nullopt);
        Clock::setSource(m_previousClock);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_harness.start());
        m_harness.addAccount(u"ann@example.org"_s);
        auto own = m_harness.makeBackend(QuorvaleCloud::installID(m_defaults), m_ownTokens);
        m_other = m_harness.makeBackend(m_otherDevice, m_otherTokens);
        ASSERT_TRUE(own && m_other);
        m_engine.setBackend(std::move(own));
        const SyncResult<SyncSession> session =
            runToEnd(m_engine.backend()->signIn(u"ann@example.org"_s, Harness::password));
        ASSERT_TRUE(session.isOk());
        m_session = session.value();
        ASSERT_TRUE(runToEnd(m_other->signIn(u"ann@example.org"_s, Harness::password)).isOk());
        m_engine.setSession(m_session);
        startFromEmptyOutbox();
    }

    // A task that the account's other installation pushed.
    QUuid pushForeignTask(const QString &title)
    {
        RecordDTO::Task task;
        task.id = QUuid::createUuid();
        task.title = title;
        task.createdAt = Clock::now();
        task.modifiedAt = Clock::now();
        const RemoteChange change { u"task"_s,    task.id,      u"upsert"_s,  SyncJson::encode(task),
                                    Clock::now(), Clock::now(), std::nullopt, m_session.accountID,
                                    m_otherDevice };
        EXPECT_TRUE(runToEnd(m_other->push({ change }, m_session)).isOk());
        return task.id;
    }
    [[nodiscard]] bool hasTask(const QUuid &id) const
    {
        const QList<TaskItem *> tasks = allTasks();
        return std::any_of(tasks.cbegin(), tasks.cend(), [&id](const TaskItem *task) { return task->id() == id; });
    }
    [[nodiscard]] std::optional<QVariant> cursor() const
    {
        return m_defaults.value(u"sync.cursor."_s + UuidText::format(m_session.accountID));
    }
    void sync() { runToEnd(m_engine.syncNow()); }

    Harness m_harness;
    MemoryKeychain m_ownTokens;
    MemoryKeychain m_otherTokens;
    QUuid m_otherDevice = QUuid::createUuid();
    std::unique_ptr<SyncBackend> m_other;
    SyncSession m_session;

private:
    Clock::Source m_previousClock = nullptr;
};

TYPED_TEST_SUITE(HostileReplyTest, BackendHarnesses, BackendHarnessNames);

TYPED_TEST(HostileReplyTest, AHostilePullFailsThePassAndLeavesTheCursorWhereItWas)
{
    const QUuid first = this->pushForeignTask(u"Before"_s);
    this->sync();
    ASSERT_EQ(this->m_engine.status(), SyncStatus::idle());
    ASSERT_TRUE(this->hasTask(first));

    for (const HostilePull &hostile : hostilePulls) {
        SCOPED_TRACE(hostile.label);
        const std::optional<QVariant> cursorBefore = this->cursor();
        ASSERT_TRUE(cursorBefore);
        const QUuid waiting = this->pushForeignTask(QString::fromUtf8(hostile.label));
        const qint64 streamedBefore = this->m_harness.log().streamedBytes();
        if (hostile.limits)
            TypeParam::setHttpLimits(*this->m_engine.backend(), *hostile.limits);
        hostile.arm(this->m_harness.log(), TypeParam::changesPath());

        this->sync();
        // A client whose deadline runs out before the server, on the same busy thread, reads its
        // request leaves the hostile reply armed; the next pass is to be answered normally.
        this->m_harness.log().clearFaults();

        // The server sends no faster than the client reads, so this is what the client took.
        EXPECT_LT(this->m_harness.log().streamedBytes() - streamedBefore,
                  PullPaging::pageReplyBytes + LoopbackServer::endlessReplySlack);
        if (hostile.askedAgainSmaller) {
            EXPECT_EQ(this->m_engine.status(), SyncStatus::idle());
            EXPECT_TRUE(this->hasTask(waiting));
            EXPECT_NE(this->cursor(), cursorBefore);
            continue;
        }
        EXPECT_EQ(this->m_engine.status().kind(), SyncStatus::Kind::Error);
        EXPECT_FALSE(this->hasTask(waiting));
        EXPECT_EQ(this->cursor(), cursorBefore);

        TypeParam::setHttpLimits(*this->m_engine.backend(), HttpLimits { 30s });
        this->sync();
        EXPECT_EQ(this->m_engine.status(), SyncStatus::idle());
        EXPECT_TRUE(this->hasTask(waiting)) << "fetched again, not skipped";
        EXPECT_NE(this->cursor(), cursorBefore);
    }
}

// A server that answers every page with more rows has the engine pull a few passes' worth, apply
// it and move its cursor, then stop and say why instead of pulling again at every poll.
class EndlessServerTest : public HostileReplyTest<RestServiceHarness> { };

TEST_F(EndlessServerTest, SyncStopsAfterAFewFullPassesAndSaysTheServerKeepsSending)
{
    const QUuid before = pushForeignTask(u"Before"_s);
    sync();
    ASSERT_EQ(m_engine.status(), SyncStatus::idle());
    ASSERT_TRUE(hasTask(before));
    const std::optional<QVariant> cursorBefore = cursor();
    m_harness.server.setEndlessChanges(true);
    const qsizetype pullsBefore = m_harness.log().requestsTo(RestServiceHarness::changesPath()).size();
    const auto pages = [&] {
        return m_harness.log().requestsTo(RestServiceHarness::changesPath()).size() - pullsBefore;
    };

    for (int pass = 0; pass < SyncEngine::cutPassesBeforeStopping; ++pass)
        sync();

    EXPECT_EQ(pages(), SyncEngine::cutPassesBeforeStopping * PullPaging::pagesPerPull);
    EXPECT_EQ(m_engine.status().message(),
              u"The sync server keeps sending changes without end, so sync has stopped. Sync Now tries again."_s);
    EXPECT_NE(cursor(), cursorBefore) << "what came was applied";
    EXPECT_TRUE(hasTask(before));
    QSignalSpy due(&m_engine, &SyncEngine::syncPassDue);
    m_engine.requestSync();
    m_timers.advance(2h);
    EXPECT_EQ(due.count(), 0) << "no pass after stopping";

    // Sync Now asks again; once the server runs dry, sync goes on as before.
    m_harness.server.setEndlessChanges(false);
    sync();
    EXPECT_EQ(m_engine.status(), SyncStatus::idle());
    m_engine.setSyncDelay(1s);
    m_engine.requestSync();
    m_timers.advance(2s);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pages() == SyncEngine::cutPassesBeforeStopping * PullPaging::pagesPerPull + 2; }, 5000));
}
} // namespace
