/*
 * Covers the small value types that sync code passes around, and the behaviour a back end gets
 * without writing its own. RemoteChange and SyncSession are taken to JSON and back, and then
 * decoded from objects with one key removed or spoiled. The last tests run the stub's coroutines
 * to their end and look at the results: partner connections built from the partner status, a pull
 * that disregards the row id, and account operations that fail with a fixed message.
 */
#include "core/services/sync/remotechange.h"
#include "core/services/sync/syncstatus.h"
#include "platform/uuidtext.h"
#include "tests/support/coroutinerunner.h"
#include "tests/support/printers.h"
#include "tests/support/syncbackendstub.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QDateTime at(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, QTimeZone::utc());
}

// Fills only what a change must have and leaves the optional members unset. Each call draws a new
// entity id, so two changes made here differ even at the same time.
RemoteChange upsertAt(const QDateTime &updatedAt, const QString &kind = u"task"_s)
{
    RemoteChange change;
    change.entityKind = kind;
    change.entityID = QUuid::createUuid();
    change.operation = u"upsert"_s;
    change.updatedAt = updatedAt;
    return change;
}

const SyncSession me { QUuid::createUuid(), u"me@example.org"_s, u"Me"_s };
} // namespace

TEST(RemoteChangeTest, AMinimalChangeEncodesToItsFourRequiredKeysAndBack)
{
    const RemoteChange change = upsertAt(at(1'741'939'613'250));
    const QJsonObject object = change.toJson();
    QStringList keys = object.keys();
    keys.sort();
    // Unset optional members are left out altogether, not written as null.
    EXPECT_EQ(keys, (QStringList { u"entityID"_s, u"entityKind"_s, u"operation"_s, u"updatedAt"_s }));
    EXPECT_EQ(RemoteChange::fromJson(object), change);
}

TEST(RemoteChangeTest, AFullChangeRoundTripsWithReferenceSecondsAndBase64)
{
    const RemoteChange change { u"comment"_s,          QUuid::createUuid(), u"delete"_s, QByteArray("{\"id\":1}"),
                                at(1'000'000'000'123), at(999'999'999'000), u"42"_s,     QUuid::createUuid(),
                                QUuid::createUuid() };
    const QJsonObject object = change.toJson();
    // Times are written as seconds since the start of 2001 in UTC, which is 978,307,200 s after
    // the Unix epoch: 1,000,000,000.123 - 978,307,200 = 21,692,800.123. A double cannot hold that
    // fraction exactly, hence the tolerance. The equality below still asks for the same
    // millisecond after decoding.
    EXPECT_NEAR(object.value(u"updatedAt"_s).toDouble(), 21'692'800.123, 1e-6);
    EXPECT_EQ(object.value(u"payload"_s).toString(), u"eyJpZCI6MX0="_s);
    EXPECT_EQ(RemoteChange::fromJson(object), change);
}

TEST(RemoteChangeTest, DecodingRejectsMissingAndWrongTypedKeys)
{
    const QJsonObject valid = upsertAt(at(1'741'939'613'000)).toJson();
    struct Case {
        const char *name;
        QString key;
        QJsonValue value; // undefined removes the key
    };
    // Optional members are checked as strictly as required ones: payload and rowID may be missing,
    // but a number in their place rejects the whole change instead of counting as absent. Unlike
    // record dates, updatedAt must be a number, so ISO text fails.
    const Case cases[] = {
        { "no updatedAt", u"updatedAt"_s, QJsonValue::Undefined },
        { "no entityKind", u"entityKind"_s, QJsonValue::Undefined },
        { "updatedAt as text", u"updatedAt"_s, u"2025-01-01T00:00:00Z"_s },
        { "entityID not a UUID", u"entityID"_s, u"task-1"_s },
        { "payload not Base64", u"payload"_s, u"%%%"_s },
        { "payload as a number", u"payload"_s, 3 },
        { "rowID as a number", u"rowID"_s, 7 },
        { "authorID not a UUID", u"authorID"_s, u"me"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject object = valid;
        if (c.value.isUndefined())
            object.remove(c.key);
        else
            object.insert(c.key, c.value);
        EXPECT_FALSE(RemoteChange::fromJson(object));
    }
}

TEST(SyncSessionTest, RoundTripsAndRequiresEveryKey)
{
    const SyncSession session { QUuid::createUuid(), u"ann@example.org"_s, u"Ann"_s };
    EXPECT_EQ(SyncSession::fromJson(session.toJson()), session);
    for (const QString &key : { u"accountID"_s, u"email"_s, u"displayName"_s }) {
        SCOPED_TRACE(key.toStdString());
        // Start from a complete object each time, so that only one key is missing per round.
        QJsonObject object = session.toJson();
        object.remove(key);
        EXPECT_FALSE(SyncSession::fromJson(object));
    }
}

TEST(SyncStatusTest, ErrorsAreEqualOnlyWithTheSameMessage)
{
    EXPECT_EQ(SyncStatus::error(u"a"_s), SyncStatus::error(u"a"_s));
    EXPECT_NE(SyncStatus::error(u"a"_s), SyncStatus::error(u"b"_s));
    // The kind of status takes part in the comparison, not just the message, so an error without
    // text still differs from idle.
    EXPECT_NE(SyncStatus::error(QString()), SyncStatus::idle());
    EXPECT_EQ(SyncStatus::disabled(), SyncStatus::disabled());
}

TEST(SyncBackendErrorTest, FixedTextsAndNetworkMessagesAreShownAsTheyStand)
{
    EXPECT_EQ(SyncBackendError::notConfigured().localizedDescription(), u"Sync backend is not configured."_s);
    EXPECT_EQ(SyncBackendError::unauthorized().localizedDescription(), u"Signed out. Please sign in again."_s);
    EXPECT_EQ(SyncBackendError::network(u"Server said no"_s).localizedDescription(), u"Server said no"_s);
}

TEST(SyncBackendDefaultsTest, PartnerConnectionsComeFromTheOnePartnerUnlessItIsNone)
{
    const SyncSession ann { QUuid::createUuid(), u"ann@example.org"_s, u"Ann"_s };
    struct Case {
        const char *name;
        PartnerStatus status;
        QList<PartnerConnection> expected;
    };
    // A connection needs both a status other than none and a partner session; either one alone
    // gives an empty list. When both are there, the single connection takes the partner's account
    // id as its own id and repeats the status text.
    const Case cases[] = {
        { "status none with a partner", { u"none"_s, ann }, {} },
        { "connected without a partner", { u"connected"_s, std::nullopt }, {} },
        { "connected", { u"connected"_s, ann }, { { ann.accountID, u"connected"_s, ann } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SyncBackendStub backend;
        backend.partner = c.status;
        const auto result = runToEnd(backend.partnerConnections(me));
        ASSERT_TRUE(result.isOk());
        EXPECT_EQ(result.value(), c.expected);
    }
}

TEST(SyncBackendDefaultsTest, ThePullWithARowIDIgnoresIt)
{
    SyncBackendStub backend;
    // The lower bound is exclusive: a pull from 1000 skips the change stamped 1000 and returns
    // only the one at 2000.
    backend.stored = { upsertAt(at(1000)), upsertAt(at(2000)) };
    // No row id, a number-like one and an arbitrary one must all give the same answer, since this
    // default goes by time alone.
    for (const std::optional<QString> &rowID :
         { std::optional<QString>(), std::optional(u"1"_s), std::optional(u"zz"_s) }) {
        const auto result = runToEnd(backend.pull(at(1000), rowID, me));
        ASSERT_TRUE(result.isOk());
        ASSERT_FALSE(backend.stored.isEmpty());
        EXPECT_EQ(result.value(), QList<RemoteChange> { backend.stored.last() });
    }
}

TEST(SyncBackendDefaultsTest, AccountOperationsTheBackEndLacksFailWithTheirMessages)
{
    SyncBackendStub backend;
    const auto deleted = runToEnd(backend.deleteAccount(me));
    const auto reset = runToEnd(backend.requestPasswordReset(u"me@example.org"_s));
    const auto resent = runToEnd(backend.resendVerificationEmail(me));
    ASSERT_FALSE(deleted.isOk());
    ASSERT_FALSE(reset.isOk());
    ASSERT_FALSE(resent.isOk());
    EXPECT_EQ(deleted.error(), SyncBackendError::network(u"Account deletion isn't available for this sync method."_s));
    EXPECT_EQ(reset.error(), SyncBackendError::network(u"Password reset isn't available for this sync method."_s));
    EXPECT_EQ(resent.error(), SyncBackendError::network(u"Email verification isn't available for this sync method."_s));
    // Having no answer differs from answering false: the result is empty, so a caller can tell
    // unknown from unverified.
    EXPECT_EQ(runToEnd(backend.emailVerified(me)), std::nullopt);
}
