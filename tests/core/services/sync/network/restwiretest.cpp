/*
 * Checks the pure conversions between the wire's JSON and the sync types, without a server: token
 * expiry, session replies, error texts, and rows pushed and pulled. Most tests run a table of
 * cases through one function, with SCOPED_TRACE naming the case that failed. Two helpers build
 * tokens around a chosen payload, so expiry can be tested against a fixed "now" instead of the
 * clock. The common thread is strictness: a required value of the wrong form refuses the whole
 * input, while an optional one is dropped or replaced.
 */
#include "core/services/sync/network/restwire.h"

#include "core/services/sync/remotechange.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// Joins header, payload and signature as unpadded base64url with dots between them. The signature
// is just the text "sig": isExpiring() accepts such tokens as current, so it reads the expiry
// without verifying who signed the token.
QString tokenWithPayload(const QByteArray &payload)
{
    const auto part = [](const QByteArray &bytes) {
        return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    };
    return QString::fromLatin1(part(R"({"alg":"none"})") + '.' + part(payload) + '.' + part("sig"));
}

QString tokenExpiringAt(qint64 seconds)
{
    return tokenWithPayload("{\"exp\":" + QByteArray::number(seconds) + "}");
}
} // namespace

// A token counts as expiring once fewer than 60 seconds are left: with exp = t + 60 it is still
// used, with t + 59 it is renewed.
TEST(RestWireTest, TokenExpiryAllowsAMinuteOfMargin)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    const qint64 t = now.toSecsSinceEpoch();
    struct Case {
        const char *label;
        QString token;
        bool expiring;
    };
    // Whatever can't be read counts as expiring. The text and four-part cases carry t + 600, ten
    // minutes ahead, so it is their form and not their time that makes the result true.
    const Case cases[] = {
        { "exactly 60 s left", tokenExpiringAt(t + 60), false },
        { "59 s left", tokenExpiringAt(t + 59), true },
        { "fractional exp", tokenWithPayload("{\"exp\":" + QByteArray::number(t + 600) + ".5}"), false },
        { "exp as text", tokenWithPayload("{\"exp\":\"" + QByteArray::number(t + 600) + "\"}"), true },
        { "no exp", tokenWithPayload("{\"sub\":\"x\"}"), true },
        { "payload is an array", tokenWithPayload("[1]"), true },
        { "two parts", u"a.b"_s, true },
        { "four parts", tokenExpiringAt(t + 600) + u".extra"_s, true },
        { "characters outside base64url", u"a.%%%%.c"_s, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RestWire::isExpiring(c.token, now), c.expiring);
    }
}

// An "exp" no date holds is never turned into a whole number; the token is renewed instead.
TEST(RestWireTest, AnExpiryOutsideTheRangeOfDatesCountsAsExpiring)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    struct Case {
        const char *exp;
        bool expiring;
    };
    // The accepted range ends with the last second of the year 9999: 253402300799 passes and one
    // more does not. The values 0 and -1 are simply long past, and 1700000600 is 600 seconds after
    // "now", well beyond the margin.
    const Case cases[] = {
        { "1e300", true },        { "-1e300", true }, { "1e400", true },
        { "9e15", true }, // a valid whole number of milliseconds, but in the year 285 million
        { "253402300800", true }, // the first second of the year 10000
        { "-1", true },           { "0", true },      { "253402300799", false }, // the last second of the year 9999
        { "1700000600", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exp);
        EXPECT_EQ(RestWire::isExpiring(tokenWithPayload(QByteArray("{\"exp\":") + c.exp + '}'), now), c.expiring);
    }
}

TEST(RestWireTest, PaddingIsRestoredBeforeDecoding)
{
    // Both payloads expire 100,000,000 seconds after this time. Since an unreadable token counts
    // as expiring, a false result means that the payload was decoded.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    // Payload lengths that need one and two "=" once encoded.
    for (const QByteArray &payload : { QByteArray("{\"exp\":1800000000}"), QByteArray("{\"exp\":1800000000} ") }) {
        SCOPED_TRACE(payload.constData());
        EXPECT_FALSE(RestWire::isExpiring(tokenWithPayload(payload), now));
    }
}

TEST(RestWireTest, SessionReplyIsReadStrictly)
{
    // Left without its closing brace on purpose, so that a case can add a display name before
    // closing the user object.
    const QByteArray user = R"("user":{"id":"0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f0","email":"ann@example.org")";
    struct Case {
        const char *label;
        QByteArray body;
        QString failure;
        QString email;
        QString name;
    };
    // The fallbacks differ: an empty name gives way to the e-mail, whereas a missing name or
    // e-mail gives way to what the user typed. Without usable tokens, a non-empty "error" text
    // from the server becomes the failure, and otherwise the general sentence does.
    const Case cases[] = {
        { "complete",
          R"({"access_token":"a","refresh_token":"r",)" + user + R"(,"display_name":"Ann"}})",
          {},
          u"ann@example.org"_s,
          u"Ann"_s },
        { "empty name falls back to the e-mail",
          R"({"access_token":"a","refresh_token":"r",)" + user + R"(,"display_name":""}})",
          {},
          u"ann@example.org"_s,
          u"ann@example.org"_s },
        { "no name takes the typed one",
          R"({"access_token":"a","refresh_token":"r",)" + user + "}}",
          {},
          u"ann@example.org"_s,
          u"Typed"_s },
        { "no e-mail takes the typed one",
          R"({"access_token":"a","refresh_token":"r","user":{"id":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0"}})",
          {},
          u"typed@example.org"_s,
          u"Typed"_s },
        { "not JSON", "<html>", u"Couldn't read the sign-in response."_s, {}, {} },
        { "an array", "[]", u"Couldn't read the sign-in response."_s, {}, {} },
        { "no tokens, server text", R"({"error":"Account locked."})", u"Account locked."_s, {}, {} },
        { "no tokens, no text", R"({"error":""})", u"Sign-in failed."_s, {}, {} },
        { "token of the wrong type",
          R"({"access_token":1,"refresh_token":"r",)" + user + "}}",
          u"Sign-in failed."_s,
          {},
          {} },
        { "id is no UUID",
          R"({"access_token":"a","refresh_token":"r","user":{"id":"42"}})",
          u"Sign-in failed."_s,
          {},
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const RestWire::SessionReplyResult result =
            RestWire::parseSessionReply(c.body, u"typed@example.org"_s, u"Typed"_s);
        EXPECT_EQ(result.failure, c.failure);
        // Reply and failure exclude each other: a reply is there exactly when the failure text is
        // empty. The case table relies on this by leaving the failure empty for the cases that
        // succeed.
        ASSERT_EQ(result.reply.has_value(), c.failure.isEmpty());
        if (result.reply) {
            EXPECT_EQ(result.reply->session.email, c.email);
            EXPECT_EQ(result.reply->session.displayName, c.name);
            EXPECT_EQ(result.reply->accessToken, u"a"_s);
        }
    }
}

// Unlike parseSessionReply(), sessionFromUser() fills no gaps: an empty name stays empty and a
// missing e-mail becomes an empty text. Only an id that can't be read refuses the object.
TEST(RestWireTest, UserObjectKeepsAnEmptyDisplayName)
{
    const auto session = [](const QByteArray &json) {
        return RestWire::sessionFromUser(QJsonDocument::fromJson(json).object());
    };
    const auto withEmptyName =
        session(R"({"id":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0","email":"a@b.c","display_name":""})");
    ASSERT_TRUE(withEmptyName);
    EXPECT_EQ(withEmptyName->displayName, u""_s);
    const auto withoutEmail = session(R"({"id":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0"})");
    ASSERT_TRUE(withoutEmail);
    EXPECT_EQ(withoutEmail->email, u""_s);
    EXPECT_FALSE(session(R"({"id":7})"));
}

// A text counts as the server's message only if it is a non-empty string under "error" in an
// object. Anything else gives nothing, so that the caller can use the general sentence with the
// status in it.
TEST(RestWireTest, ServerMessageIsANonEmptyErrorText)
{
    EXPECT_EQ(RestWire::serverMessage(R"({"error":"Nope."})"), u"Nope."_s);
    EXPECT_EQ(RestWire::serverMessage(R"({"error":""})"), std::nullopt);
    EXPECT_EQ(RestWire::serverMessage(R"({"error":3})"), std::nullopt);
    EXPECT_EQ(RestWire::serverMessage(R"(["error"])"), std::nullopt);
    EXPECT_EQ(RestWire::genericStatusMessage(403),
              u"Something went wrong on the server (error 403). Try again in a moment."_s);
}

TEST(RestWireTest, RowIdDependsOnTheChangeAndNotOnItsClientTime)
{
    RemoteChange change { u"task"_s,
                          QUuid::fromString(u"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0"_s),
                          u"upsert"_s,
                          std::nullopt,
                          QDateTime::fromString(u"2025-01-01T00:00:00.000Z"_s, Qt::ISODateWithMs),
                          std::nullopt,
                          std::nullopt,
                          std::nullopt,
                          QUuid::fromString(u"ABCDEF01-2345-4678-89AB-CDEF01234567"_s) };
    // A fixed expected id pins the derivation itself. Comparing two computed ids would still pass
    // if both changed in the same way, while rows already stored would no longer match.
    EXPECT_EQ(RestWire::deterministicID(change), QUuid::fromString(u"2D1BD7DB-DD16-420B-BD41-D9BC405A7970"_s));

    // Only the client time differs here, by five seconds, and the id must stay the same. The
    // payload, compared below, must change it.
    RemoteChange later = change;
    later.clientUpdatedAt = change.updatedAt.addSecs(5);
    EXPECT_EQ(RestWire::deterministicID(later), RestWire::deterministicID(change));
    RemoteChange withPayload = change;
    withPayload.payload = QByteArray(R"({"a":1})");
    RemoteChange otherPayload = change;
    otherPayload.payload = QByteArray(R"({"a":2})");
    EXPECT_NE(RestWire::deterministicID(withPayload), RestWire::deterministicID(otherPayload));

    // The copy has no device, no client time and a payload that is not JSON. The first and the
    // last become null, and the client time falls back to the change's own time.
    RemoteChange anonymous = change;
    anonymous.deviceID.reset();
    anonymous.payload = QByteArray("not json");
    const QJsonObject row = RestWire::changeRow(anonymous);
    // isNull() is false for a key that isn't there, so this also shows that the column is sent as
    // an explicit null.
    EXPECT_TRUE(row.value(u"device_id"_s).isNull());
    EXPECT_TRUE(row.value(u"payload"_s).isNull());
    EXPECT_EQ(row.value(u"client_updated_at"_s), row.value(u"updated_at"_s));
    EXPECT_EQ(row.value(u"updated_at"_s).toString(), u"2025-01-01T00:00:00.000Z"_s);
    EXPECT_EQ(row.keys().size(), 8);
    EXPECT_EQ(RestWire::changeRow(withPayload).value(u"payload"_s).toObject().value(u"a"_s).toInt(), 1);
}

TEST(RestWireTest, PulledRowsAreDecodedStrictly)
{
    const auto decode = [](const QByteArray &json) {
        return RestWire::decodeChange(QJsonDocument::fromJson(json).object());
    };
    // Has neither braces nor "updated_at", so each case can supply or leave out the time.
    const QByteArray base =
        R"("entity_kind":"task","entity_id":"0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0","operation":"upsert")";
    // The time has a space in place of the "T" and an offset in place of the "Z", and must still
    // give the same instant. The unreadable author is dropped without losing the row, and an array
    // is accepted as payload.
    const auto full = decode(
        "{" + base + R"(,"id":"r1","updated_at":"2025-03-14 09:26:53.589+00:00","author_id":"x","payload":[1]})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rowID, u"r1"_s);
    EXPECT_EQ(full->authorID, std::nullopt);
    EXPECT_EQ(full->payload, QByteArray("[1]"));
    EXPECT_EQ(full->updatedAt, QDateTime::fromString(u"2025-03-14T09:26:53.589Z"_s, Qt::ISODateWithMs));
    // A row without a readable time is refused, as is one whose entity id is no UUID.
    EXPECT_FALSE(decode("{" + base + "}"));
    EXPECT_FALSE(decode("{" + base + R"(,"updated_at":"yesterday"})"));
    EXPECT_FALSE(
        decode(R"({"entity_kind":"task","entity_id":"42","operation":"upsert","updated_at":"2025-01-01T00:00:00Z"})"));
    // A payload that is a bare string is dropped, and the row itself is kept.
    EXPECT_EQ(decode("{" + base + R"(,"updated_at":"2025-01-01T00:00:00Z","payload":"text"})")->payload, std::nullopt);
}
