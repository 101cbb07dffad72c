/*
 * Builds and reads the messages of the hosted project: sign-in replies, user records, change rows
 * and the frames of its live feed. It holds no state and sends nothing itself; callers pass in
 * bodies and get back values, addresses or bytes. Change rows build on ChangeRow, adding a row id
 * and author and carrying the client's edit time inside the payload, from which decoding takes it
 * out again.
 */
#include "core/services/sync/network/hostedwire.h"

#include "core/services/records/synctimestamp.h"
#include "core/services/sync/network/changerow.h"
#include "core/services/sync/network/jsonreplies.h"
#include "core/services/sync/network/serviceclient.h"
#include "platform/uuidtext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {
// Shared by changeRow, which adds this member to the payload, and decodeChange, which removes it;
// both must use the same name or the time stays behind in the payload.
const QString editTimeKey = u"clientUpdatedAt"_s;

QString textOr(const QJsonValue &value, const QString &fallback)
{
    return value.isString() ? value.toString() : fallback;
}

// The reference number travels as text: 3 goes out as "3".
QByteArray message(const QString &topic, const QString &event, const QJsonObject &payload, int ref)
{
    const QJsonObject frame {
        { u"topic"_s, topic }, { u"event"_s, event }, { u"payload"_s, payload }, { u"ref"_s, QString::number(ref) }
    };
    return QJsonDocument(frame).toJson(QJsonDocument::Compact);
}
} // namespace

std::optional<QString> HostedWire::serverMessage(const QByteArray &body)
{
    return JsonReplies::firstText(
        body, { u"error_description"_s, u"msg"_s, u"message"_s, u"error"_s, u"hint"_s, u"details"_s });
}

// Puts the leading slash in front itself, so callers pass paths without one, like "rest/v1/rpc/…".
QUrl HostedWire::url(const QUrl &base, const QString &path, const QList<std::pair<QString, QString>> &query)
{
    return ServiceClient::url(base, u'/' + path, query);
}

SessionReplyResult HostedWire::parseSessionReply(const QByteArray &body, const QString &fallbackEmail,
                                                 const std::optional<QString> &fallbackName)
{
    const std::optional<QJsonObject> object = JsonReplies::object(body);
    if (!object)
        return { std::nullopt, QCoreApplication::translate("HostedWire", "Couldn't read the sign-in response.") };
    const QJsonValue access = object->value(u"access_token"_s);
    const QJsonValue refresh = object->value(u"refresh_token"_s);
    // A reply without both tokens may be an error in JSON form, so the server's own words are
    // preferred over the general text.
    if (!access.isString() || !refresh.isString())
        return { std::nullopt,
                 serverMessage(body).value_or(QCoreApplication::translate("HostedWire", "Sign-in failed.")) };
    const QJsonValue userValue = object->value(u"user"_s);
    const QJsonObject user = userValue.toObject();
    const std::optional<QUuid> id = JsonReplies::uuid(user.value(u"id"_s));
    if (!userValue.isObject() || !id)
        return { std::nullopt, QCoreApplication::translate("HostedWire", "The server did not return a user id.") };
    const QString email = textOr(user.value(u"email"_s), fallbackEmail);
    const QJsonValue name = user.value(u"user_metadata"_s).toObject().value(u"display_name"_s);
    // The name comes from the user's metadata, then from the caller's fallback, and last from the
    // email, which may itself be the fallback email.
    const QString displayName = name.isString() ? name.toString() : fallbackName.value_or(email);
    return { SessionReply { access.toString(), refresh.toString(), { *id, email, displayName } }, {} };
}

std::optional<SyncSession> HostedWire::parseUser(const QByteArray &body)
{
    const std::optional<QJsonObject> user = JsonReplies::object(body);
    const std::optional<QUuid> id = user ? JsonReplies::uuid(user->value(u"id"_s)) : std::nullopt;
    if (!id)
        return std::nullopt;
    // There is no fallback here: a user without an email gets an empty one, and an empty name too
    // unless the metadata has one.
    const QString email = textOr(user->value(u"email"_s), QString());
    return SyncSession { *id, email,
                         textOr(user->value(u"user_metadata"_s).toObject().value(u"display_name"_s), email) };
}

QJsonObject HostedWire::changeRow(const RemoteChange &change, const SyncSession &session)
{
    QJsonObject row = ChangeRow::encode(change);
    // The id is new on every call, so encoding the same change twice gives two different rows.
    row.insert(u"id"_s, UuidText::format(QUuid::createUuid()));
    row.insert(u"author_id"_s, UuidText::format(change.authorID.value_or(session.accountID)));
    const QJsonValue payload = row.value(u"payload"_s);
    // Only an object can take the extra member. With any other payload the edit time is left out
    // and the row goes as encoded.
    if (change.clientUpdatedAt && payload.isObject()) {
        QJsonObject stamped = payload.toObject();
        stamped.insert(editTimeKey, SyncTimestamp::formatFractional(*change.clientUpdatedAt));
        row.insert(u"payload"_s, stamped);
    }
    return row;
}

std::optional<RemoteChange> HostedWire::decodeChange(const QJsonObject &row)
{
    std::optional<RemoteChange> change = ChangeRow::decode(row);
    const QJsonValue payloadValue = row.value(u"payload"_s);
    if (!change || !payloadValue.isObject())
        return change;
    QJsonObject payload = payloadValue.toObject();
    const QJsonValue editTime = payload.take(editTimeKey);
    // A payload without the edit time keeps the bytes that ChangeRow::decode produced, with no
    // second conversion.
    if (editTime.isUndefined())
        return change;
    // The member is gone from the payload even when its time can't be read; the change then simply
    // has no edit time.
    change->clientUpdatedAt = editTime.isString() ? SyncTimestamp::parse(editTime.toString()) : std::nullopt;
    change->payload = JsonReplies::payloadBytes(payload);
    return change;
}

QUrl HostedWire::socketUrl(const QUrl &base, const QString &apiKey)
{
    QUrl socket = url(base, u"realtime/v1/websocket"_s, { { u"apikey"_s, apiKey }, { u"vsn"_s, u"1.0.0"_s } });
    // Plain http maps to ws and every other scheme to wss, so only an unencrypted base gives an
    // unencrypted socket.
    socket.setScheme(base.scheme() == u"http" ? u"ws"_s : u"wss"_s);
    return socket;
}

QByteArray HostedWire::joinMessage(const QString &accessToken, int ref)
{
    // The asterisk asks for inserts, updates and deletes alike. The account's access token goes in
    // the join payload, while the address of the socket carries the project key.
    const QJsonObject change { { u"event"_s, u"*"_s },
                               { u"schema"_s, u"public"_s },
                               { u"table"_s, u"zelto_changes"_s } };
    const QJsonObject payload { { u"config"_s, QJsonObject { { u"postgres_changes"_s, QJsonArray { change } } } },
                                { u"access_token"_s, accessToken } };
    return message(u"realtime:public:zelto_changes"_s, u"phx_join"_s, payload, ref);
}

// Goes to the connection's own topic rather than the table's, with an empty payload.
QByteArray HostedWire::heartbeatMessage(int ref)
{
    return message(u"phoenix"_s, u"heartbeat"_s, {}, ref);
}

// Looks only at the event name and never at the row. Replies to a join or heartbeat, frames
// without a text event and unreadable frames all give false.
bool HostedWire::isDataChangeFrame(const QByteArray &frame)
{
    const std::optional<QJsonObject> object = JsonReplies::object(frame);
    if (!object)
        return false;
    const QJsonValue event = object->value(u"event"_s);
    static const QStringList changeEvents { u"postgres_changes"_s, u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s };
    return event.isString() && changeEvents.contains(event.toString());
}
