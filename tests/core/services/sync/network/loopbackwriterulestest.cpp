#include "core/services/sync/network/httpexchange.h"
#include "tests/core/services/sync/network/backendharnesses.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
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
        const HttpOutcome outcome = exchange(method, pathAndQuery, body);
        return outcome.reply ? outcome.reply->status : 0;
    }

    // The JSON a request is answered with; undefined when it fails.
    QJsonValue answer(HttpMethod method, const QString &pathAndQuery, const QJsonValue &body = QJsonValue::Undefined)
    {
        const HttpOutcome outcome = exchange(method, pathAndQuery, body);
        if (!outcome.reply || !outcome.reply->isSuccess())
            return QJsonValue::Undefined;
        const QJsonDocument document = QJsonDocument::fromJson(outcome.reply->body);
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }
    QJsonArray read(const QString &pathAndQuery) { return answer(HttpMethod::Get, pathAndQuery).toArray(); }

private:
    HttpOutcome exchange(HttpMethod method, const QString &pathAndQuery, const QJsonValue &body)
    {
        const QUrl url = m_server.baseUrl().resolved(QUrl(pathAndQuery));
        HttpRequest request { method, url, m_headers, std::nullopt };
        request.addHeader("Content-Type", "application/json");
        request.addHeader("Authorization", "Bearer " + m_token.toUtf8());
        if (!body.isUndefined())
            request.body = compact(body);
        return QCoro::waitFor(m_exchange.send(std::move(request)));
    }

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

// One row of an author's change of a record with its payload.
QJsonObject authoredRow(const QUuid &author, const QString &kind, const QUuid &entity, const QJsonObject &payload,
                        const QUuid &rowID = QUuid::createUuid())
{
    QJsonObject row = changeRow(rowID, kind, entity, QString());
    row.insert(u"author_id"_s, idText(author));
    row.insert(u"payload"_s, payload);
    return row;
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

class HostedProjectRulesTest;

// One rule of the hosted project's SQL: an attempt to break it, whether it held, and the SQL that
// takes the rule out of the project, under which the same attempt must get through.
struct HostedRule {
    const char *name;
    const char *removal;
    std::function<bool(HostedProjectRulesTest &)> held;

    friend void PrintTo(const HostedRule &rule, std::ostream *out) { *out << rule.name; }
};

// Alice, Bob and Carol on a project of their own, each with a profile. Each rule runs on a fresh
// project as the SQL stands, and again with the rule taken out, so the table shows that the SQL,
// not the loopback server, keeps each rule.
class HostedProjectRulesTest : public WriteRulesTest<HostedProjectHarness>,
                               public ::testing::WithParamInterface<std::tuple<HostedRule, bool>> {
public:
    // The rules' attempts act through the people.
    using WriteRulesTest::alice;
    using WriteRulesTest::asAlice;
    using WriteRulesTest::asBob;
    using WriteRulesTest::bob;
    using WriteRulesTest::headers;

    [[nodiscard]] HostedProject &project() { return m_harness.project; }

    void SetUp() override
    {
        WriteRulesTest::SetUp();
        carol = m_harness.addAccount(u"carol@example.org"_s);
        asCarol = std::make_unique<RawCaller>(m_harness.log(), m_harness.tokens().issue(carol).access, headers());
        for (const auto &[caller, id, email] : { std::tuple(asAlice.get(), alice, u"alice@example.org"_s),
                                                 std::tuple(asBob.get(), bob, u"bob@example.org"_s),
                                                 std::tuple(asCarol.get(), carol, u"carol@example.org"_s) }) {
            ASSERT_EQ(caller->send(HttpMethod::Post, u"/rest/v1/zelto_profiles"_s,
                                   QJsonArray { QJsonObject { { u"id"_s, idText(id) },
                                                              { u"email"_s, email },
                                                              { u"display_name"_s, email.section(u'@', 0, 0) },
                                                              { u"color"_s, u"4772FA"_s } } }),
                      201);
        }
    }

    // Alice's change of one record, shared or kept to herself.
    int aliceWrites(const QUuid &rowID, const QString &kind, const QUuid &entity, const QJsonObject &payload)
    {
        return asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s,
                             QJsonArray { authoredRow(alice, kind, entity, payload, rowID) });
    }
    // One row of someone's change, sent as them.
    int writes(RawCaller &caller, const QUuid &author, const QString &kind, const QUuid &entity,
               const QJsonObject &payload)
    {
        return caller.send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s,
                           QJsonArray { authoredRow(author, kind, entity, payload) });
    }
    // Everything one reads of the rows another wrote, as text.
    [[nodiscard]] QByteArray rowsOf(RawCaller &reader, const QUuid &author)
    {
        return QJsonDocument(reader.read(u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(author))))
            .toJson(QJsonDocument::Compact);
    }
    // An invitation under the address typed, the invitee's own unless another is given; none when
    // it is empty.
    int invite(RawCaller &inviter, const QUuid &from, const QUuid &to, const QString &status = u"invited"_s,
               const std::optional<QString> &address = std::nullopt)
    {
        QJsonObject pair { { u"user_a"_s, idText(from) }, { u"user_b"_s, idText(to) }, { u"status"_s, status } };
        const QString typed = address.value_or(to == alice     ? u"alice@example.org"_s
                                                   : to == bob ? u"bob@example.org"_s
                                                               : u"carol@example.org"_s);
        if (!typed.isEmpty())
            pair.insert(u"invitee_email"_s, typed);
        return inviter.send(HttpMethod::Post, u"/rest/v1/zelto_pairs"_s, QJsonArray { pair });
    }
    // The addresses of the profiles one reads.
    [[nodiscard]] QStringList addressesReadBy(RawCaller &reader)
    {
        QStringList addresses;
        const QJsonArray rows = reader.read(u"/rest/v1/zelto_profiles?select=email&order=email"_s);
        for (const auto &row : rows)
            addresses.append(row[u"email"_s].toString());
        return addresses;
    }
    [[nodiscard]] QJsonObject thePair()
    {
        const QJsonArray pairs = project().pairRows();
        return pairs.size() == 1 ? pairs.first().toObject() : QJsonObject();
    }
    // Everything Bob reads of the change table, as text.
    [[nodiscard]] QByteArray whatBobReads()
    {
        return QJsonDocument(asBob->read(u"/rest/v1/zelto_changes?select=*&order=updated_at.asc,id.asc"_s))
            .toJson(QJsonDocument::Compact);
    }

    QUuid carol;
    std::unique_ptr<RawCaller> asCarol;
};

class RestServiceWriteRulesTest : public WriteRulesTest<RestServiceHarness> {
protected:
    [[nodiscard]] const RestService &server() const { return m_harness.server; }
    [[nodiscard]] QString statusOfThePair() const { return server().pairs().value(0).status; }
    void pairAliceWithBob()
    {
        ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/pairs/invite"_s,
                                QJsonObject { { u"email"_s, u"bob@example.org"_s } }),
                  204);
        ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 204);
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

// Until Bob accepts, Alice's invitation names him only by the address she typed, never by his
// account.
TEST_F(RestServiceWriteRulesTest, AnInvitationNamesTheInviteeOnlyByTheAddressTyped)
{
    ASSERT_EQ(
        asAlice->send(HttpMethod::Post, u"/api/pairs/invite"_s, QJsonObject { { u"email"_s, u"Bob@Example.org"_s } }),
        204);
    const QJsonObject waiting = asAlice->answer(HttpMethod::Get, u"/api/pairs/status"_s)[u"pairs"_s][0].toObject();
    EXPECT_EQ(waiting[u"partner"_s].toObject(), (QJsonObject { { u"email"_s, u"Bob@Example.org"_s } }));
    EXPECT_FALSE(compact(waiting).contains(idText(bob).toUtf8()));

    ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 204);
    const QJsonObject active = asAlice->answer(HttpMethod::Get, u"/api/pairs/status"_s)[u"pairs"_s][0].toObject();
    EXPECT_EQ(active[u"partner"_s][u"id"_s].toString(), idText(bob));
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

namespace {
const QString secret = u"SECRET: gift for Bob"_s;

// A time in the morning of the rule tests' day, some minutes on.
QString minutesOn(int minutes)
{
    return u"2026-03-11T10:%1:00.000Z"_s.arg(minutes, 2, 10, QLatin1Char('0'));
}

// A task as a device from before field times sends it, edited some minutes on.
QJsonObject sharedTask(const QString &title, bool shared, int editedAt = 0)
{
    return { { u"title"_s, title }, { u"isShared"_s, shared }, { u"modifiedAt"_s, minutesOn(editedAt) } };
}

// A list as a device sends it, its name and its sharing edited at these minutes.
QJsonObject listEditedAt(const QString &name, bool shared, int nameAt, int sharedAt)
{
    return { { u"name"_s, name },
             { u"isShared"_s, shared },
             { u"editedAt"_s,
               QJsonObject { { u"*"_s, minutesOn(0) },
                             { u"name"_s, minutesOn(nameAt) },
                             { u"isShared"_s, minutesOn(sharedAt) } } } };
}

// A task of a list, not shared on its own, its title edited at this minute.
QJsonObject taskInListEditedAt(const QString &title, const QUuid &list, int titleAt)
{
    return { { u"title"_s, title },
             { u"isShared"_s, false },
             { u"listID"_s, idText(list) },
             { u"editedAt"_s, QJsonObject { { u"*"_s, minutesOn(0) }, { u"title"_s, minutesOn(titleAt) } } } };
}

// Ownership without regard to pairs: whoever wrote a record first takes every later writer's
// change of it as an edit of theirs.
constexpr auto strangersOwnRemoved = R"(create or replace function
    zelto_private.partners_owner(kind text, entity uuid, writer uuid) returns uuid language sql as $$
        select r.owner_id from zelto_private.records r
         where r.entity_kind = kind and r.entity_id = entity and r.owner_id <> writer
           and not exists (select 1 from zelto_private.records own
                            where own.entity_kind = kind and own.entity_id = entity and own.owner_id = writer)
         limit 1 $$)";

// Anyone's edit of a record reaches its owner.
constexpr auto onlyPartnersEditsRemoved = R"(create or replace function
    zelto_private.partners_owner(kind text, entity uuid, writer uuid) returns uuid language sql as $$
        select r.owner_id from zelto_private.records r
         where r.entity_kind = kind and r.entity_id = entity and r.owner_id <> writer
         limit 1 $$;
    alter policy "changes: read by author, owner and partners" on public.zelto_changes using (
        case audience when 'author' then author_id = auth.uid() when 'owner' then owner_id = auth.uid()
                      when 'partners' then author_id <> auth.uid() and zelto_private.is_partner(author_id)
                                           and not zelto_private.owns(entity_kind, entity_id)
                      else false end))";

// Whatever a writer wrote decides what is shared: a partner's edit of the owner's record, or a
// stranger's record of its id, counts as her view of it.
constexpr auto ownersViewRemoved = R"(create or replace function
    zelto_private.is_owner(kind text, entity uuid, account uuid) returns boolean language sql as 'select true';
    create or replace function zelto_private.view_of(kind text, entity uuid, viewer uuid)
    returns zelto_private.views language sql as $$
        select v.* from zelto_private.views v
         where v.entity_kind = kind and v.entity_id = entity
         order by v.author_id = viewer desc, v.shared desc limit 1 $$)";

// The owner's copy takes a partner's payload as it comes: his sharing, his lists and his times.
constexpr auto ownersPayloadRemoved = R"(create or replace function
    zelto_private.owners_payload(kind text, payload jsonb, owner uuid, updated_at timestamptz)
    returns jsonb language sql as 'select payload')";

// A partner's task with its fields dated as he likes.
QJsonObject taskDatedAt(const QString &title, bool shared, const QString &at)
{
    return { { u"title"_s, title },
             { u"isShared"_s, shared },
             { u"editedAt"_s, QJsonObject { { u"*"_s, at }, { u"title"_s, at }, { u"isShared"_s, at } } } };
}

// Bob's copy of Alice's shared list, renamed, and with all else a hostile copy may set of it.
QJsonObject partnersListEdit(const QUuid &list)
{
    QJsonObject edit = listEditedAt(u"Home"_s, false, 1, 1);
    edit.insert(u"id"_s, idText(list));
    edit.insert(u"colorHex"_s, u"FF9500"_s);
    edit.insert(u"isInbox"_s, true);
    edit.insert(u"sortOrder"_s, 7);
    edit.insert(u"groupID"_s, idText(QUuid::createUuid()));
    edit.insert(u"isPinned"_s, true);
    return edit;
}

// Whether the owner reads one edit of her list from the partner, and of it only its name, colour
// and symbol.
bool readsOnlyTheListsLook(const QJsonArray &read)
{
    if (read.size() != 1)
        return false;
    const QJsonObject payload = read.first()[u"payload"_s].toObject();
    const QStringList allowed { u"id"_s, u"name"_s, u"colorHex"_s, u"icon"_s, u"editedAt"_s };
    const QStringList keys = payload.keys();
    return payload[u"name"_s] == u"Home"_s && payload[u"colorHex"_s] == u"FF9500"_s
        && std::all_of(keys.cbegin(), keys.cend(), [&](const QString &key) { return allowed.contains(key); })
        && !payload[u"editedAt"_s].toObject().contains(u"isShared"_s);
}

const QString farFuture = u"2999-01-01T00:00:00.000Z"_s;

const HostedRule hostedRules[] = {
    { "PartnerWritesAsTheAuthor", R"(alter policy "changes: written by their author" on public.zelto_changes
                                     with check (true))",
      [](HostedProjectRulesTest &t) {
          QJsonObject forged = changeRow(QUuid::createUuid(), u"task"_s, QUuid::createUuid(), u"Forged"_s);
          forged.insert(u"author_id"_s, idText(t.alice));
          return t.asBob->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { forged }) == 403
              && t.project().changeRows().isEmpty();
      } },
    { "PartnerDeletesARowItDidNotWrite", R"(alter policy "changes: deleted by their author" on public.zelto_changes
                                            using (true))",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          t.aliceWrites(QUuid::createUuid(), u"list"_s, QUuid::createUuid(),
                        { { u"name"_s, u"Household"_s }, { u"isShared"_s, true } });
          t.asBob->send(HttpMethod::Delete, u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(t.alice)));
          return t.whatBobReads().contains("Household");
      } },
    // A partner who learnt a row's id must not store a row of that id over, or beside, the author's.
    { "PartnerReusesARowID", "alter table public.zelto_changes drop constraint zelto_changes_pkey",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid rowID = QUuid::createUuid();
          t.aliceWrites(rowID, u"task"_s, QUuid::createUuid(), sharedTask(secret, false));
          QJsonObject reused = changeRow(rowID, u"task"_s, QUuid::createUuid(), u"Mine"_s);
          reused.insert(u"author_id"_s, idText(t.bob));
          return t.asBob->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { reused }) == 409
              && t.project().changeRows().size() == 1 && !t.whatBobReads().contains("SECRET");
      } },
    { "InviterAcceptsTheirOwnInvitation", R"(alter policy "pairs: only the invitee accepts" on public.zelto_pairs
                                             using (true))",
      [](HostedProjectRulesTest &t) {
          t.invite(*t.asAlice, t.alice, t.bob);
          t.asAlice->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs?user_a=eq.%1"_s.arg(idText(t.alice)),
                          QJsonObject { { u"status"_s, u"active"_s } });
          return t.thePair().value(u"status"_s) == u"invited"_s;
      } },
    { "InviteeSetsAnotherStatus", R"(alter policy "pairs: only the invitee accepts" on public.zelto_pairs
                                     with check (true))",
      [](HostedProjectRulesTest &t) {
          t.invite(*t.asAlice, t.alice, t.bob);
          return t.asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs?user_b=eq.%1"_s.arg(idText(t.bob)),
                               QJsonObject { { u"status"_s, u"revoked"_s } })
              == 403
              && t.thePair().value(u"status"_s) == u"invited"_s;
      } },
    { "InviteeHandsThePairToSomeoneElse", "grant update on public.zelto_pairs to authenticated",
      [](HostedProjectRulesTest &t) {
          t.invite(*t.asAlice, t.alice, t.bob);
          t.asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs"_s,
                        QJsonObject { { u"status"_s, u"active"_s }, { u"user_a"_s, idText(t.carol) } });
          return QUuid::fromString(t.thePair().value(u"user_a"_s).toString()) == t.alice;
      } },
    { "InviterWritesAnActivePair", R"(alter policy "pairs: invitations come from the inviter" on public.zelto_pairs
                                      with check (true))",
      [](HostedProjectRulesTest &t) {
          return t.invite(*t.asAlice, t.alice, t.bob, u"active"_s) == 403 && t.project().pairRows().isEmpty();
      } },
    // Alice invited Bob: he reads her profile to answer, she reads nothing of his until he accepts.
    { "InviterReadsTheInviteesProfile", R"(create or replace function zelto_private.knows(other uuid)
                                           returns boolean language sql stable security definer
                                           set search_path = '' as $$
        select exists (select 1 from public.zelto_pairs p
                        where (p.user_a = auth.uid() and p.user_b = other)
                           or (p.user_b = auth.uid() and p.user_a = other)) $$)",
      [](HostedProjectRulesTest &t) {
          t.invite(*t.asAlice, t.alice, t.bob, u"invited"_s, u"Bob@Example.org"_s);
          const bool beforeAccepting = t.addressesReadBy(*t.asAlice) == QStringList { u"alice@example.org"_s }
              && t.addressesReadBy(*t.asBob) == QStringList { u"alice@example.org"_s, u"bob@example.org"_s };
          t.asBob->send(HttpMethod::Patch, u"/rest/v1/zelto_pairs?user_b=eq.%1"_s.arg(idText(t.bob)),
                        QJsonObject { { u"status"_s, u"active"_s } });
          return beforeAccepting
              && t.addressesReadBy(*t.asAlice) == QStringList { u"alice@example.org"_s, u"bob@example.org"_s };
      } },
    // The address an invitation keeps is the invitee's: Alice can't label Bob with Carol's.
    { "InvitationNamesAnotherAddress", R"(alter policy "pairs: invitations come from the inviter"
                                          on public.zelto_pairs with check (user_a = auth.uid() and status = 'invited'))",
      [](HostedProjectRulesTest &t) {
          return t.invite(*t.asAlice, t.alice, t.bob, u"invited"_s, u"carol@example.org"_s) == 403
              && t.project().pairRows().isEmpty();
      } },
    // Carol is paired with nobody: she reads her own profile and finds others only by address.
    { "StrangerListsProfiles", R"(alter policy "profiles: own, partners and inviters" on public.zelto_profiles
                                  using (true))",
      [](HostedProjectRulesTest &t) {
          t.invite(*t.asAlice, t.alice, t.bob);
          return t.asCarol->read(u"/rest/v1/zelto_profiles?select=email"_s)
              == QJsonArray { QJsonObject { { u"email"_s, u"carol@example.org"_s } } };
      } },
    { "ProfileUnderAnothersAddress", R"(alter policy "profiles: changed by their account" on public.zelto_profiles
                                        with check (true);
                                        drop index public.zelto_profiles_email)",
      [](HostedProjectRulesTest &t) {
          t.asCarol->send(HttpMethod::Patch, u"/rest/v1/zelto_profiles?id=eq.%1"_s.arg(idText(t.carol)),
                          QJsonObject { { u"email"_s, u"bob@example.org"_s } });
          const QJsonArray found = t.project().profileRows();
          return std::none_of(found.begin(), found.end(), [&](const QJsonValue &row) {
              return QUuid::fromString(row[u"id"_s].toString()) == t.carol && row[u"email"_s] == u"bob@example.org"_s;
          });
      } },
    // Bob takes Alice's shared task into a private list of his and renames it: the rename reaches
    // her, his list does not.
    { "PartnersPrivateListReachesTheOwner", ownersPayloadRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          const QUuid sink = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household,
                        { { u"name"_s, u"Household"_s }, { u"isShared"_s, true } });
          t.aliceWrites(QUuid::createUuid(), u"task"_s, sink,
                        { { u"title"_s, u"H2 fix sink"_s },
                          { u"listID"_s, idText(household) },
                          { u"listName"_s, u"Household"_s } });
          const QUuid surprises = QUuid::createUuid();
          const QJsonObject list =
              authoredRow(t.bob, u"list"_s, surprises, { { u"name"_s, u"Surprises"_s }, { u"isShared"_s, false } });
          const QJsonObject moved = authoredRow(t.bob, u"task"_s, sink,
                                                { { u"title"_s, u"H2 fix sink (my job)"_s },
                                                  { u"listID"_s, idText(surprises) },
                                                  { u"listName"_s, u"Surprises"_s } });
          t.asBob->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { list, moved });
          const QByteArray read =
              QJsonDocument(t.asAlice->read(u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(t.bob))))
                  .toJson(QJsonDocument::Compact);
          return read.contains("H2 fix sink (my job)") && !read.contains("Surprises")
              && !read.contains(idText(surprises).toLower().toUtf8()) && !read.contains(idText(surprises).toUtf8());
      } },
    // Only a current partner's edit of a record shared with them reaches its owner: neither Carol,
    // who never was one, nor Bob once the pair is over.
    { "StrangerEditsTheOwnersRecord", onlyPartnersEditsRemoved,
      [](HostedProjectRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"H1 fix tap"_s, true));
          t.writes(*t.asCarol, t.carol, u"task"_s, task, sharedTask(u"H1 (renamed by a stranger)"_s, true));
          return !t.rowsOf(*t.asAlice, t.carol).contains("renamed");
      } },
    { "FormerPartnerEditsTheOwnersRecord", onlyPartnersEditsRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"H1 fix tap"_s, true));
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"H1 (renamed while paired)"_s, true));
          const bool whilePaired = t.rowsOf(*t.asAlice, t.bob).contains("renamed while paired");
          t.asBob->send(HttpMethod::Delete, u"/rest/v1/zelto_pairs?user_a=eq.%1"_s.arg(idText(t.alice)));
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"H1 (renamed by a former partner)"_s, true));
          return whilePaired && !t.rowsOf(*t.asAlice, t.bob).contains("former partner");
      } },
    // What Bob wrote of Alice's task before they ever paired is a record of his own, which never
    // reaches her as one once they pair.
    { "FormerPartnersOwnCopyReachesTheOwner", R"(alter policy "changes: read by author, owner and partners"
                                                 on public.zelto_changes using (
        case audience when 'author' then author_id = auth.uid()
                      when 'owner' then owner_id = auth.uid() and zelto_private.is_partner(author_id)
                      when 'partners' then author_id <> auth.uid() and zelto_private.is_partner(author_id)
                      else false end))",
      [](HostedProjectRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"H1 fix tap"_s, true));
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"H1 (renamed before they paired)"_s, true));
          t.project().addPair(t.alice, t.bob, u"active"_s);
          return !t.rowsOf(*t.asAlice, t.bob).contains("before they paired");
      } },
    // A stranger's row that would fill a page by itself is refused.
    { "StrangerFloodsAnAccount", "alter table public.zelto_changes drop constraint zelto_changes_bounded",
      [](HostedProjectRulesTest &t) {
          t.writes(*t.asCarol, t.carol, u"account"_s, t.alice, { { u"displayName"_s, QString(1100 * 1024, u'x') } });
          return t.project().changeRows().isEmpty();
      } },
    // Alice shares a task on its own from her private list: Bob reads neither the list nor its tags.
    { "PartnerReadsTheOwnersPrivateList", R"(create or replace function
                                             zelto_private.partners_payload(kind text, payload jsonb, list_shared boolean)
                                             returns jsonb language sql as 'select payload')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid privateList = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, privateList,
                        { { u"name"_s, u"Alice private"_s }, { u"isShared"_s, false } });
          t.aliceWrites(QUuid::createUuid(), u"task"_s, QUuid::createUuid(),
                        { { u"title"_s, u"Gift wrap"_s },
                          { u"isShared"_s, true },
                          { u"listID"_s, idText(privateList) },
                          { u"listName"_s, u"Alice private"_s },
                          { u"tagIDs"_s, QJsonArray { idText(QUuid::createUuid()) } },
                          { u"tagNames"_s, QJsonArray { u"surprise"_s } } });
          const QByteArray read = t.whatBobReads();
          return read.contains("Gift wrap") && !read.contains("Alice private") && !read.contains("surprise")
              && !read.toUpper().contains(idText(privateList).toUtf8());
      } },
    // Bob shares Alice's task of her shared list on its own, and her private list: neither reaches
    // her as sharing.
    { "PartnerChangesTheOwnersSharing", ownersPayloadRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          const QUuid privateList = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household,
                        { { u"name"_s, u"Household"_s }, { u"isShared"_s, true } });
          t.aliceWrites(QUuid::createUuid(), u"list"_s, privateList,
                        { { u"name"_s, u"Alice private"_s }, { u"isShared"_s, false } });
          const QUuid sink = QUuid::createUuid();
          t.aliceWrites(
              QUuid::createUuid(), u"task"_s, sink,
              { { u"title"_s, u"Fix sink"_s }, { u"isShared"_s, false }, { u"listID"_s, idText(household) } });
          t.writes(*t.asBob, t.bob, u"task"_s, sink,
                   { { u"title"_s, u"Fix sink today"_s },
                     { u"isShared"_s, true },
                     { u"isPinned"_s, true },
                     { u"listID"_s, idText(household) } });
          t.writes(*t.asBob, t.bob, u"list"_s, privateList, { { u"name"_s, u"Ours"_s }, { u"isShared"_s, true } });
          const QByteArray read = t.rowsOf(*t.asAlice, t.bob);
          return read.contains("Fix sink today") && !read.contains("isShared") && !read.contains("isPinned")
              && !read.contains("Ours");
      } },
    // Bob leaves Alice's shared list: his leaving reaches her.
    { "PartnerLeavesTheOwnersList",
      R"(create or replace function zelto_private.reaches_owner(kind text, operation text)
                                        returns boolean language sql as $$ select kind in ('task', 'habit') $$)",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household,
                        { { u"name"_s, u"Household"_s }, { u"isShared"_s, true } });
          QJsonObject left = authoredRow(t.bob, u"list"_s, household, { { u"deletedAt"_s, minutesOn(5) } });
          left.insert(u"operation"_s, u"delete"_s);
          t.asBob->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { left });
          return t.rowsOf(*t.asAlice, t.bob).contains("delete");
      } },
    // Bob writes Alice's account record before she does: it stays hers, and reaches him as she
    // keeps it.
    { "PartnerSquatsAnAccountID", R"(create or replace function zelto_private.owner_by_id(kind text, entity uuid)
                                     returns uuid language sql as 'select null::uuid')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          t.writes(*t.asBob, t.bob, u"account"_s, t.alice, { { u"displayName"_s, u"Squatted"_s } });
          t.aliceWrites(QUuid::createUuid(), u"account"_s, t.alice, { { u"displayName"_s, u"Alice Liddell"_s } });
          return t.rowsOf(*t.asBob, t.alice).contains("Alice Liddell");
      } },
    // Carol learnt the id of Alice's task before Alice sent it: Alice's task stays hers, and
    // reaches Bob.
    { "StrangerTakesARecordID", strangersOwnRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.writes(*t.asCarol, t.carol, u"task"_s, task, sharedTask(u"Taken"_s, false));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"H1 fix tap"_s, true));
          return t.whatBobReads().contains("H1 fix tap");
      } },
    // Alice's phone, offline, renamed her shared list and its task before her laptop stopped
    // sharing the list; the phone's older edits arrive after the unshare and share nothing again.
    { "DevicesOlderShareSentLate", R"(create or replace function zelto_private.takes_sharing(
                                          edited timestamptz, shared boolean, held_at timestamptz, held boolean)
                                      returns boolean language sql as 'select edited is not null')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          const QUuid sink = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, sink, taskInListEditedAt(u"Fix sink"_s, household, 0));
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, false, 0, 2));
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(secret, true, 1, 0));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, sink, taskInListEditedAt(secret + u" task"_s, household, 1));
          return !t.whatBobReads().contains("SECRET");
      } },
    // Alice stops sharing her list and sends only the list: what it held goes from Bob with it.
    { "UnsharedListLeavesItsTasks", R"(create or replace function zelto_private.shown_through(list uuid, owner uuid)
                                       returns table (entity_kind text, entity_id uuid) language sql
                                       as 'select null::text, null::uuid where false')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          const QUuid sink = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, sink, taskInListEditedAt(secret, household, 0));
          t.aliceWrites(QUuid::createUuid(), u"comment"_s, QUuid::createUuid(),
                        { { u"taskID"_s, idText(sink) }, { u"text"_s, u"SECRET comment"_s } });
          const bool whileShared = t.whatBobReads().contains("SECRET comment");
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, false, 0, 2));
          return whileShared && !t.whatBobReads().contains("SECRET");
      } },
    // Bob, her partner, writes Alice's task after she did: an edit of hers, never a record of his.
    // It reaches her, and her later unshare still takes the task from him.
    { "PartnerTakesTheOwnersRecord", R"(create or replace function
                                        zelto_private.partners_owner(kind text, entity uuid, writer uuid)
                                        returns uuid language sql as 'select null::uuid')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"Gift ideas (Bob's edit)"_s, true));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(secret, false, 1));
          const QByteArray bobReads = t.whatBobReads();
          return t.rowsOf(*t.asAlice, t.bob).contains("Bob's edit") && !bobReads.contains("SECRET")
              && bobReads.contains("delete") && t.project().ownersOf(u"task"_s, task) == QList { t.alice };
      } },
    // The publishable key is public: it alone reads nothing.
    { "AnyoneWithTheKeyReadsChanges", R"(grant select on public.zelto_changes to anon;
                                         alter policy "changes: read by author, owner and partners"
                                         on public.zelto_changes to anon, authenticated using (true))",
      [](HostedProjectRulesTest &t) {
          t.aliceWrites(QUuid::createUuid(), u"task"_s, QUuid::createUuid(), sharedTask(secret, false));
          RawCaller anonymous(t.project(), t.project().apiKey(), t.headers());
          return anonymous.send(HttpMethod::Get, u"/rest/v1/zelto_changes"_s) == 401;
      } },
    // Alice shared a task, then took it back and renamed it, all before Bob paired with her.
    { "PartnerReadsWhatWasUnsharedBeforeConnecting",
      R"(alter policy "changes: read by author, owner and partners" on public.zelto_changes using (true))",
      [](HostedProjectRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(secret, false, 1));
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QByteArray read = t.whatBobReads();
          return !read.contains("SECRET") && !read.contains("Gift ideas");
      } },
    { "PartnerReadsAWithdrawnRow", "drop trigger zelto_changes_judge on public.zelto_changes",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(secret, false, 1));
          const QJsonArray read = t.asBob->read(u"/rest/v1/zelto_changes?select=operation,payload"_s);
          return read
              == QJsonArray { QJsonObject { { u"operation"_s, u"delete"_s },
                                            { u"payload"_s, QJsonObject { { u"deletedAt"_s, minutesOn(1) } } } } };
      } },
    // A time no calendar holds fails nothing: the rest of the push is taken, the time read as none.
    { "AnUnreadableTimeFailsThePush", R"(create or replace function zelto_private.time_of(value jsonb)
                                         returns timestamptz language sql as $$
        select case when jsonb_typeof(value) = 'string'
                     and value #>> '{}' ~ '^\d{4}-\d\d-\d\d[T ]\d\d:\d\d:\d\d(\.\d{1,6})?(Z|[+-]\d\d(:?\d\d)?)$'
                    then (value #>> '{}')::timestamptz end $$)",
      [](HostedProjectRulesTest &t) {
          const QJsonObject odd = authoredRow(t.alice, u"task"_s, QUuid::createUuid(),
                                              taskDatedAt(u"Odd time"_s, false, u"2026-02-31T10:00:00.000Z"_s));
          QJsonObject fine = changeRow(QUuid::createUuid(), u"task"_s, QUuid::createUuid(), u"Fine task"_s);
          fine.insert(u"author_id"_s, idText(t.alice));
          return t.asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { odd, fine }) == 201
              && t.rowsOf(*t.asAlice, t.alice).contains("Fine task");
      } },
    // Bob dates his rename of Alice's shared task in 2999: every reader reads it as made at most a
    // day after the server took it.
    { "PartnerDatesAnEditFarAhead", R"(create or replace function
                                       zelto_private.bounded_times(payload jsonb, updated_at timestamptz)
                                       returns jsonb language sql as 'select payload')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.writes(*t.asBob, t.bob, u"task"_s, task, taskDatedAt(u"Renamed by Bob"_s, true, farFuture));
          const QByteArray read = t.rowsOf(*t.asAlice, t.bob);
          return read.contains("Renamed by Bob") && !read.contains("2999")
              && !t.rowsOf(*t.asBob, t.bob).contains("2999");
      } },
    // Bob's copy stops sharing Alice's task, dated ahead: her copy reads the unshare as made when
    // the server took it, so it never dates her own sharing.
    { "PartnersTimeDatesTheOwnersSharing", ownersPayloadRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.writes(*t.asBob, t.bob, u"task"_s, task, taskDatedAt(u"Not ours"_s, false, farFuture));
          const QJsonArray read = t.asAlice->read(u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(t.bob)));
          if (read.size() != 1)
              return false;
          const QJsonObject row = read.first().toObject();
          const QDateTime stamped = QDateTime::fromString(row[u"updated_at"_s].toString(), Qt::ISODateWithMs);
          const QString dated = row[u"payload"_s][u"editedAt"_s][u"isShared"_s].toString();
          return stamped.isValid() && QDateTime::fromString(dated, Qt::ISODateWithMs) == stamped;
      } },
    // Alice stopped sharing her list; Carol, a stranger, writes its id as a list of hers that is
    // shared: Bob's task in it stays as private as Alice's list is.
    { "StrangerSharesTheOwnersListAgain", ownersViewRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          const QUuid bobs = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.writes(*t.asBob, t.bob, u"task"_s, bobs, taskInListEditedAt(u"Bob's chore"_s, household, 0));
          const bool whileShared = t.rowsOf(*t.asAlice, t.bob).contains("Bob's chore");
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, false, 0, 2));
          t.writes(*t.asCarol, t.carol, u"list"_s, household, listEditedAt(u"Ours"_s, true, 3, 3));
          t.writes(*t.asBob, t.bob, u"task"_s, bobs, taskInListEditedAt(u"written after unsharing"_s, household, 4));
          return whileShared && !t.rowsOf(*t.asAlice, t.bob).contains("after unsharing");
      } },
    // Bob writes Alice's private task, whose id he learnt, as shared, and comments on it: Carol, his
    // other partner, reads nothing of it, and neither does Alice.
    { "PartnersCommentOnTheOwnersPrivateTask", ownersViewRemoved,
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          t.project().addPair(t.bob, t.carol, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(secret, false));
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"Ours now"_s, true));
          t.writes(*t.asBob, t.bob, u"comment"_s, QUuid::createUuid(),
                   { { u"taskID"_s, idText(task) }, { u"text"_s, u"Bob's note"_s }, { u"isShared"_s, true } });
          return !t.rowsOf(*t.asCarol, t.bob).contains("Bob's note")
              && !t.rowsOf(*t.asAlice, t.bob).contains("Bob's note");
      } },
    // Bob, no longer her partner, wrote Alice's shared task; once paired again, his edit of what she
    // shares reaches her all the same.
    { "FormerPartnersWriteKeepsHimFromTheOwner", R"(create or replace function
                                                    zelto_private.former_partners_owner(kind text, entity uuid,
                                                                                        writer uuid)
                                                    returns uuid language sql as 'select null::uuid')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"H1 fix tap"_s, true));
          t.asBob->send(HttpMethod::Delete, u"/rest/v1/zelto_pairs?user_a=eq.%1"_s.arg(idText(t.alice)));
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"H1 (written while unpaired)"_s, true));
          t.project().addPair(t.alice, t.bob, u"active"_s);
          t.writes(*t.asBob, t.bob, u"task"_s, task, sharedTask(u"H1 (Bob's edit once paired)"_s, true, 1));
          const QByteArray read = t.rowsOf(*t.asAlice, t.bob);
          return read.contains("once paired") && !read.contains("while unpaired");
      } },
    // A profile is read in every partner's list: a name too long for it is refused.
    { "StrangersNameFillsAPartnerList", "alter table public.zelto_profiles drop constraint zelto_profiles_bounded",
      [](HostedProjectRulesTest &t) {
          t.asCarol->send(HttpMethod::Patch, u"/rest/v1/zelto_profiles?id=eq.%1"_s.arg(idText(t.carol)),
                          QJsonObject { { u"display_name"_s, QString(20000, u'x') } });
          const QJsonArray profiles = t.project().profileRows();
          return std::none_of(profiles.begin(), profiles.end(),
                              [](const QJsonValue &row) { return row[u"display_name"_s].toString().size() >= 20000; });
      } },
    // Alice's devices share and stop sharing her list at one instant: not sharing wins.
    { "SharingWinsATie", R"(create or replace function zelto_private.takes_sharing(
                                edited timestamptz, shared boolean, held_at timestamptz, held boolean)
                            returns boolean language sql as $$
        select edited is not null and (held_at is null or edited > held_at or (edited = held_at and shared and not held)) $$)",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, false, 1, 1));
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(secret, true, 1, 1));
          return !t.whatBobReads().contains("SECRET");
      } },
    // An older copy of Alice's task names no list at the instant her task was filed into her shared
    // list: a list wins a tie over none, so Bob still reads the task.
    { "NoListWinsATie", R"(create or replace function zelto_private.takes_list(
                               edited timestamptz, list uuid, held_at timestamptz, held uuid)
                           returns boolean language sql as $$
        select edited is not null and (held_at is null or edited > held_at
               or (edited = held_at and held is not null and (list is null or upper(list::text) > upper(held::text)))) $$)",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, taskInListEditedAt(u"Fix the tap"_s, household, 1));
          QJsonObject inNoList = taskInListEditedAt(u"Fix the tap"_s, household, 1);
          inNoList.insert(u"listID"_s, QJsonValue::Null);
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, inNoList);
          return t.whatBobReads().contains("Fix the tap");
      } },
    // An invitation keeps the address its inviter typed, so it can't go without one.
    { "InvitationWithoutAnAddress", R"(alter policy "pairs: invitations come from the inviter" on public.zelto_pairs
                                       with check (user_a = auth.uid() and status = 'invited'
                                                   and (invitee_email is null
                                                        or user_b in (select f.id from public.find_profile_by_email(
                                                                          invitee_email) f))))",
      [](HostedProjectRulesTest &t) {
          return t.invite(*t.asAlice, t.alice, t.bob, u"invited"_s, QString()) == 403
              && t.project().pairRows().isEmpty();
      } },
    // Bob renames Alice's shared list: his edit reaches her as his edit of a shared task does.
    { "PartnerRenamesTheOwnersSharedList", R"(create or replace function
                                              zelto_private.reaches_owner(kind text, operation text) returns boolean
                                              language sql immutable as $$
        select kind in ('task', 'habit') or (kind = 'list' and operation = 'delete') $$)",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.writes(*t.asBob, t.bob, u"list"_s, household, listEditedAt(u"Home"_s, true, 1, 0));
          return t.rowsOf(*t.asAlice, t.bob).contains("Home");
      } },
    // Of her list, its name, colour and symbol are all his edit carries to her: not its sharing,
    // folder or place, nor whether it is her Inbox.
    { "PartnerMakesTheOwnersListHisOwn", R"(create or replace function zelto_private.only(payload jsonb, members text[])
                                            returns jsonb language sql immutable as 'select payload')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid household = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.writes(*t.asBob, t.bob, u"list"_s, household, partnersListEdit(household));
          return readsOnlyTheListsLook(t.asAlice->read(u"/rest/v1/zelto_changes?author_id=eq.%1"_s.arg(idText(t.bob))));
      } },
    // Carol asks the database straight whether an address is Alice's: only the lookup by address
    // answers, and it gives an id for an address, never an address for an id.
    { "AddressAskedOfAnotherAccount", R"(create function zelto_private.is_address_of(account uuid, address text)
                                         returns boolean language sql stable security definer
                                         set search_path = '' as $$
        select exists (select 1 from public.zelto_profiles p where p.id = account and lower(p.email) = lower(address)) $$;
        grant execute on function zelto_private.is_address_of(uuid, text) to authenticated)",
      [](HostedProjectRulesTest &t) {
          return t.project().valueAs(
                     t.carol, u"select zelto_private.is_address_of('%1', 'alice@example.org')"_s.arg(idText(t.alice)))
              != "t";
      } },
    // Alice deletes her shared task; an older edit of it that a device sends late shares nothing
    // again.
    { "OlderEditAfterTheOwnersDelete", R"(create or replace function
                                          zelto_private.deleted_at(payload jsonb, updated_at timestamptz)
                                          returns timestamptz language sql as 'select null::timestamptz')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          QJsonObject gone = authoredRow(t.alice, u"task"_s, task, { { u"deletedAt"_s, minutesOn(2) } });
          gone.insert(u"operation"_s, u"delete"_s);
          t.asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { gone });
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(secret, true, 1));
          return !t.whatBobReads().contains("SECRET");
      } },
    // Bob, straight to the database, shares a task of his that names his newest edit and a
    // partner's edit of it in 2999: every reader reads both as made at most a day after the server
    // took it, as the field times are.
    { "PartnerDatesTheOtherTimesHisChangeNamesFarAhead", R"(create or replace function
          zelto_private.bounded_times(payload jsonb, updated_at timestamptz) returns jsonb language sql as $$
              select case when jsonb_typeof(payload -> 'editedAt') is distinct from 'object' then payload
                          else jsonb_set(payload, '{editedAt}', coalesce((
                              select jsonb_object_agg(e.key, zelto_private.bounded_time(e.value, updated_at))
                                from jsonb_each(payload -> 'editedAt') e), '{}'::jsonb)) end $$)",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          QJsonObject dated = taskDatedAt(u"Gift ideas"_s, true, minutesOn(1));
          dated.insert(u"ownerEditedAt"_s, farFuture);
          dated.insert(u"editedByPartnerAt"_s, QJsonObject { { u"title"_s, farFuture } });
          const QString insert =
              u"insert into public.zelto_changes (id, author_id, entity_kind, entity_id, operation, payload, "
              "updated_at) values ('%1', '%2', 'task', '%3', 'upsert', '%4'::jsonb, now()) returning id"_s.arg(
                  idText(QUuid::createUuid()), idText(t.bob), idText(QUuid::createUuid()),
                  QString::fromUtf8(QJsonDocument(dated).toJson(QJsonDocument::Compact)));
          if (!t.project().valueAs(t.bob, insert))
              return false;
          const QByteArray read = t.rowsOf(*t.asAlice, t.bob);
          return read.contains("Gift ideas") && !read.contains("2999") && !t.rowsOf(*t.asBob, t.bob).contains("2999");
      } },
    // Alice deletes her shared task, and another of her devices then sends it with an edit of hers
    // made after the delete that only the newest edit it names shows (a field a partner's newer edit
    // holds): the task is back on her devices, so it is shared again.
    { "OwnersNewestEditAfterHerDeleteSharesItAgain", R"(create or replace function
          zelto_private.owners_edit(payload jsonb, updated_at timestamptz) returns timestamptz language sql as $$
              select least((select max(zelto_private.time_of(e.value)) from jsonb_each(payload -> 'editedAt') e),
                           zelto_private.latest_edit(updated_at)) $$)",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, taskDatedAt(u"Gift ideas"_s, true, minutesOn(0)));
          QJsonObject gone = authoredRow(t.alice, u"task"_s, task, { { u"deletedAt"_s, minutesOn(2) } });
          gone.insert(u"operation"_s, u"delete"_s);
          t.asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { gone });
          QJsonObject back = taskDatedAt(u"Gift ideas, back"_s, true, minutesOn(0));
          back.insert(u"ownerEditedAt"_s, minutesOn(3));
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task, back);
          return t.whatBobReads().contains("Gift ideas, back");
      } },
    // Alice renames her shared task, and a delete she made before the rename reaches the server
    // after it: her devices keep the task, so it stays shared.
    { "OwnersOlderDeleteSentLateLeavesItShared", R"(create or replace function
          zelto_private.owners_edit(payload jsonb, updated_at timestamptz) returns timestamptz language sql as
          'select null::timestamptz')",
      [](HostedProjectRulesTest &t) {
          t.project().addPair(t.alice, t.bob, u"active"_s);
          const QUuid task = QUuid::createUuid();
          t.aliceWrites(QUuid::createUuid(), u"task"_s, task,
                        taskDatedAt(u"Gift ideas, wrapped"_s, true, minutesOn(5)));
          QJsonObject gone = authoredRow(t.alice, u"task"_s, task, { { u"deletedAt"_s, minutesOn(3) } });
          gone.insert(u"operation"_s, u"delete"_s);
          t.asAlice->send(HttpMethod::Post, u"/rest/v1/zelto_changes"_s, QJsonArray { gone });
          return t.whatBobReads().contains("Gift ideas, wrapped");
      } },
};

} // namespace

TEST_P(HostedProjectRulesTest, HoldsOnlyWhileTheSqlKeepsIt)
{
    const auto &[rule, removed] = GetParam();
    if (removed) {
        QString error;
        ASSERT_TRUE(project().executeAsOwner(QString::fromUtf8(rule.removal), &error)) << error.toStdString();
    }
    EXPECT_EQ(rule.held(*this), !removed);
}

INSTANTIATE_TEST_SUITE_P(Rules, HostedProjectRulesTest,
                         ::testing::Combine(::testing::ValuesIn(hostedRules), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<HostedRule, bool>> &info) {
                             return std::string(std::get<0>(info.param).name)
                                 + (std::get<1>(info.param) ? "_WithoutIt" : "");
                         });

// An invitation needs the partner's id and nothing else of them, and only a signed-in caller asks.
TEST_F(HostedProjectRulesTest, AnAddressFindsAnIdAndNothingMore)
{
    const QString lookUp = u"/rest/v1/rpc/find_profile_by_email"_s;
    const QJsonObject aliceByAddress { { u"p_email"_s, u"Alice@Example.org"_s } };
    EXPECT_EQ(asCarol->answer(HttpMethod::Post, lookUp, aliceByAddress),
              (QJsonArray { QJsonObject { { u"id"_s, idText(alice).toLower() } } }));
    EXPECT_EQ(asCarol->answer(HttpMethod::Post, lookUp, QJsonObject { { u"p_email"_s, u"alice@example"_s } }),
              QJsonArray());
    RawCaller anonymous(project(), project().apiKey(), headers());
    EXPECT_EQ(anonymous.send(HttpMethod::Post, lookUp, aliceByAddress), 401);
}

// A direction the REST layer does not know is refused, not read as ascending.
TEST_F(HostedProjectRulesTest, AnUnknownOrderDirectionIsRefused)
{
    EXPECT_EQ(asAlice->send(HttpMethod::Get, u"/rest/v1/zelto_changes?order=updated_at.sideways"_s), 400);
    EXPECT_EQ(asAlice->send(HttpMethod::Get, u"/rest/v1/zelto_changes?order=updated_at.desc,id"_s), 200);
}

// A partner's copy sends the owner's comment again (as it does when a task moves): that changes
// nothing of what the server tells partners, so the owner's later withdrawal still reaches them.
TEST_F(HostedProjectRulesTest, APartnersResendNeverHoldsBackTheOwnersWithdrawal)
{
    project().addPair(alice, bob, u"active"_s);
    const QUuid task = QUuid::createUuid();
    const QUuid comment = QUuid::createUuid();
    const QJsonObject note { { u"taskID"_s, idText(task) }, { u"text"_s, u"Wrap it in blue"_s } };
    aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
    aliceWrites(QUuid::createUuid(), u"comment"_s, comment, note);
    ASSERT_EQ(writes(*asBob, bob, u"comment"_s, comment, note), 201);

    aliceWrites(QUuid::createUuid(), u"task"_s, task, sharedTask(secret, false, 1));
    aliceWrites(QUuid::createUuid(), u"comment"_s, comment, note);
    const QJsonArray fromAlice =
        asBob->read(u"/rest/v1/zelto_changes?select=operation,payload&author_id=eq.%1"_s.arg(idText(alice)));
    QStringList operations;
    for (const auto &row : fromAlice)
        operations.append(row[u"operation"_s].toString());
    EXPECT_EQ(operations, (QStringList { u"delete"_s, u"delete"_s }));
    const QByteArray text = QJsonDocument(fromAlice).toJson(QJsonDocument::Compact);
    EXPECT_FALSE(text.contains("SECRET") || text.contains("Gift ideas") || text.contains("Wrap it in blue"))
        << text.toStdString();
}

// Knowing an id takes nothing: a record Bob wrote under an id before Alice did is his, Alice's
// record of that id stays hers, and neither reaches the other as a record, not even once they are
// paired.
TEST_F(RestServiceWriteRulesTest, AnIdWrittenFirstByAnotherAccountTakesNothingOfTheOwnersRecord)
{
    const QUuid task = QUuid::createUuid();
    const auto row = [&task](const QString &title, bool shared) {
        QJsonObject change = changeRow(QUuid::createUuid(), u"task"_s, task, QString());
        change.insert(u"payload"_s, sharedTask(title, shared));
        return QJsonArray { change };
    };
    ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/changes"_s, row(u"Bob's first"_s, true)), 204);
    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, row(secret, false)), 204);
    ASSERT_EQ(
        asAlice->send(HttpMethod::Post, u"/api/pairs/invite"_s, QJsonObject { { u"email"_s, u"bob@example.org"_s } }),
        204);
    ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 204);
    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, row(secret + u" (wrapped)"_s, false)), 204);

    // Nor once she shares it: Bob keeps his own record of the id, and hers reaches him no more than
    // his reaches her, as on the hosted project.
    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, row(u"Plumber on Friday"_s, true)), 204);

    const QByteArray bobReads = compact(asBob->read(u"/api/changes?limit=1000"_s));
    EXPECT_FALSE(bobReads.contains(secret.toUtf8())) << bobReads.toStdString();
    EXPECT_FALSE(bobReads.contains("Plumber on Friday")) << bobReads.toStdString();
    EXPECT_FALSE(compact(asAlice->read(u"/api/changes?limit=1000"_s)).contains("Bob's first"));
}

namespace {
// Alice's change of one record, as sent to the REST service.
QJsonArray restRow(const QString &kind, const QUuid &entity, const QJsonObject &payload)
{
    QJsonObject change = changeRow(QUuid::createUuid(), kind, entity, QString());
    change.insert(u"payload"_s, payload);
    return { change };
}
} // namespace

// Alice's phone, offline, renamed her shared list and its task before her laptop stopped sharing
// the list; the phone's older edits arrive after the unshare and share nothing again.
TEST_F(RestServiceWriteRulesTest, ADevicesOlderShareSentLateSharesNothingAgain)
{
    pairAliceWithBob();
    const QUuid household = QUuid::createUuid();
    const QUuid sink = QUuid::createUuid();
    const auto aliceSends = [this](const QJsonArray &rows) {
        ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, rows), 204);
    };
    aliceSends(restRow(u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0)));
    aliceSends(restRow(u"task"_s, sink, taskInListEditedAt(u"Fix sink"_s, household, 0)));
    ASSERT_TRUE(compact(asBob->read(u"/api/changes?limit=1000"_s)).contains("Fix sink"));

    aliceSends(restRow(u"list"_s, household, listEditedAt(u"Household"_s, false, 0, 2)));
    aliceSends(restRow(u"list"_s, household, listEditedAt(secret, true, 1, 0)));
    aliceSends(restRow(u"task"_s, sink, taskInListEditedAt(secret + u" task"_s, household, 1)));

    const QByteArray bobReads = compact(asBob->read(u"/api/changes?limit=1000"_s));
    EXPECT_FALSE(bobReads.contains("SECRET")) << bobReads.toStdString();
}

// Alice stops sharing her list and sends only the list: what it alone shared goes from Bob with
// it, and what she shares on its own stays.
TEST_F(RestServiceWriteRulesTest, AListThatStopsBeingSharedTakesItsTasksAndCommentsWithIt)
{
    pairAliceWithBob();
    const QUuid household = QUuid::createUuid();
    const QUuid sink = QUuid::createUuid();
    QJsonObject ownShared = taskInListEditedAt(u"Shared on its own"_s, household, 0);
    ownShared.insert(u"isShared"_s, true);
    for (const QJsonArray &rows : { restRow(u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0)),
                                    restRow(u"task"_s, sink, taskInListEditedAt(secret, household, 0)),
                                    restRow(u"task"_s, QUuid::createUuid(), ownShared),
                                    restRow(u"comment"_s, QUuid::createUuid(),
                                            { { u"taskID"_s, idText(sink) }, { u"text"_s, u"SECRET comment"_s } }) })
        ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s, rows), 204);
    ASSERT_TRUE(compact(asBob->read(u"/api/changes?limit=1000"_s)).contains("SECRET comment"));

    ASSERT_EQ(asAlice->send(HttpMethod::Post, u"/api/changes"_s,
                            restRow(u"list"_s, household, listEditedAt(u"Household"_s, false, 0, 2))),
              204);

    const QByteArray bobReads = compact(asBob->read(u"/api/changes?limit=1000"_s));
    EXPECT_FALSE(bobReads.contains("SECRET")) << bobReads.toStdString();
    EXPECT_TRUE(bobReads.contains("Shared on its own")) << bobReads.toStdString();
}

// Bob, her partner, writes Alice's task after she did: an edit of hers, never a record of his. It
// reaches her, and her later unshare still takes the task from him.
TEST_F(RestServiceWriteRulesTest, APartnersWriteOfTheOwnersIdTakesNothingOfIt)
{
    pairAliceWithBob();
    const QUuid task = QUuid::createUuid();
    ASSERT_EQ(
        asAlice->send(HttpMethod::Post, u"/api/changes"_s, restRow(u"task"_s, task, sharedTask(u"Gift ideas"_s, true))),
        204);
    ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/changes"_s,
                          restRow(u"task"_s, task, sharedTask(u"Gift ideas (Bob's edit)"_s, true))),
              204);
    ASSERT_EQ(
        asAlice->send(HttpMethod::Post, u"/api/changes"_s, restRow(u"task"_s, task, sharedTask(secret, false, 1))),
        204);

    EXPECT_TRUE(compact(asAlice->read(u"/api/changes?limit=1000"_s)).contains("Bob's edit"));
    const QByteArray bobReads = compact(asBob->read(u"/api/changes?limit=1000"_s));
    EXPECT_FALSE(bobReads.contains("SECRET")) << bobReads.toStdString();
    EXPECT_TRUE(bobReads.contains("\"operation\":\"delete\"")) << bobReads.toStdString();
}

namespace {
class RestServiceRulesTest;

// One rule of the REST service, as a hostile client would try to break it over HTTP.
struct RestRule {
    const char *name;
    std::function<bool(RestServiceRulesTest &)> held;

    friend void PrintTo(const RestRule &rule, std::ostream *out) { *out << rule.name; }
};

// Alice paired with Bob, and Carol, a stranger to Alice, on a fresh service for each rule.
class RestServiceRulesTest : public RestServiceWriteRulesTest, public ::testing::WithParamInterface<RestRule> {
public:
    using RestServiceWriteRulesTest::alice;
    using RestServiceWriteRulesTest::asAlice;
    using RestServiceWriteRulesTest::asBob;
    using RestServiceWriteRulesTest::bob;
    using RestServiceWriteRulesTest::pairAliceWithBob;

    void SetUp() override
    {
        RestServiceWriteRulesTest::SetUp();
        carol = m_harness.addAccount(u"carol@example.org"_s);
        asCarol = std::make_unique<RawCaller>(m_harness.log(), m_harness.tokens().issue(carol).access);
        pairAliceWithBob();
    }

    void pairBobWithCarol()
    {
        ASSERT_EQ(asBob->send(HttpMethod::Post, u"/api/pairs/invite"_s,
                              QJsonObject { { u"email"_s, u"carol@example.org"_s } }),
                  204);
        ASSERT_EQ(asCarol->send(HttpMethod::Post, u"/api/pairs/respond"_s, QJsonObject { { u"accept"_s, true } }), 204);
    }
    void endAliceAndBob() { ASSERT_EQ(asAlice->send(HttpMethod::Delete, u"/api/pairs"_s), 204); }
    int sends(RawCaller &caller, const QString &kind, const QUuid &entity, const QJsonObject &payload)
    {
        return caller.send(HttpMethod::Post, u"/api/changes"_s, restRow(kind, entity, payload));
    }
    // The rows the reader reads that the author wrote.
    [[nodiscard]] QJsonArray readOf(RawCaller &reader, const QUuid &author)
    {
        QJsonArray rows;
        const QJsonArray all = reader.read(u"/api/changes?limit=1000"_s);
        for (const auto &row : all) {
            if (QUuid::fromString(row[u"author_id"_s].toString()) == author)
                rows.append(row);
        }
        return rows;
    }
    [[nodiscard]] QByteArray readsOf(RawCaller &reader, const QUuid &author) { return compact(readOf(reader, author)); }
    [[nodiscard]] const RestService &service() const { return server(); }

    QUuid carol;
    std::unique_ptr<RawCaller> asCarol;
};

const RestRule restRules[] = {
    // A row holds what a change holds and no more, in any form: no member beside them, no payload
    // over the bound, whether an object or not; a profile holds a name's worth.
    { "ARowOrProfileHoldsNoMoreThanItsBound",
      [](RestServiceRulesTest &t) {
          QJsonArray padded = restRow(u"task"_s, QUuid::createUuid(), sharedTask(u"Padded"_s, true));
          QJsonObject row = padded.first().toObject();
          row.insert(u"padding"_s, QString(100, u'x'));
          QJsonObject stringly = restRow(u"account"_s, t.bob, {}).first().toObject();
          stringly.insert(u"payload"_s, QString(1100 * 1024, u'x'));
          return t.asBob->send(HttpMethod::Post, u"/api/changes"_s, QJsonArray { row }) == 413
              && t.asBob->send(HttpMethod::Post, u"/api/changes"_s, QJsonArray { stringly }) == 413
              && t.service().changeRows().isEmpty()
              && t.asBob->send(HttpMethod::Post, u"/api/profile"_s,
                               QJsonObject { { u"display_name"_s, QString(20000, u'x') } })
              == 400
              && t.asBob->send(HttpMethod::Post, u"/api/auth/signup"_s,
                               QJsonObject { { u"email"_s, u"dave@example.org"_s },
                                             { u"password"_s, u"secret"_s },
                                             { u"display_name"_s, QString(20000, u'x') } })
              == 400;
      } },
    // Bob dates his rename of Alice's shared task in 2999: she reads it as made at most a day after
    // the service took it.
    { "PartnerDatesAnEditFarAhead",
      [](RestServiceRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.sends(*t.asAlice, u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.sends(*t.asBob, u"task"_s, task, taskDatedAt(u"Renamed by Bob"_s, true, farFuture));
          const QByteArray read = t.readsOf(*t.asAlice, t.bob);
          return read.contains("Renamed by Bob") && !read.contains("2999");
      } },
    // Bob's copy stops sharing Alice's task, dated ahead: her copy reads the unshare as made when
    // the service took it.
    { "PartnersTimeDatesTheOwnersSharing",
      [](RestServiceRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.sends(*t.asAlice, u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          t.sends(*t.asBob, u"task"_s, task, taskDatedAt(u"Not ours"_s, false, farFuture));
          const QJsonArray read = t.readOf(*t.asAlice, t.bob);
          return read.size() == 1
              && read.first()[u"payload"_s][u"editedAt"_s][u"isShared"_s] == read.first()[u"updated_at"_s];
      } },
    // Bob writes Alice's private list as shared and moves her shared task into it: her copy reads
    // the task as taken out of her list, naming no list.
    { "PartnerFilesTheOwnersTaskIntoHerPrivateList",
      [](RestServiceRulesTest &t) {
          const QUuid household = QUuid::createUuid();
          const QUuid privateList = QUuid::createUuid();
          const QUuid sink = QUuid::createUuid();
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.sends(*t.asAlice, u"list"_s, privateList, listEditedAt(u"Alice private"_s, false, 0, 0));
          t.sends(*t.asAlice, u"task"_s, sink, taskInListEditedAt(u"Fix sink"_s, household, 0));
          t.sends(*t.asBob, u"list"_s, privateList, listEditedAt(u"Ours"_s, true, 1, 1));
          t.sends(*t.asBob, u"task"_s, sink, taskInListEditedAt(u"Fix sink (moved)"_s, privateList, 1));
          const QJsonArray read = t.readOf(*t.asAlice, t.bob);
          return read.size() == 1 && read.first()[u"payload"_s][u"title"_s] == u"Fix sink (moved)"_s
              && read.first()[u"payload"_s][u"listID"_s].isNull();
      } },
    // Alice stopped sharing her list; Carol, a stranger to her, writes its id as a shared list of
    // hers: Bob's task in it stays as private as Alice's list is.
    { "StrangerSharesTheOwnersListAgain",
      [](RestServiceRulesTest &t) {
          const QUuid household = QUuid::createUuid();
          const QUuid bobs = QUuid::createUuid();
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.sends(*t.asBob, u"task"_s, bobs, taskInListEditedAt(u"Bob's chore"_s, household, 0));
          const bool whileShared = t.readsOf(*t.asAlice, t.bob).contains("Bob's chore");
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, false, 0, 2));
          t.sends(*t.asCarol, u"list"_s, household, listEditedAt(u"Ours"_s, true, 3, 3));
          t.sends(*t.asBob, u"task"_s, bobs, taskInListEditedAt(u"written after unsharing"_s, household, 4));
          return whileShared && !t.readsOf(*t.asAlice, t.bob).contains("after unsharing");
      } },
    // Bob writes Alice's private task, whose id he learnt, as shared, and comments on it: Carol, his
    // other partner, reads nothing of it, and neither does Alice.
    { "PartnersCommentOnTheOwnersPrivateTask",
      [](RestServiceRulesTest &t) {
          t.pairBobWithCarol();
          const QUuid task = QUuid::createUuid();
          t.sends(*t.asAlice, u"task"_s, task, sharedTask(secret, false));
          t.sends(*t.asBob, u"task"_s, task, sharedTask(u"Ours now"_s, true));
          t.sends(*t.asBob, u"comment"_s, QUuid::createUuid(),
                  { { u"taskID"_s, idText(task) }, { u"text"_s, u"Bob's note"_s }, { u"isShared"_s, true } });
          return !t.readsOf(*t.asCarol, t.bob).contains("Bob's note")
              && !t.readsOf(*t.asAlice, t.bob).contains("Bob's note");
      } },
    // Bob wrote Alice's task while they were not paired; once paired again, his edit of what she
    // shares reaches her, and what he wrote meanwhile never does.
    { "PartnersEditAfterAnUnpairedWrite",
      [](RestServiceRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.sends(*t.asAlice, u"task"_s, task, sharedTask(u"H1 fix tap"_s, true));
          t.endAliceAndBob();
          t.sends(*t.asBob, u"task"_s, task, sharedTask(u"H1 (written while unpaired)"_s, true));
          t.pairAliceWithBob();
          t.sends(*t.asBob, u"task"_s, task, sharedTask(u"H1 (Bob's edit once paired)"_s, true, 1));
          const QByteArray read = t.readsOf(*t.asAlice, t.bob);
          return read.contains("once paired") && !read.contains("while unpaired");
      } },
    // Bob renames Alice's shared list: his edit reaches her, its name, colour and symbol alone.
    { "PartnerRenamesTheOwnersSharedList",
      [](RestServiceRulesTest &t) {
          const QUuid household = QUuid::createUuid();
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.sends(*t.asBob, u"list"_s, household, partnersListEdit(household));
          return readsOnlyTheListsLook(t.readOf(*t.asAlice, t.bob));
      } },
    // Carol, a stranger to Alice, renames her list, whose id she knows: nothing reaches Alice.
    { "StrangerRenamesTheOwnersList",
      [](RestServiceRulesTest &t) {
          const QUuid household = QUuid::createUuid();
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.sends(*t.asCarol, u"list"_s, household, partnersListEdit(household));
          return t.readOf(*t.asAlice, t.carol).isEmpty();
      } },
    // Alice's devices share and stop sharing her list at one instant: not sharing wins.
    { "NotSharingWinsATie",
      [](RestServiceRulesTest &t) {
          const QUuid household = QUuid::createUuid();
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, false, 1, 1));
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(secret, true, 1, 1));
          return !t.readsOf(*t.asBob, t.alice).contains("SECRET");
      } },
    // An older copy of Alice's task names no list at the instant her task was filed into her shared
    // list: a list wins a tie over none, so Bob still reads the task.
    { "AListWinsATieOverNone",
      [](RestServiceRulesTest &t) {
          const QUuid household = QUuid::createUuid();
          const QUuid task = QUuid::createUuid();
          t.sends(*t.asAlice, u"list"_s, household, listEditedAt(u"Household"_s, true, 0, 0));
          t.sends(*t.asAlice, u"task"_s, task, taskInListEditedAt(u"Fix the tap"_s, household, 1));
          QJsonObject inNoList = taskInListEditedAt(u"Fix the tap"_s, household, 1);
          inNoList.insert(u"listID"_s, QJsonValue::Null);
          t.sends(*t.asAlice, u"task"_s, task, inNoList);
          return t.readsOf(*t.asBob, t.alice).contains("Fix the tap");
      } },
    // Alice deletes her shared task; an older edit of it that a device sends late shares nothing
    // again.
    { "OlderEditAfterTheOwnersDelete",
      [](RestServiceRulesTest &t) {
          const QUuid task = QUuid::createUuid();
          t.sends(*t.asAlice, u"task"_s, task, sharedTask(u"Gift ideas"_s, true));
          QJsonObject gone = restRow(u"task"_s, task, { { u"deletedAt"_s, minutesOn(2) } }).first().toObject();
          gone.insert(u"operation"_s, u"delete"_s);
          t.asAlice->send(HttpMethod::Post, u"/api/changes"_s, QJsonArray { gone });
          t.sends(*t.asAlice, u"task"_s, task, sharedTask(secret, true, 1));
          return !t.readsOf(*t.asBob, t.alice).contains("SECRET");
      } },
};
} // namespace

TEST_P(RestServiceRulesTest, Holds)
{
    EXPECT_TRUE(GetParam().held(*this));
}

INSTANTIATE_TEST_SUITE_P(Rules, RestServiceRulesTest, ::testing::ValuesIn(restRules),
                         [](const ::testing::TestParamInfo<RestRule> &info) { return std::string(info.param.name); });
