/*
 * Imitates a hosted backend on a loopback port: accounts, a REST layer over a Postgres database, a
 * sign-up function and a realtime socket. route() checks the project key and hands the request to
 * auth(), signUpFunction(), table() or procedure(). The last two go through run(), which executes
 * the statement in a transaction under the caller's role and claims, while the methods that
 * prepare or inspect rows use the owner's connection directly. Accounts live in m_users with their
 * ids mirrored in auth.users, and rows inserted into zelto_changes are announced on the open
 * sockets.
 */
#include "tests/servers/hostedproject.h"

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

// Anything that is not an array is written as an object, so a bare string or number would come out
// as {}. setAnnouncement() wraps its value in an array for this reason.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

ServerReply failure(int status, const QJsonObject &body)
{
    return ServerReply::json(body, status);
}

ServerReply badRequest(const QString &message)
{
    return failure(400, { { u"code"_s, u"PGRST100"_s }, { u"message"_s, message } });
}

// The HTTP status the REST layer answers a database error with, by its SQLSTATE.
int statusOf(const QString &state, bool signedIn)
{
    // Row policies refuse with the same state whoever asks, so the caller decides: 403 when signed
    // in, 401 when signing in could help.
    if (state == u"42501")
        return signedIn ? 403 : 401; // insufficient privilege, row policies among it
    if (state == u"23505" || state == u"23503")
        return 409; // a key taken, or a row that another one needs
    if (state == u"42883" || state == u"42P01")
        return 404; // no such function or table
    // The classes for connection trouble, lack of resources and operator intervention, where the
    // same request may work later.
    if (state.startsWith(u"08") || state.startsWith(u"53") || state.startsWith(u"57"))
        return 503;
    // Has to come after the exact codes above: 42501, 23505 or 42P01 start with these prefixes too
    // and would all answer 400. P0001 is an exception raised by a database function.
    if (state.startsWith(u"22") || state.startsWith(u"23") || state.startsWith(u"42") || state == u"P0001")
        return 400;
    return 500;
}

// Tells the caller how many rows a change touched, when it asked to be told.
ServerReply changedRows(const LoggedRequest &request, qint64 count)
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

bool HostedProject::start(quint16 port)
{
    // Without a database the server does not listen at all, so a test fails at its start and not
    // at its first request.
    if (!m_database.error().isEmpty()) {
        qWarning("hosted project: no database: %s", qPrintable(m_database.error()));
        return false;
    }
    return LoopbackServer::start(port);
}

HostedProject::User &HostedProject::addUser(const QString &email, const QString &password, const QString &displayName)
{
    // The reference returned below points into m_users. Adding another account may move the list's
    // storage, so take what you need from it before the next addUser().
    m_users.append({ QUuid::createUuid(), email, password, displayName });
    // The authentication service's own table, which the project's rows refer to.
    asOwner("insert into auth.users (id, email) values ($1, $2)",
            { uuidText(m_users.last().id).toUtf8(), email.toUtf8() });
    return m_users.last();
}

const HostedProject::User *HostedProject::user(const QString &email) const
{
    // An address names one account, in any case, as the authentication service keeps them.
    const auto found = std::find_if(m_users.cbegin(), m_users.cend(),
                                    [&](const User &u) { return u.email.compare(email, Qt::CaseInsensitive) == 0; });
    return found == m_users.cend() ? nullptr : &*found;
}

// Gives null for an unknown id. The pointer leads into m_users and holds no longer than the
// references from addUser().
HostedProject::User *HostedProject::userByID(const QUuid &id)
{
    const auto found = std::find_if(m_users.begin(), m_users.end(), [&](const User &u) { return u.id == id; });
    return found == m_users.end() ? nullptr : &*found;
}

// Takes a whole script and no parameters. The error text is set on failure only, and the pointer
// may be null.
bool HostedProject::executeAsOwner(const QString &sql, QString *error)
{
    const PgResult result = m_database.connection().execScript(sql.toUtf8());
    if (!result.isOk() && error)
        *error = result.message();
    return result.isOk();
}

// Runs the SQL as a request of this user would run, with row policies in force. An id that no
// account has gives a null caller, so the statement runs as the anonymous role. A refusal comes
// back as nullopt, without its reason.
std::optional<QByteArray> HostedProject::valueAs(const QUuid &user, const QString &sql)
{
    RestStatement statement;
    statement.sql = sql.toUtf8();
    PgResult result(nullptr);
    if (run(statement, userByID(user), &result))
        return std::nullopt;
    return result.value();
}

// A failure is logged and still returned. Callers that ignore the result carry on, so a broken
// setup statement shows up in the log.
PgResult HostedProject::asOwner(const QByteArray &sql, const QList<std::optional<QByteArray>> &parameters)
{
    PgResult result = m_database.connection().exec(sql, parameters);
    if (!result.isOk())
        qWarning("hosted project: %s", qPrintable(result.message()));
    return result;
}

// The query is placed inside another select, so it must be a single statement without a closing
// semicolon. json_agg gives null for no rows, which coalesce turns into an empty array.
QJsonArray HostedProject::ownerRows(const QByteArray &sql)
{
    const PgResult result = asOwner("select coalesce(json_agg(t), '[]'::json)::text from (" + sql + ") t");
    return QJsonDocument::fromJson(result.value().value_or(QByteArray())).array();
}

QJsonArray HostedProject::changeRows()
{
    // The id breaks ties between rows of the same time, so the order is the same on each call.
    return ownerRows("select id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at "
                     "from public.zelto_changes where audience = 'author' order by updated_at, id");
}

QJsonArray HostedProject::pairRows()
{
    return ownerRows("select id, user_a, user_b, status from public.zelto_pairs order by created_at, id");
}

QJsonArray HostedProject::profileRows()
{
    return ownerRows("select * from public.zelto_profiles order by email");
}

// Several owners can hold a record with the same kind and id, so this gives a list, ordered by
// owner.
QList<QUuid> HostedProject::ownersOf(const QString &kind, const QUuid &id)
{
    const PgResult result = asOwner("select owner_id from zelto_private.records "
                                    "where entity_kind = $1 and entity_id = $2 order by owner_id",
                                    { kind.toUtf8(), uuidText(id).toUtf8() });
    QList<QUuid> owners;
    for (int row = 0; row < result.rows(); ++row)
        owners.append(QUuid::fromString(QString::fromUtf8(result.value(row).value_or(QByteArray()))));
    return owners;
}

void HostedProject::addPair(const QUuid &userA, const QUuid &userB, const QString &status)
{
    asOwner("insert into public.zelto_pairs (user_a, user_b, status) values ($1, $2, $3)",
            { uuidText(userA).toUtf8(), uuidText(userB).toUtf8(), status.toUtf8() });
}

void HostedProject::addChangeRows(const QJsonArray &rows)
{
    // The owner's rows keep their own time; without one they take the server's.
    const PgResult inserted =
        asOwner("insert into public.zelto_changes "
                "(id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at) "
                "select id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at "
                "from json_populate_recordset(null::public.zelto_changes, $1::json)",
                { compact(rows) });
    // A failed insert announces nothing; otherwise one frame goes out for each row inserted.
    if (inserted.isOk())
        announceChanges(inserted.touchedRows());
}

void HostedProject::setAnnouncement(const QJsonValue &value)
{
    // Undefined removes the announcement. A JSON null is a value and is stored as one.
    if (value.isUndefined()) {
        asOwner("delete from public.zelto_config");
        return;
    }
    // compact() can't write a bare value, so the value travels in an array whose brackets are then
    // cut off: "hi" becomes ["hi"] and then "hi" again. The fixed id 1 makes a second call replace
    // the row instead of adding one.
    asOwner("insert into public.zelto_config (id, announcement) values (1, $1::jsonb) "
            "on conflict (id) do update set announcement = excluded.announcement",
            { compact(QJsonArray { value }).mid(1).chopped(1) });
}

void HostedProject::setAdmin(const QUuid &id)
{
    asOwner("insert into public.zelto_admins (user_id) values ($1)", { uuidText(id).toUtf8() });
}

// The frames say that a row was inserted but not which one, so a client has to fetch the changes
// to learn more.
void HostedProject::announceChanges(qint64 rows)
{
    for (qint64 i = 0; i < rows; ++i)
        sendToSockets(QJsonDocument(QJsonObject { { u"topic"_s, u"realtime:public:zelto_changes"_s },
                                                  { u"event"_s, u"postgres_changes"_s },
                                                  { u"payload"_s, QJsonObject { { u"type"_s, u"INSERT"_s } } },
                                                  { u"ref"_s, QJsonValue::Null } })
                          .toJson(QJsonDocument::Compact));
}

QJsonObject HostedProject::userObject(const User &user) const
{
    QJsonObject object { { u"id"_s, uuidText(user.id) }, { u"email"_s, user.email } };
    // An account without a display name has no user_metadata at all, not an empty entry.
    if (!user.displayName.isEmpty())
        object.insert(u"user_metadata"_s, QJsonObject { { u"display_name"_s, user.displayName } });
    return object;
}

// Each call issues a new pair of tokens for the account. Password sign-in, refresh and direct
// sign-up all end here.
ServerReply HostedProject::sessionReply(const User &user)
{
    const ServerTokens::Pair tokens = m_tokens.issue(user.id);
    return ServerReply::json(QJsonObject { { u"access_token"_s, tokens.access },
                                           { u"refresh_token"_s, tokens.refresh },
                                           { u"token_type"_s, u"bearer"_s },
                                           { u"user"_s, userObject(user) } });
}

// Gives nullopt without a bearer token. The 7 is the length of "Bearer " with its space.
std::optional<QUuid> HostedProject::caller(const LoggedRequest &request) const
{
    const QByteArray authorization = request.header("Authorization");
    if (!authorization.startsWith("Bearer "))
        return std::nullopt;
    return m_tokens.accountOfAccess(QString::fromUtf8(authorization.mid(7)));
}

ServerReply HostedProject::route(const LoggedRequest &request)
{
    // Comes before any path is looked at, so sign-in and sign-up need the project key too.
    if (request.header("apikey") != m_apiKey.toUtf8())
        return failure(401, { { u"message"_s, u"Invalid API key"_s } });
    if (request.path.startsWith(u"/auth/v1/"))
        return auth(request);
    if (request.method == "POST" && request.path == u"/functions/v1/zelto-signup") {
        // Lets a test act as a project where the function was never installed.
        if (m_functionMissing)
            return failure(404, { { u"message"_s, u"Function not found"_s } });
        return signUpFunction(request.json().toObject());
    }
    if (!request.path.startsWith(u"/rest/v1/"))
        return failure(404, { { u"message"_s, u"Not found"_s } });

    // The project key as bearer is the anonymous role; any other bearer must be a live token.
    const bool anonymous = request.header("Authorization") == "Bearer " + m_apiKey.toUtf8();
    const std::optional<QUuid> id = caller(request);
    const User *signedIn = id ? userByID(*id) : nullptr;
    // A bearer that is neither the project key nor a token of a known account is refused here.
    // Past this line a null signedIn means the anonymous role.
    if (!signedIn && !anonymous)
        return failure(401, { { u"code"_s, u"PGRST301"_s }, { u"message"_s, u"JWT expired"_s } });
    // "/rest/v1/rpc/f" leaves "rpc/f" and calls the function f; "/rest/v1/t" leaves "t" and
    // addresses the table t.
    const QString name = request.path.mid(QStringView(u"/rest/v1/").size());
    if (name.startsWith(u"rpc/"))
        return procedure(name.mid(4), request.json().toObject(), signedIn);
    return table(request, name, signedIn);
}

ServerReply HostedProject::auth(const LoggedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    const QString grant = request.query.queryItemValue(u"grant_type"_s);
    if (request.method == "POST" && request.path == u"/auth/v1/token" && grant == u"password") {
        const User *found = user(body.value(u"email"_s).toString());
        // An unknown address and a wrong password get the same answer, so the client can't tell
        // them apart.
        if (!found || found->password != body.value(u"password"_s).toString())
            return failure(
                400,
                { { u"error"_s, u"invalid_grant"_s }, { u"error_description"_s, u"Invalid login credentials"_s } });
        return sessionReply(*found);
    }
    if (request.method == "POST" && request.path == u"/auth/v1/token" && grant == u"refresh_token") {
        // The refresh token alone names the account; the Authorization header is not read for
        // this.
        const std::optional<QUuid> id = m_tokens.takeRefresh(body.value(u"refresh_token"_s).toString());
        const User *found = id ? userByID(*id) : nullptr;
        if (!found)
            return failure(
                400, { { u"error"_s, u"invalid_grant"_s }, { u"error_description"_s, u"Invalid Refresh Token"_s } });
        return sessionReply(*found);
    }
    if (request.method == "POST" && request.path == u"/auth/v1/signup") {
        const QString email = body.value(u"email"_s).toString();
        // Checked before addUser(), which does not look for duplicates itself. user() ignores
        // case, so an address that differs only in case is taken as well.
        if (user(email))
            return failure(422, { { u"msg"_s, u"User already registered"_s } });
        const User &created = addUser(email, body.value(u"password"_s).toString(),
                                      body.value(u"data"_s).toObject().value(u"display_name"_s).toString());
        // The account exists from here on, but the reply carries no tokens, so the client is not
        // signed in yet.
        if (m_confirmEmail)
            return ServerReply::json(QJsonObject { { u"id"_s, uuidText(created.id) },
                                                   { u"confirmation_sent_at"_s, u"2025-01-01T00:00:00Z"_s } });
        return sessionReply(created);
    }
    // Read only now because the requests above work without an access token.
    const std::optional<QUuid> id = caller(request);
    const User *signedIn = id ? userByID(*id) : nullptr;
    if (request.method == "GET" && request.path == u"/auth/v1/user") {
        if (!signedIn)
            return failure(401, { { u"msg"_s, u"invalid JWT"_s } });
        return ServerReply::json(userObject(*signedIn));
    }
    if (request.method == "POST" && request.path == u"/auth/v1/logout") {
        // The account is revoked, not just the token that was sent. Without a known token there is
        // nothing to revoke and the reply is the same.
        if (id)
            m_tokens.revokeAccount(*id);
        return ServerReply::empty();
    }
    return failure(404, { { u"msg"_s, u"Not found"_s } });
}

// Unlike sign-up through auth(), this reads display_name from the top level of the body, answers a
// taken address with 409 and never returns tokens, so the client signs in afterwards.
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

// Returns nullopt when the statement went through and the error reply when it did not. The result
// is filled on success only and may be null for a caller that doesn't need it.
std::optional<ServerReply> HostedProject::run(const RestStatement &statement, const User *caller, PgResult *result)
{
    PgConnection &db = m_database.connection();
    const QJsonObject claims = caller ? QJsonObject { { u"sub"_s, uuidText(caller->id) },
                                                      { u"email"_s, caller->email },
                                                      { u"role"_s, u"authenticated"_s } }
                                      : QJsonObject { { u"role"_s, u"anon"_s } };
    db.exec("begin");
    // The role and the claims below are local to the transaction, so they need the "begin" before
    // them and end with the commit or rollback. Otherwise the owner's next statement on this
    // shared connection would run with the caller's rights.
    db.exec(caller ? "set local role authenticated" : "set local role anon");
    db.exec("select set_config('request.jwt.claims', $1, true)", { compact(claims) });
    PgResult outcome = db.exec(statement.sql, statement.parameters);
    // A failed statement leaves the transaction aborted, and the connection takes no other query
    // until it is rolled back.
    db.exec(outcome.isOk() ? "commit" : "rollback");
    if (!outcome.isOk()) {
        return failure(statusOf(outcome.sqlState(), caller != nullptr),
                       { { u"code"_s, outcome.sqlState() },
                         { u"message"_s, outcome.message() },
                         { u"details"_s, outcome.detail() },
                         { u"hint"_s, outcome.hint() } });
    }
    if (result)
        *result = std::move(outcome);
    return std::nullopt;
}

// Names the columns on which an insert that merges duplicates finds its conflict, in table order.
// For an unknown table to_regclass gives null, no index matches and the list is empty.
QStringList HostedProject::primaryKey(const QString &table)
{
    const PgResult key =
        asOwner("select coalesce(json_agg(a.attname order by a.attnum), '[]'::json)::text from pg_index i "
                "join pg_attribute a on a.attrelid = i.indrelid and a.attnum = any(i.indkey) "
                "where i.indisprimary and i.indrelid = to_regclass('public.' || quote_ident($1))",
                { table.toUtf8() });
    QStringList columns;
    const QJsonArray names = QJsonDocument::fromJson(key.value().value_or(QByteArray())).array();
    for (const auto &column : names)
        columns.append(column.toString());
    return columns;
}

ServerReply HostedProject::table(const LoggedRequest &request, const QString &name, const User *caller)
{
    const QJsonValue body = request.json();
    std::optional<RestStatement> statement;
    if (request.method == "GET") {
        statement = RestStatement::select(name, request.query);
    } else if (request.method == "POST") {
        // Without this header the key list stays empty and a duplicate key is an error, which
        // statusOf() turns into 409.
        const bool merge = request.header("Prefer").contains("resolution=merge-duplicates");
        // A single object is wrapped in an array, so one row and many take the same way.
        statement = RestStatement::insert(name, body.isArray() ? body.toArray() : QJsonArray { body },
                                          merge ? primaryKey(name) : QStringList());
    } else if (request.method == "PATCH") {
        statement = RestStatement::update(name, request.query, body.toObject());
    } else if (request.method == "DELETE") {
        statement = RestStatement::remove(name, request.query);
    } else {
        return failure(405, { { u"message"_s, u"Method not allowed"_s } });
    }
    // No statement could be built from the request, so it is answered with 400 before the database
    // sees it.
    if (!statement)
        return badRequest(u"The request could not be read as a query of \"%1\"."_s.arg(name));

    PgResult result(nullptr);
    if (std::optional<ServerReply> refused = run(*statement, caller, &result))
        return *std::move(refused);
    // The select yields its rows as one JSON text, which becomes the body unchanged.
    if (request.method == "GET")
        return { 200, result.value().value_or("[]"), { { "Content-Type", "application/json" } } };
    if (request.method == "POST") {
        // run() has committed by now, so a client that fetches as soon as the frame arrives finds
        // the rows.
        if (name == u"zelto_changes")
            announceChanges(result.touchedRows());
        return ServerReply::empty(201);
    }
    // Reached by PATCH and DELETE. With m_leaveOutCounts set, a client that asked for the count
    // gets a reply without it.
    return m_leaveOutCounts ? ServerReply::empty() : changedRows(request, result.touchedRows());
}

ServerReply HostedProject::procedure(const QString &name, const QJsonObject &body, const User *caller)
{
    // The kind of result is looked up as the owner first, because the call has to be built
    // differently for a set, a single value or nothing. No row means that no such function exists,
    // which is answered with 404 before anything runs as the caller.
    const PgResult kind = asOwner(
        "select case when p.proretset then 'set' when p.prorettype = 'void'::regtype then 'nothing' else 'value' end "
        "from pg_proc p where p.pronamespace = 'public'::regnamespace and p.proname = $1",
        { name.toUtf8() });
    const std::optional<QByteArray> returns = kind.value();
    if (!returns)
        return failure(
            404,
            { { u"code"_s, u"PGRST202"_s }, { u"message"_s, u"Could not find the function public.%1"_s.arg(name) } });
    const RestStatement::Returns shape = *returns == "set" ? RestStatement::Returns::Set
        : *returns == "nothing"                            ? RestStatement::Returns::Nothing
                                                           : RestStatement::Returns::Value;
    PgResult result(nullptr);
    if (std::optional<ServerReply> refused = run(RestStatement::call(name, body, shape), caller, &result))
        return *std::move(refused);
    if (shape == RestStatement::Returns::Nothing)
        return ServerReply::empty();
    // A function that returns SQL null still needs a JSON body, so "null" stands in.
    return { 200, result.value().value_or("null"), { { "Content-Type", "application/json" } } };
}

// Sockets stay in m_sockets after they close, so the state decides and not the size of the list.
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

// abort() ends the connection at once without a closing handshake, so to the client it looks like
// a lost connection.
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
    // QWebSocket does not give out its TCP socket, so the sockets among this object's children are
    // matched by the port of the other end, which differs for each client connection on the
    // loopback address.
    for (const auto &socket : m_sockets) {
        for (const QTcpSocket *connection : connections) {
            if (connection->peerPort() == socket->peerPort())
                ::shutdown(int(connection->socketDescriptor()), SHUT_WR);
        }
    }
}

void HostedProject::onNewSocket()
{
    // Takes all pending connections, since more than one may be waiting by the time the signal is
    // handled.
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        // The lambdas need a pointer that stays good after the unique_ptr is moved into m_sockets
        // below.
        QWebSocket *raw = socket.get();
        m_socketUrls.append(raw->requestUrl());
        connect(raw, &QWebSocket::textMessageReceived, this,
                [this, raw](const QString &text) { onSocketFrame(raw, text.toUtf8()); });
        connect(raw, &QWebSocket::disconnected, this, [this, raw] { m_closeCodes.append(int(raw->closeCode())); });
        m_sockets.push_back(std::move(socket));
    }
}

// Each frame is recorded and then acknowledged with "ok", whatever it asks. The topic and ref are
// echoed so that the client can match the reply to its message. Text that is no JSON object is
// recorded as an empty one.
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
