/*
 * Translates between the REST sync service's JSON and the program's sessions, changes and partner
 * pairs, keeping no state and sending nothing itself. Replies are read member by member with their
 * types checked, so one that can't be used ends as an empty optional, an empty list or a failure
 * text. A change goes out through changeRow(), which adds an id computed from the change's own
 * content, and comes back through decodeChange(). decodePairs() takes two reply shapes and reads
 * the partner of both through the same helper, which builds on sessionFromUser().
 */
#include "core/services/sync/network/restwire.h"

#include "core/services/records/synctimestamp.h"
#include "core/services/sync/network/changerow.h"
#include "core/services/sync/network/jsonreplies.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {
// Tokens are renewed this long before they run out.
constexpr qint64 expiryMarginSeconds = 60;
// 9999-12-31T23:59:59Z, the last second of four-digit years.
constexpr double latestExpirySeconds = 253'402'300'799.0;
} // namespace

std::optional<QString> RestWire::serverMessage(const QByteArray &body)
{
    return JsonReplies::firstText(body, { u"error"_s });
}

QString RestWire::genericStatusMessage(int status)
{
    return QCoreApplication::translate("RestWire",
                                       "Something went wrong on the server (error %1). Try again in a moment.")
        .arg(status);
}

bool RestWire::isExpiring(QStringView token, const QDateTime &now)
{
    // Empty parts are dropped before counting, so "a..c" has two parts and counts as expiring.
    const QList<QStringView> parts = token.split(u'.', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return true;
    // The payload is base64url text without padding. Its two special characters are mapped back to
    // plain base64 and "=" is appended up to a multiple of four: six characters gain two.
    QByteArray payload = parts[1].toLatin1();
    payload.replace('-', '+').replace('_', '/');
    while (payload.size() % 4 != 0)
        payload.append('=');
    // Decoding stops at a stray character instead of skipping it, so a damaged payload means
    // renewal and not a wrong time.
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return true;
    // Text that is no JSON gives a null document whose object is empty, so the test below catches
    // it together with a missing "exp".
    const QJsonDocument document = QJsonDocument::fromJson(*decoded);
    const QJsonValue exp = document.object().value(u"exp"_s);
    if (!document.isObject() || !exp.isDouble())
        return true;
    // Checked before it becomes a whole number: a time no date holds counts as expiring.
    const double seconds = exp.toDouble();
    // The range also keeps the conversion below in bounds: the latest second times 1000 still fits
    // a qint64 with room to spare.
    if (!(seconds >= 0.0 && seconds <= latestExpirySeconds))
        return true;
    // Fractions of a second survive as milliseconds. With an expiry at second 1000, the token is
    // still usable at second 940 (1000 < 1000 is false) and expiring at 941 (1000 < 1001).
    const QDateTime expiry = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), QTimeZone::utc());
    return expiry < now.addSecs(expiryMarginSeconds);
}

std::optional<SyncSession> RestWire::sessionFromUser(const QJsonObject &user)
{
    const std::optional<QUuid> accountID = JsonReplies::uuid(user.value(u"id"_s));
    if (!accountID)
        return std::nullopt;
    const QJsonValue email = user.value(u"email"_s);
    const QJsonValue name = user.value(u"display_name"_s);
    const QString emailText = email.isString() ? email.toString() : QString();
    return SyncSession { *accountID, emailText, name.isString() ? name.toString() : emailText };
}

SessionReplyResult RestWire::parseSessionReply(const QByteArray &body, const QString &fallbackEmail,
                                               const std::optional<QString> &fallbackName)
{
    // A body that is no JSON object gets its own text. An object lacking a token or a valid
    // account is taken for a refusal, so the server's "error" text is shown before the general
    // one.
    const std::optional<QJsonObject> object = JsonReplies::object(body);
    if (!object)
        return { std::nullopt, QCoreApplication::translate("RestWire", "Couldn't read the sign-in response.") };
    const QJsonValue access = object->value(u"access_token"_s);
    const QJsonValue refresh = object->value(u"refresh_token"_s);
    const QJsonObject user = object->value(u"user"_s).toObject();
    const std::optional<QUuid> accountID = JsonReplies::uuid(user.value(u"id"_s));
    if (!access.isString() || !refresh.isString() || !object->value(u"user"_s).isObject() || !accountID)
        return { std::nullopt,
                 serverMessage(body).value_or(QCoreApplication::translate("RestWire", "Sign-in failed.")) };

    const QJsonValue email = user.value(u"email"_s);
    const QString emailText = email.isString() ? email.toString() : fallbackEmail;
    const QJsonValue name = user.value(u"display_name"_s);
    // The name comes from the reply, then from the caller's fallback, then from the e-mail. An
    // empty name from either of the first two gives way to the e-mail as well.
    QString displayName = name.isString() ? name.toString() : fallbackName.value_or(emailText);
    if (displayName.isEmpty())
        displayName = emailText;
    return { SessionReply { access.toString(), refresh.toString(), { *accountID, emailText, displayName } }, {} };
}

QByteArray RestWire::textBody(std::initializer_list<std::pair<QString, QString>> members)
{
    QJsonObject object;
    // A key given twice keeps its last value, as insert() replaces the earlier one.
    for (const auto &[key, value] : members)
        object.insert(key, value);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QUuid RestWire::deterministicID(const RemoteChange &change)
{
    // The id hashes the kind, entity, operation, time, device and payload. A change to their order
    // or text form would give a change already pushed a new id when it is sent again. The client
    // time and row id have no part in it.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QString deviceText = change.deviceID ? UuidText::format(*change.deviceID) : QString();
    // Each text is closed by a zero byte so that field borders count: "ab" with "c" and "a" with
    // "bc" hash differently. A missing device still adds its zero byte.
    for (const QString &text : { change.entityKind, UuidText::format(change.entityID), change.operation,
                                 SyncTimestamp::formatFractional(change.updatedAt), deviceText }) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\0", 1));
    }
    if (change.payload)
        hash.addData(*change.payload);
    // The first 16 of the 32 hash bytes become a UUID, with the version 4 and variant bits forced
    // in: 0xAB in byte 6 turns into 0x4B, 0xFF in byte 8 into 0xBF.
    QByteArray bytes = hash.result().left(16);
    bytes[6] = char((bytes[6] & 0x0F) | 0x40);
    bytes[8] = char((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(bytes);
}

QJsonObject RestWire::changeRow(const RemoteChange &change)
{
    QJsonObject row = ChangeRow::encode(change);
    row.insert(u"id"_s, UuidText::format(deterministicID(change)));
    // A change without a client time sends its update time here, so the member is present in each
    // pushed row.
    row.insert(u"client_updated_at"_s,
               SyncTimestamp::formatFractional(change.clientUpdatedAt.value_or(change.updatedAt)));
    return row;
}

std::optional<RemoteChange> RestWire::decodeChange(const QJsonObject &row)
{
    std::optional<RemoteChange> change = ChangeRow::decode(row);
    if (!change)
        return std::nullopt;
    // These two members are optional: one that is missing or of the wrong type leaves its field
    // empty and doesn't reject the row.
    const QJsonValue clientTime = row.value(u"client_updated_at"_s);
    const QJsonValue id = row.value(u"id"_s);
    change->clientUpdatedAt = clientTime.isString() ? SyncTimestamp::parse(clientTime.toString()) : std::nullopt;
    change->rowID = id.isString() ? std::optional(id.toString()) : std::nullopt;
    return change;
}

namespace {
// The partner a pair names. Whom the user invited is only the address they typed until that
// person accepts: no account.
std::optional<SyncSession> partnerIn(const QJsonObject &pair)
{
    const QJsonObject shown = pair.value(u"partner"_s).toObject();
    if (std::optional<SyncSession> partner = RestWire::sessionFromUser(shown))
        return partner;
    const QJsonValue email = shown.value(u"email"_s);
    // Only an outgoing invitation may lack an account. It gets a null account id, and the address
    // serves as e-mail and name.
    if (pair.value(u"status"_s) != QJsonValue(u"invited-outgoing"_s) || !email.isString())
        return std::nullopt;
    return SyncSession { QUuid(), email.toString(), email.toString() };
}
} // namespace

QList<PartnerConnection> RestWire::decodePairs(const QByteArray &body)
{
    const std::optional<QJsonObject> reply = JsonReplies::object(body);
    if (!reply)
        return {};
    const QJsonValue pairs = reply->value(u"pairs"_s);
    const QJsonArray pairList = pairs.toArray();
    // An empty "pairs" list passes this test and gives no connections, without a look at the older
    // form. A single entry that is no object fails it, and the older form is tried instead.
    const bool pairsAreObjects = pairs.isArray()
        && std::all_of(pairList.cbegin(), pairList.cend(), [](const QJsonValue &v) { return v.isObject(); });
    QList<PartnerConnection> connections;
    if (pairsAreObjects) {
        for (const auto &value : pairList) {
            const QJsonObject pair = value.toObject();
            const std::optional<QUuid> id = JsonReplies::uuid(pair.value(u"id"_s));
            const QJsonValue status = pair.value(u"status"_s);
            const std::optional<SyncSession> partner = partnerIn(pair);
            // An entry without a valid id, status or partner is left out alone; the others stay.
            if (id && status.isString() && partner)
                connections.append({ *id, status.toString(), *partner });
        }
        return connections;
    }
    const QJsonValue status = reply->value(u"status"_s);
    if (!status.isString() || status.toString() == u"none" || !reply->value(u"partner"_s).isObject())
        return {};
    // In the older form the reply itself is the pair, so status and partner are read from its top
    // level.
    const std::optional<SyncSession> partner = partnerIn(*reply);
    if (!partner)
        return {};
    // Answers and disconnects need the pair's id; only a service that gives none gets the partner's.
    const QUuid id = JsonReplies::uuid(reply->value(u"id"_s)).value_or(partner->accountID);
    return { { id, status.toString(), *partner } };
}
