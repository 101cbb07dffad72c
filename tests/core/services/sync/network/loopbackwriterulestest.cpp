#include "core/services/sync/network/httpexchange.h"
#include "tests/core/services/sync/network/backendharnesses.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The write rules of the loopback servers, which stand for the sync services in the other tests:
// what a signed-in account may write besides what the clients send, sent as raw requests.

namespace {
QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// One account's raw requests to a loopback server, with its bearer token and any fixed headers.
class RawCaller {
public:
    RawCaller(LoopbackServer &server, QString accessToken, QList<std::pair<QByteArray, QByteArray>> headers = {})
        : m_server(server)
        , m_token(std::move(accessToken))
        , m_headers(std::move(headers))
    {
    }

    int send(HttpMethod method, const QString &pathAndQuery, const QJsonValue &body = QJsonValue::Undefined)
    {
        const QUrl url = m_server.baseUrl().resolved(QUrl(pathAndQuery));
        HttpRequest request { method, url, m_headers, std::nullopt };
        request.addHeader("Content-Type", "application/json");
        request.addHeader("Authorization", "Bearer " + m_token.toUtf8());
        if (!body.isUndefined())
            request.body = compact(body);
        const HttpOutcome outcome = QCoro::waitFor(m_exchange.send(std::move(request)));
        return outcome.reply ? outcome.reply->status : 0;
    }

private:
    LoopbackServer &m_server;
    QString m_token;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    HttpExchange m_exchange { 5s, TimerSource::system() };
};

QJsonObject changeRow(const QUuid &rowID, const QString &kind, const QUuid &entity, const QString &title)
{
    return { { u"id"_s, idText(rowID) },
             { u"device_id"_s, idText(QUuid::createUuid()) },
             { u"entity_kind"_s, kind },
             { u"entity_id"_s, idText(entity) },
             { u"operation"_s, u"upsert"_s },
             { u"payload"_s, QJsonObject { { u"title"_s, title }, { u"isShared"_s, true } } },
             { u"updated_at"_s, u"2026-03-11T10:00:00.000Z"_s } };
}

// Alice and Bob with their tokens on the harness's server, each sending as themselves.
template<typename Harness> class WriteRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_harness.start());
        alice = m_harness.addAccount(u"alice@example.org"_s);
        bob = m_harness.addAccount(u"bob@example.org"_s);
        asAlice = std::make_unique<RawCaller>(m_harness.log(), m_harness.tokens().issue(alice).access, headers());
        asBob = std::make_unique<RawCaller>(m_harness.log(), m_harness.tokens().issue(bob).access, headers());
    }

    [[nodiscard]] QList<std::pair<QByteArray, QByteArray>> headers() const
    {
        if constexpr (std::is_same_v<Harness, HostedProjectHarness>)
            return { { "apikey", m_harness.project.apiKey().toUtf8() }, { "Prefer", "return=minimal" } };
        return {};
    }

    Harness m_harness;
    QUuid alice;
    QUuid bob;
    std::unique_ptr<RawCaller> asAlice;
    std::unique_ptr<RawCaller> asBob;
};

class RestServiceWriteRulesTest : public WriteRulesTest<RestServiceHarness> {
protected:
    [[nodiscard]] const RestService &server() const { return m_harness.server; }
    [[nodiscard]] QString statusOfThePair() const { return server().pairs().value(0).status; }
};

class HostedProjectWriteRulesTest : public WriteRulesTest<HostedProjectHarness> {
protected:
    [[nodiscard]] HostedProject &project() { return m_harness.project; }
    [[nodiscard]] QString statusOfThePair()
    {
        return project().pairRows().isEmpty() ? QString()
                                              : project().pairRows().first().toObject().value(u"status"_s).toString();
    }
    [[nodiscard]] QStringList changeTitles()
    {
        QStringList titles;
        for (const QJsonValue &row : project().changeRows())
            titles.append(row.toObject().value(u"payload"_s).toObject().value(u"title"_s).toString());
        return titles;
    }
    [[nodiscard]] static QJsonObject authoredChange(const QUuid &author, const QString &title)
    {
        QJsonObject row = changeRow(QUuid::createUuid(), u"task"_s, QUuid::createUuid(), title);
        row.insert(u"author_id"_s, idText(author));
        return row;
    }
};
} // namespace

TEST_F(RestServiceWriteRulesTest, OnlyTheInviteeAcceptsAnInvitation)
{
    ASSERT_EQ(
        asAlice->send(HttpMethod::Post, u"/api/pairs/invite"_s, QJsonObject { { u"email"_s, u"bob@example.org"_s } }),
        204);
    EXPECT_EQ(asAlice->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 404);
    EXPECT_EQ(statusOfThePair(), u"pending"_s);

    EXPECT_EQ(asBob->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 204);
    EXPECT_EQ(statusOfThePair(), u"active"_s);
}

// Row ids are derived from what a change holds, so a partner who read a row knows its id; writing
// a row of that id must not replace the author's.
TEST_F(RestServiceWriteRulesTest, OnlyARowsAuthorReplacesIt)
{
    ASSERT_EQ(
        asAlice->send(HttpMethod::Post, u"/api/pairs/invite"_s, QJsonObject { { u"email"_s, u"bob@example.org"_s } }),
        204);
    ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 204);
    const QUuid rowID = QUuid::createUuid();
    const QJsonObject milk = changeRow(rowID, u"task"_s, QUuid::createUuid(), u"Buy milk"_s);
    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, QJsonArray { milk }), 204);

    const QJsonObject overwrite = changeRow(rowID, u"tag"_s, QUuid::createUuid(), u"gone"_s);
    EXPECT_EQ(asBob->send(HttpMethod::Post, u"/api/changes"_s, QJsonArray { overwrite }), 403);
    ASSERT_EQ(server().changeRows().size(), 1);
    EXPECT_EQ(server().changeRows().first().value(u"entity_kind"_s).toString(), u"task"_s);
    EXPECT_EQ(server().changeRows().first().value(u"author_id"_s).toString(), idText(alice));

    // The author sends it again, as after a pass that failed half-way.
    EXPECT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, QJsonArray { milk }), 204);
    EXPECT_EQ(server().changeRows().size(), 1);
}

TEST_F(HostedProjectWriteRulesTest, OnlyTheInviteeAcceptsAnInvitation)
{
    const auto pair = [&](const QString &status) {
        return QJsonArray { QJsonObject {
            { u"user_a"_s, idText(alice) }, { u"user_b"_s, idText(bob) }, { u"status"_s, status } } };
    };
    EXPECT_EQ(asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_pairs"_s, pair(u"active"_s)), 403);
    EXPECT_TRUE(project().pairRows().isEmpty());
    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_pairs"_s, pair(u"invited"_s)), 201);

    const QJsonObject accept { { u"status"_s, u"active"_s } };
    asAlice->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs?user_a=eq.%1"_s.arg(idText(alice)), accept);
    EXPECT_EQ(statusOfThePair(), u"invited"_s);
    // Nor does the invitee hand the pair to someone else.
    EXPECT_EQ(asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs"_s,
                          QJsonObject { { u"status"_s, u"active"_s }, { u"user_a"_s, idText(bob) } }),
              403);
    EXPECT_EQ(statusOfThePair(), u"invited"_s);

    asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs?user_b=eq.%1&status=eq.invited"_s.arg(idText(bob)), accept);
    EXPECT_EQ(statusOfThePair(), u"active"_s);
    // Either of them ends it.
    asAlice->send(HttpMethod::Delete, u"/rest/v1/zelto_pairs"_s);
    EXPECT_TRUE(project().pairRows().isEmpty());
}

TEST_F(HostedProjectWriteRulesTest, OnlyARowsAuthorChangesOrDeletesIt)
{
    project().addPair(alice, bob, u"active"_s);
    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s,
                            QJsonArray { authoredChange(alice, u"Buy milk"_s), authoredChange(alice, u"Private"_s) }),
              201);
    ASSERT_EQ(
        asBob->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { authoredChange(bob, u"Bake bread"_s) }),
        201);

    const QJsonObject emptied { { u"payload"_s, QJsonObject() } };
    asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(alice)), emptied);
    asBob->send(HttpMethod::Delete, u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(alice)));
    EXPECT_EQ(changeTitles(), (QStringList { u"Buy milk"_s, u"Private"_s, u"Bake bread"_s }));
    // Nor does an author pass a row of theirs off as another's.
    EXPECT_EQ(
        asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_changes"_s, QJsonObject { { u"author_id"_s, idText(alice) } }),
        403);

    asBob->send(HttpMethod::Delete, u"/rest/v1/zelto_changes"_s);
    EXPECT_EQ(changeTitles(), (QStringList { u"Buy milk"_s, u"Private"_s }));
}
