#include "tests/servers/hostedproject.h"

#include "tests/servers/rowquery.h"

#include <QJsonDocument>
#include <QTcpSocket>
#include <algorithm>
#include <sys/socket.h>

using namespace Qt::StringLiterals;

namespace {
QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces); // the database writes UUIDs in lower case
}

ServerReply failure(int status, const QJsonObject &body)
{
    return ServerReply::json(body, status);
}

ServerReply policyRefusal(const QString &table)
{
    return failure(403,
                   { { u"code"_s, u"42501"_s },
                     { u"message"_s, u"new row violates row-level security policy for table \"%1\""_s.arg(table) } });
}

bool sameID(const QJsonValue &value, const QUuid &id)
{
    return QUuid::fromString(value.toString()) == id;
}

// Tells the caller how many rows a change touched, when it asked to be told.
ServerReply changedRows(const LoggedRequest &request, qsizetype count)
{
    ServerReply reply = ServerReply::empty();
    if (request.header("Prefer").contains("count=exact"))
        reply.headers.append(
            { "Content-Range",
              (count == 0 ? "*/0" : "0-" + QByteArray::number(count - 1) + '/' + QByteArray::number(count)) });
    return reply;
}
} // namespace

HostedProject::HostedProject(QString apiKey, QObject *parent)
    : LoopbackServer(parent)
    , m_apiKey(std::move(apiKey))
{
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &HostedProject::onNewSocket);
}

HostedProject::User &HostedProject::addUser(const QString &email, const QString &password, const QString &displayName)
{
    m_users.append({ QUuid::createUuid(), email, password, displayName });
    return m_users.last();
}

const HostedProject::User *HostedProject::user(const QString &email) const
{
    const auto found = std::find_if(m_users.cbegin(), m_users.cend(), [&](const User &u) { return u.email == email; });
    return found == m_users.cend() ? nullptr : &*found;
}

HostedProject::User *HostedProject::userByID(const QUuid &id)
{
    const auto found = std::find_if(m_users.begin(), m_users.end(), [&](const User &u) { return u.id == id; });
    return found == m_users.end() ? nullptr : &*found;
}

void HostedProject::addPair(const QUuid &userA, const QUuid &userB, const QString &status)
{
    m_pairs.append(QJsonObject { { u"id"_s, uuidText(QUuid::createUuid()) },
                                 { u"user_a"_s, uuidText(userA) },
                                 { u"user_b"_s, uuidText(userB) },
                                 { u"status"_s, status } });
}

void HostedProject::addChangeRow(const QJsonObject &row)
{
    addChangeRows({ row });
}

void HostedProject::addChangeRows(QList<QJsonObject> rows)
{
    for (QJsonObject &row : rows) {
        if (!m_keepClientTime || !row.value(u"updated_at"_s).isString())
            row.insert(u"updated_at"_s, m_clock.stamp().toString(Qt::ISODateWithMs));
        m_changes.append(row);
    }
    m_sharing.record(rows);
    for (qsizetype i = 0; i < rows.size(); ++i)
        sendToSockets(QJsonDocument(QJsonObject { { u"topic"_s, u"realtime:public:zelto_changes"_s },
                                                  { u"event"_s, u"postgres_changes"_s },
                                                  { u"payload"_s, QJsonObject { { u"type"_s, u"INSERT"_s } } },
                                                  { u"ref"_s, QJsonValue::Null } })
                          .toJson(QJsonDocument::Compact));
}

QJsonObject HostedProject::userObject(const User &user) const
{
    QJsonObject object { { u"id"_s, uuidText(user.id) }, { u"email"_s, user.email } };
    if (!user.displayName.isEmpty())
        object.insert(u"user_metadata"_s, QJsonObject { { u"display_name"_s, user.displayName } });
    return object;
}

ServerReply HostedProject::sessionReply(const User &user)
{
    const ServerTokens::Pair tokens = m_tokens.issue(user.id);
    return ServerReply::json(QJsonObject { { u"access_token"_s, tokens.access },
                                           { u"refresh_token"_s, tokens.refresh },
                                           { u"token_type"_s, u"bearer"_s },
                                           { u"user"_s, userObject(user) } });
}

std::optional<QUuid> HostedProject::caller(const LoggedRequest &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    return m_tokens.accountOfAccess(QString::fromUtf8(authorization.mid(7)));
}

ServerReply HostedProject::route(const LoggedRequest &request)
{
    if (request.header("apikey") != m_apiKey.toUtf8())
        return failure(401, { { u"message"_s, u"Invalid API key"_s } });
    if (request.path.startsWith(u"/auth/v1/"))
        return auth(request);
    if (request.method == "POST" && request.path == u"/functions/v1/zelto-signup") {
        if (m_functionMissing)
            return failure(404, { { u"message"_s, u"Function not found"_s } });
        return signUpFunction(request.json().toObject());
    }
    if (!request.path.startsWith(u"/rest/v1/"))
        return failure(404, { { u"message"_s, u"Not found"_s } });

    const bool anonymous = request.header("Authorization") == "Bearer " + m_apiKey.toUtf8();
    const std::optional<QUuid> id = caller(request);
    if (!id && !anonymous)
        return failure(401, { { u"code"_s, u"PGRST301"_s }, { u"message"_s, u"JWT expired"_s } });
    const QString name = request.path.mid(QStringView(u"/rest/v1/").size());
    if (name.startsWith(u"rpc/"))
        return procedure(name.mid(4), request.json().toObject(), id.value_or(QUuid()));
    if (name == u"zelto_config")
        return ServerReply::json(m_announcement.isUndefined()
                                     ? QJsonArray()
                                     : RowQuery(request.query)
                                           .apply(QJsonArray { QJsonObject {
                                               { u"id"_s, u"1"_s }, { u"announcement"_s, m_announcement } } }));
    if (!id)
        return failure(401, { { u"message"_s, u"This table needs a signed-in user."_s } });
    return table(request, *id);
}

ServerReply HostedProject::auth(const LoggedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    const QString grant = request.query.queryItemValue(u"grant_type"_s);
    if (request.method == "POST" && request.path == u"/auth/v1/token" && grant == u"password") {
        const User *found = user(body.value(u"email"_s).toString());
        if (!found || found->password != body.value(u"password"_s).toString())
            return failure(
                400,
                { { u"error"_s, u"invalid_grant"_s }, { u"error_description"_s, u"Invalid login credentials"_s } });
        return sessionReply(*found);
    }
    if (request.method == "POST" && request.path == u"/auth/v1/token" && grant == u"refresh_token") {
        const std::optional<QUuid> id = m_tokens.takeRefresh(body.value(u"refresh_token"_s).toString());
        const User *found = id ? userByID(*id) : nullptr;
        if (!found)
            return failure(
                400, { { u"error"_s, u"invalid_grant"_s }, { u"error_description"_s, u"Invalid Refresh Token"_s } });
        return sessionReply(*found);
    }
    if (request.method == "POST" && request.path == u"/auth/v1/signup") {
        const QString email = body.value(u"email"_s).toString();
        if (user(email))
            return failure(422, { { u"msg"_s, u"User already registered"_s } });
        const User &created = addUser(email, body.value(u"password"_s).toString(),
                                      body.value(u"data"_s).toObject().value(u"display_name"_s).toString());
        if (m_confirmEmail)
            return ServerReply::json(QJsonObject { { u"id"_s, uuidText(created.id) },
                                                   { u"confirmation_sent_at"_s, u"2025-01-01T00:00:00Z"_s } });
        return sessionReply(created);
    }
    const std::optional<QUuid> id = caller(request);
    const User *signedIn = id ? userByID(*id) : nullptr;
    if (request.method == "GET" && request.path == u"/auth/v1/user") {
        if (!signedIn)
            return failure(401, { { u"msg"_s, u"invalid JWT"_s } });
        return ServerReply::json(userObject(*signedIn));
    }
    if (request.method == "POST" && request.path == u"/auth/v1/logout") {
        if (id)
            m_tokens.revokeAccount(*id);
        return ServerReply::empty();
    }
    return failure(404, { { u"msg"_s, u"Not found"_s } });
}

ServerReply HostedProject::signUpFunction(const QJsonObject &body)
{
    const QString email = body.value(u"email"_s).toString();
    if (user(email))
        return failure(409, { { u"error"_s, u"An account with this email exists."_s } });
    addUser(email, body.value(u"password"_s).toString(), body.value(u"display_name"_s).toString());
    if (m_confirmEmail)
        return ServerReply::json(QJsonObject { { u"confirm_email"_s, true } });
    return ServerReply::json(QJsonObject { { u"ok"_s, true } });
}

QJsonArray *HostedProject::rowsOf(const QString &table)
{
    if (table == u"zelto_changes")
        return &m_changes;
    if (table == u"zelto_pairs")
        return &m_pairs;
    if (table == u"zelto_profiles")
        return &m_profiles;
    return nullptr;
}

bool HostedProject::mayRead(const QString &table, const QJsonObject &row, const QUuid &caller) const
{
    if (table == u"zelto_pairs")
        return sameID(row.value(u"user_a"_s), caller) || sameID(row.value(u"user_b"_s), caller);
    if (table != u"zelto_changes")
        return true;
    const QUuid author = QUuid::fromString(row.value(u"author_id"_s).toString());
    if (author == caller)
        return true;
    return std::any_of(m_pairs.cbegin(), m_pairs.cend(), [&](const QJsonValue &pair) {
        const QJsonObject p = pair.toObject();
        return p.value(u"status"_s) == u"active"_s
            && ((sameID(p.value(u"user_a"_s), caller) && sameID(p.value(u"user_b"_s), author))
                || (sameID(p.value(u"user_b"_s), caller) && sameID(p.value(u"user_a"_s), author)));
    });
}

bool HostedProject::mayChange(const QString &table, const QByteArray &method, const QJsonObject &row,
                              const QUuid &caller) const
{
    if (table == u"zelto_changes")
        return sameID(row.value(u"author_id"_s), caller);
    if (table == u"zelto_profiles")
        return sameID(row.value(u"id"_s), caller);
    // Either member ends a pair or declines it; only the invitee answers yes.
    if (method == "DELETE")
        return mayRead(table, row, caller);
    return sameID(row.value(u"user_b"_s), caller);
}

bool HostedProject::keepsOwnership(const QString &table, const QJsonObject &changes, const QUuid &caller)
{
    if (table == u"zelto_pairs")
        return changes.keys() == QStringList { u"status"_s };
    const QString owner = table == u"zelto_changes" ? u"author_id"_s : u"id"_s;
    return !changes.contains(owner) || sameID(changes.value(owner), caller);
}

ServerReply HostedProject::table(const LoggedRequest &request, const QUuid &caller)
{
    const QString name = request.path.mid(QStringView(u"/rest/v1/").size());
    QJsonArray *rows = rowsOf(name);
    if (!rows)
        return failure(404, { { u"message"_s, u"relation \"%1\" does not exist"_s.arg(name) } });
    const QJsonValue body = request.json();
    if (request.method == "POST") {
        const QJsonArray inserted = body.isArray() ? body.toArray() : QJsonArray { body };
        if (name == u"zelto_changes")
            return insertChanges(inserted, caller);
        if (name == u"zelto_pairs")
            return insertPair(inserted, caller);
        return upsertProfiles(inserted, caller);
    }

    const RowQuery query(request.query);
    QJsonArray visible;
    for (const QJsonValue &row : *rows) {
        if (!mayRead(name, row.toObject(), caller))
            continue;
        if (name != u"zelto_changes")
            visible.append(row);
        else if (const std::optional<QJsonObject> seen = m_sharing.asReadBy(row.toObject(), caller))
            visible.append(*seen);
    }
    if (request.method == "GET")
        return ServerReply::json(query.apply(visible));

    if (request.method == "PATCH" && !keepsOwnership(name, body.toObject(), caller))
        return policyRefusal(name);
    qsizetype touched = 0;
    for (qsizetype i = rows->size() - 1; i >= 0; --i) {
        QJsonObject row = rows->at(i).toObject();
        if (!mayChange(name, request.method, row, caller) || !query.matches(row))
            continue;
        ++touched;
        if (request.method == "DELETE") {
            rows->removeAt(i);
        } else if (request.method == "PATCH") {
            const QJsonObject changes = body.toObject();
            for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
                row.insert(it.key(), it.value());
            rows->replace(i, row);
        }
    }
    return m_leaveOutCounts ? ServerReply::empty() : changedRows(request, touched);
}

ServerReply HostedProject::insertChanges(const QJsonArray &rows, const QUuid &caller)
{
    for (const QJsonValue &row : rows) {
        if (m_refuseChanges || !sameID(row.toObject().value(u"author_id"_s), caller))
            return policyRefusal(u"zelto_changes"_s);
    }
    QList<QJsonObject> stored;
    for (const QJsonValue &row : rows)
        stored.append(row.toObject());
    addChangeRows(std::move(stored));
    return ServerReply::empty(201);
}

ServerReply HostedProject::insertPair(const QJsonArray &rows, const QUuid &caller)
{
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        // An invitation waits for its invitee: nobody inserts a pair that is already active.
        if (!sameID(row.value(u"user_a"_s), caller) || row.value(u"status"_s) != u"invited"_s)
            return policyRefusal(u"zelto_pairs"_s);
        const QUuid invitee = QUuid::fromString(row.value(u"user_b"_s).toString());
        const bool exists = std::any_of(m_pairs.cbegin(), m_pairs.cend(), [&](const QJsonValue &pair) {
            const QJsonObject p = pair.toObject();
            return (sameID(p.value(u"user_a"_s), caller) && sameID(p.value(u"user_b"_s), invitee))
                || (sameID(p.value(u"user_a"_s), invitee) && sameID(p.value(u"user_b"_s), caller));
        });
        if (exists)
            return failure(
                409,
                { { u"code"_s, u"23505"_s }, { u"message"_s, u"duplicate key value violates unique constraint"_s } });
        addPair(caller, invitee, row.value(u"status"_s).toString());
    }
    return ServerReply::empty(201);
}

ServerReply HostedProject::upsertProfiles(const QJsonArray &rows, const QUuid &caller)
{
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        if (!sameID(row.value(u"id"_s), caller))
            return policyRefusal(u"zelto_profiles"_s);
        QJsonObject stored = row;
        stored.insert(u"id"_s, uuidText(caller));
        for (qsizetype i = m_profiles.size() - 1; i >= 0; --i) {
            if (sameID(m_profiles.at(i).toObject().value(u"id"_s), caller))
                m_profiles.removeAt(i);
        }
        m_profiles.append(stored);
    }
    return ServerReply::empty(201);
}

ServerReply HostedProject::procedure(const QString &name, const QJsonObject &body, const QUuid &caller)
{
    if (name == u"find_profile_by_email") {
        QJsonArray found;
        for (const QJsonValue &row : std::as_const(m_profiles)) {
            if (row.toObject()
                    .value(u"email"_s)
                    .toString()
                    .compare(body.value(u"p_email"_s).toString(), Qt::CaseInsensitive)
                == 0)
                found.append(QJsonObject { { u"id"_s, row.toObject().value(u"id"_s) } });
        }
        return ServerReply::json(found);
    }
    if (name == u"is_zelto_admin")
        return ServerReply::json(m_admins.contains(caller));
    if (name == u"record_install")
        return ServerReply::empty();
    return failure(404, { { u"message"_s, u"Could not find the function public.%1"_s.arg(name) } });
}

int HostedProject::openSockets() const
{
    return int(std::count_if(m_sockets.cbegin(), m_sockets.cend(),
                             [](const auto &socket) { return socket->state() == QAbstractSocket::ConnectedState; }));
}

void HostedProject::sendToSockets(const QByteArray &frame)
{
    for (const auto &socket : m_sockets) {
        if (socket->state() == QAbstractSocket::ConnectedState)
            socket->sendTextMessage(QString::fromUtf8(frame));
    }
}

void HostedProject::dropSockets()
{
    for (const auto &socket : m_sockets)
        socket->abort();
}

void HostedProject::stopSendingOnSockets()
{
    // Only this side's half of each connection ends: the client reads the end of the stream,
    // and whatever it sends as it leaves, such as a close frame, still arrives here.
    const QList<QTcpSocket *> connections = findChildren<QTcpSocket *>();
    for (const auto &socket : m_sockets) {
        for (const QTcpSocket *connection : connections) {
            if (connection->peerPort() == socket->peerPort())
                ::shutdown(int(connection->socketDescriptor()), SHUT_WR);
        }
    }
}

void HostedProject::onNewSocket()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        QWebSocket *raw = socket.get();
        m_socketUrls.append(raw->requestUrl());
        connect(raw, &QWebSocket::textMessageReceived, this,
                [this, raw](const QString &text) { onSocketFrame(raw, text.toUtf8()); });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { m_closeCodes.append(int(raw->closeCode())); });
        m_sockets.push_back(std::move(socket));
    }
}

void HostedProject::onSocketFrame(QWebSocket *socket, const QByteArray &frame)
{
    const QJsonObject message = QJsonDocument::fromJson(frame).object();
    m_frames.append(message);
    const QJsonObject reply { { u"topic"_s, message.value(u"topic"_s) },
                              { u"event"_s, u"phx_reply"_s },
                              { u"payload"_s, QJsonObject { { u"status"_s, u"ok"_s } } },
                              { u"ref"_s, message.value(u"ref"_s) } };
    socket->sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
}
