#include "core/services/sync/network/httpexchange.h"

#include "tests/servers/restservice.h"

#include <QCoroTask>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
class HttpExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    HttpOutcome send(HttpRequest request) { return QCoro::waitFor(exchange.send(std::move(request))); }
    QUrl url(const QString &path) const
    {
        QUrl u = server.baseUrl();
        u.setPath(path);
        return u;
    }

    RestService server;
    HttpExchange exchange { 500ms };
};
} // namespace

TEST_F(HttpExchangeTest, SendsMethodHeadersAndBodyAndReturnsEveryStatus)
{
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
    server.delayNext(2s);
    const HttpOutcome slow = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    EXPECT_FALSE(slow.reply);
    EXPECT_EQ(slow.failure, u"The connection timed out — check your internet and try again."_s);

    server.setDropping(u"/api/config"_s, true);
    const HttpOutcome dropped = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    server.setDropping(u"/api/config"_s, false);
    EXPECT_FALSE(dropped.reply);
    EXPECT_FALSE(dropped.failure.isEmpty());

    QTcpServer closed;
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
    server.malformNext();
    const HttpOutcome outcome = send({ HttpMethod::Get, url(u"/api/config"_s), {}, {} });
    ASSERT_TRUE(outcome.reply);
    EXPECT_EQ(outcome.reply->status, 200);
    EXPECT_EQ(outcome.reply->body, QByteArray("{\"truncated\": ["));
}
