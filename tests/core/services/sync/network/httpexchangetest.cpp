/*
 * Drives HttpExchange over real loopback sockets and checks how each exchange ends: with a reply,
 * whatever its status or body, or with no reply and a failure text for the user. A test first arms
 * its server for the next request, then sends and waits for the coroutine, because the server's
 * behaviour must be set before the request reaches it. Tests of size limits and deadlines build
 * their own exchange with tighter limits but share the fixture's server and hand-driven timers.
 * Byte counts are compared with a reading taken before sending, since the server's counter runs
 * on.
 */
#include "core/services/sync/network/httpexchange.h"

#include "tests/servers/loopbackflood.h"
#include "tests/servers/restservice.h"
#include "tests/support/manualtimers.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
class HttpExchangeTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Runs the event loop until the coroutine finishes, so client and server sockets can make
    // progress while the test waits.
    HttpOutcome send(HttpRequest request) { return QCoro::waitFor(exchange.send(std::move(request))); }
    QUrl url(const QString &path) const
    {
        QUrl u = server.baseUrl();
        // Only the path is replaced; scheme, host and port stay the server's. A "?" in the
        // argument would be encoded as part of the path, so a query can't be passed this way.
        u.setPath(path);
        return u;
    }

    RestService server;
    ManualTimers timers;
    // Declared after the timers it is given, so it is built after them and destroyed before them.
    HttpExchange exchange { 500ms, timers };
};
} // namespace

TEST_F(HttpExchangeTest, SendsMethodHeadersAndBodyAndReturnsEveryStatus)
{
    // An error status is still an answer: 418 must come back as a reply with its body, not as a
    // transport failure.
    server.failNext(418, R"({"error":"teapot"})");
    const HttpOutcome outcome = send(
        { HttpMethod::Patch, url(u"/api/anything"_s), { { "Accept", "application/json" } }, QByteArray("{\"a\":1}") });
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->status, 418);
    EXPECT_EQ(outcome.reply->body, QByteArray(R"({"error":"teapot"})"));
    EXPECT_EQ(outcome.reply->header("content-type"), QByteArray("application/json"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].method, QByteArray("PATCH"));
    EXPECT_EQ(server.requests()[0].header("Accept"), QByteArray("application/json"));
    EXPECT_EQ(server.requests()[0].body, QByteArray("{\"a\":1}"));
}

TEST_F(HttpExchangeTest, TransportFailuresCarryTheirUserTexts)
{
    // Four times the fixture's 500ms limit, so the exchange gives up before the server answers.
    server.delayNext(2s);
    const HttpOutcome slow = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    EXPECT_FALSE(slow.reply);
    EXPECT_EQ(slow.failure, u"The connection timed out — check your internet and try again."_s);

    server.setDropping(u"/api/config"_s, true);
    const HttpOutcome dropped = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    server.setDropping(u"/api/config"_s, false);
    EXPECT_FALSE(dropped.reply);
    // Only the presence of a text is checked for a dropped connection, not its wording.
    EXPECT_FALSE(dropped.failure.isEmpty());

    QTcpServer closed;
    // Port 0 lets the system pick a free port. Once the listener closes, nothing accepts there and
    // connecting is refused; the port is read before close() because a closed QTcpServer reports
    // 0.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    QUrl refused = server.baseUrl();
    refused.setPort(closed.serverPort());
    closed.close();
    const HttpOutcome unreachable = send({ HttpMethod::Get, refused, {}, {} });
    EXPECT_FALSE(unreachable.reply);
    EXPECT_EQ(unreachable.failure, u"Couldn't reach the sync server — check your connection."_s);
}

TEST_F(HttpExchangeTest, AMalformedBodyStillArrivesAsTheReply)
{
    // The exchange passes bytes through without parsing them, so broken JSON is left for the
    // caller to detect.
    server.malformNext();
    const HttpOutcome outcome = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->status, 200);
    EXPECT_EQ(outcome.reply->body, QByteArray("{\"truncated\": ["));
}

TEST_F(HttpExchangeTest, AReplyPastItsLimitsIsAbortedAndReportedAsAFailure)
{
    constexpr qint64 cap = 64 * 1024;
    const QString tooLarge = u"The sync server sent more than expected — try again later."_s;
    struct Case {
        const char *label;
        std::function<void(LoopbackServer &)> arm;
        HttpLimits limits;
        QString failure;
    };
    // One body never ends; the other is 2 * 65536 = 131072 bytes against a cap of 65536. Both must
    // end with the same text.
    const Case cases[] = {
        { "an endless body", [](LoopbackServer &s) { s.streamEndlesslyNext(); }, { 10s, 2min, cap }, tooLarge },
        { "a body announced longer than the cap",
          [](LoopbackServer &s) { s.failNext(200, QByteArray(2 * cap, ' ')); },
          { 10s, 2min, cap },
          tooLarge },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        HttpExchange bounded(c.limits, timers);
        const qint64 streamedBefore = server.streamedBytes();
        c.arm(server);

        const HttpOutcome outcome = QCoro::waitFor(bounded.send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} }));

        EXPECT_FALSE(outcome.reply);
        EXPECT_EQ(outcome.failure, c.failure);
        // The server sends no faster than the client reads, so this is what the client took.
        EXPECT_LT(server.streamedBytes() - streamedBefore, cap + LoopbackServer::endlessReplySlack);
    }
}

// Data keeps moving, so only the deadline of the whole exchange ends it.
TEST_F(HttpExchangeTest, AReplyThatDripsEndsAtTheDeadlineOfTheWholeExchange)
{
    HttpExchange bounded(HttpLimits { 10s, 200ms }, timers);
    const qint64 streamedBefore = server.streamedBytes();
    server.dripNext(20ms);
    // A QCoro task starts running when called, so the request is under way while the test keeps
    // the unfinished task.
    QCoro::Task<HttpOutcome> sending = bounded.send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    // Waiting for the first dripped bytes proves that the reply has begun before the clock is
    // moved.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamedBytes() > streamedBefore; }));

    // 199ms leaves the 200ms deadline one millisecond short; the events are processed so that a
    // premature end would show in isReady(). The next 1ms reaches it exactly.
    timers.advance(199ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(sending.isReady());
    timers.advance(1ms);
    const HttpOutcome outcome = QCoro::waitFor(std::move(sending));
    EXPECT_FALSE(outcome.reply);
    EXPECT_EQ(outcome.failure, u"The connection timed out — check your internet and try again."_s);
}

// Where the kernel's socket diagnostics are closed to the process, the server paces its endless
// reply by what it can still see: the cut-off is the same, and what the client may have been sent
// beyond it stays bounded.
TEST_F(HttpExchangeTest, AnEndlessReplyPacedWithoutSocketDiagnosticsStillMeetsTheCap)
{
    constexpr qint64 cap = 64 * 1024;
    // Seen from this end alone, the client's kernel may also hold a receive buffer's worth.
    constexpr qint64 largestReceiveBuffer = 64 * 1024 * 1024;
    const struct {
        const char *label;
        LoopbackServer::Pacing pacing;
        qint64 beyondTheCap;
    } cases[] = {
        { "the socket table in /proc/net", LoopbackServer::Pacing::ProcNet, LoopbackServer::endlessReplySlack },
        { "the server's own queue", LoopbackServer::Pacing::OwnQueue,
          LoopbackServer::endlessReplySlack + largestReceiveBuffer },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        HttpExchange bounded(HttpLimits { 10s, 2min, cap }, timers);
        const qint64 streamedBefore = server.streamedBytes();
        server.setPacing(c.pacing);
        server.streamEndlesslyNext();

        const HttpOutcome outcome = QCoro::waitFor(bounded.send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} }));

        EXPECT_FALSE(outcome.reply);
        EXPECT_EQ(outcome.failure, u"The sync server sent more than expected — try again later."_s);
        // The lower bound shows that the cap ended the reply, not some earlier failure that would
        // also leave no reply.
        EXPECT_GE(server.streamedBytes() - streamedBefore, cap);
        EXPECT_LT(server.streamedBytes() - streamedBefore, cap + c.beyondTheCap);
    }
}

// A reply that arrives faster than the exchange's thread takes it waits in the server's and the
// kernel's buffers, not in this process: with that thread blocked, the network layer stops reading
// after its bounded read-ahead, so a body far larger than the kernel's buffers cannot all be sent.
TEST_F(HttpExchangeTest, TheNetworkLayerStopsReadingWhileTheExchangeIsBusy)
{
    LoopbackFlood flood(96 * 1024 * 1024);
    ASSERT_TRUE(flood.isListening());
    // The limit equals the whole body, so the size cap can't be what stops the transfer.
    HttpExchange roomy(HttpLimits { 10s, 2min, flood.bodyBytes() }, timers);
    QEventLoop untilRequested;
    // Queued, so a request that arrives before exec() still ends the loop: a direct quit() on a
    // loop not yet running would be lost.
    QObject::connect(&flood, &LoopbackFlood::requestArrived, &untilRequested, &QEventLoop::quit, Qt::QueuedConnection);
    QCoro::Task<HttpOutcome> fetching = roomy.send({ HttpMethod::Get, flood.url(), {}, {} });
    untilRequested.exec();

    // Called without running the event loop, which keeps the exchange's thread busy while the
    // server watches whether the client stops reading.
    const LoopbackFlood::End end = flood.waitForEnd();
    // Ends the unfinished request so the wait below can return; this comes before the skip, so the
    // task is finished on that path too.
    roomy.abortAll();
    const HttpOutcome outcome = QCoro::waitFor(std::move(fetching));

    if (end == LoopbackFlood::End::Unseen)
        GTEST_SKIP() << "the kernel does not report the client's receive window";
    EXPECT_EQ(end, LoopbackFlood::End::ClientStopped);
    EXPECT_FALSE(outcome.reply);
}

TEST_F(HttpExchangeTest, ARequestMayAllowALongerReply)
{
    const QByteArray body(128 * 1024, 'x');
    HttpExchange bounded(HttpLimits { 10s, 2min, 64 * 1024 }, timers);
    HttpRequest request { HttpMethod::Get, url(u"/api/config"_s), {}, {} };
    // The request's own limit, 262144 bytes, takes the place of the exchange's 65536, which the
    // 131072-byte body would exceed.
    request.replyLimit = 2 * body.size();
    // Despite its name, failNext sets whatever status and body the next answer has, here a plain
    // 200.
    server.failNext(200, body);

    const HttpOutcome outcome = QCoro::waitFor(bounded.send(std::move(request)));

    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->body, body);
}

TEST_F(HttpExchangeTest, AReplyCutShortIsAFailureNotAShortBody)
{
    server.cutShortNext(u"/api/config"_s);

    const HttpOutcome outcome = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });

    // The part that did arrive must not be handed over, or a caller could take it for the complete
    // body.
    EXPECT_FALSE(outcome.reply);
    EXPECT_FALSE(outcome.failure.isEmpty());
}
