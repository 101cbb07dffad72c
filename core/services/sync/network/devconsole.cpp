/*
 * Asks the current server whether the account is an administrator and reports launches to it. Both
 * requests look the server up afresh and go through one shared call, which shapes the request for
 * either kind of server and leaves a failure's text in lastError. The answer is kept in the user
 * defaults next to the account it belongs to, so it survives a restart and is dropped when the
 * account changes. Each coroutine checks after an await that the console still exists before it
 * touches a member.
 */
#include "core/services/sync/network/devconsole.h"

#include "core/services/sync/network/hostedwire.h"
#include "core/services/sync/network/jsonreplies.h"
#include "core/services/sync/network/serveraddress.h"
#include "platform/keychain/keychain.h"
#include "platform/userdefaults.h"
#include "platform/uuidtext.h"

#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {
const QString isAdminKey = u"dev.isAdmin"_s;
const QString adminAccountKey = u"dev.adminAccount"_s;

// Tries the same members as HostedWire::serverMessage but lists them in another order, with the
// plain message ahead of the error description.
std::optional<QString> consoleMessage(const QByteArray &body)
{
    return JsonReplies::firstText(
        body, { u"message"_s, u"msg"_s, u"error_description"_s, u"error"_s, u"hint"_s, u"details"_s });
}

// A reply body: an empty one reads as an empty object, and bare values are allowed.
std::optional<QJsonValue> replyValue(const QByteArray &body)
{
    if (body.trimmed().isEmpty())
        return QJsonObject();
    QJsonParseError error;
    // QJsonDocument reads only an array or object at the top level, so the body is wrapped in
    // brackets: true becomes [true] and its first element is the answer. The size check refuses a
    // body such as 1,2, which would otherwise pass as two elements.
    const QJsonDocument document = QJsonDocument::fromJson("[" + body + "]", &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}
} // namespace

DevConsole::DevConsole(UserDefaults &defaults, Keychain &tokens, ServerLookup server, TimerSource &timers,
                       QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_tokens(tokens)
    , m_server(std::move(server))
    , m_timers(timers)
    , m_http(std::make_unique<HttpExchange>(20s, timers))
{
    const std::optional<QVariant> stored = m_defaults.value(isAdminKey);
    // Anything stored under the key that is not a real boolean, such as the text "true", counts as
    // no administrator.
    m_isAdmin = stored && stored->typeId() == QMetaType::Bool && stored->toBool();
}

QString DevConsole::adminKey()
{
    return isAdminKey;
}

void DevConsole::setAdmin(bool admin)
{
    // Stored before the comparison and the signal: the key gets written even when the answer is
    // unchanged, and a slot that reads the defaults already finds the new value.
    m_defaults.setValue(isAdminKey, admin);
    if (admin == m_isAdmin)
        return;
    m_isAdmin = admin;
    Q_EMIT isAdminChanged();
}

void DevConsole::setLastError(const QString &text)
{
    if (text == m_lastError)
        return;
    m_lastError = text;
    Q_EMIT lastErrorChanged();
}

void DevConsole::sessionChanged(const std::optional<SyncSession> &session)
{
    const QString account = session ? UuidText::format(session->accountID) : QString();
    // Signed out is stored as an empty text, which differs from nothing stored at all. The same
    // account after a restart therefore matches and keeps its answer, while the first run always
    // records the account and resets the flag.
    const std::optional<QVariant> stored = m_defaults.value(adminAccountKey);
    if (stored && stored->toString() == account)
        return;
    m_defaults.setValue(adminAccountKey, account);
    setAdmin(false);
}

DevConsole::~DevConsole()
{
    // The callers awaiting a request resume while every member is still there.
    m_closing = true;
    m_http->abortAll();
}

QString DevConsole::accessAccount(const Server &server) const
{
    // The keychain entry depends on both the kind of server and its address, so a token stored for
    // one server is not picked up for another.
    return ServerAddress::keychainAccount(
        server.kind == Server::Kind::Service ? u"azure.accessToken" : u"supabase.accessToken", server.url);
}

QCoro::Task<std::optional<QJsonValue>> DevConsole::call(Server server, QString path, std::optional<QJsonObject> body,
                                                        std::optional<QString> token)
{
    const QPointer<DevConsole> self(this);
    HttpRequest request;
    // A project is always called with POST, even without arguments; the service gets a GET unless
    // there is a body to send.
    request.method = body || server.kind == Server::Kind::Project ? HttpMethod::Post : HttpMethod::Get;
    request.addHeader("Accept", "application/json");
    if (server.kind == Server::Kind::Service) {
        // A path in the configured address is kept: "/sync/" with "console/me" gives
        // "/sync/api/console/me".
        QUrl url = server.url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
        url.setPath(url.path() + u"/api/"_s + path);
        request.url = url;
        if (token)
            request.addHeader("Authorization", "Bearer " + token->toUtf8());
    } else {
        request.url = HostedWire::url(server.url, u"rest/v1/rpc/"_s + path);
        request.addHeader("apikey", server.apiKey.toUtf8());
        // Without an account token the project's own key serves as the bearer, which is how a
        // launch record gets through.
        request.addHeader("Authorization", "Bearer " + token.value_or(server.apiKey).toUtf8());
        body = body.value_or(QJsonObject());
    }
    if (body) {
        request.addHeader("Content-Type", "application/json");
        request.body = QJsonDocument(*body).toJson(QJsonDocument::Compact);
    }
    const HttpOutcome outcome = co_await m_http->send(std::move(request));
    // The pointer alone is not enough: QPointer is cleared only in the QObject destructor, so a
    // request aborted by ~DevConsole still sees a live object. The closing flag stops it from
    // emitting signals then.
    if (!self || m_closing)
        co_return std::nullopt;
    if (!outcome.reply) {
        setLastError(tr("Couldn't reach the server."));
        co_return std::nullopt;
    }
    if (!outcome.reply->isSuccess()) {
        setLastError(consoleMessage(outcome.reply->body).value_or(tr("HTTP %1").arg(outcome.reply->status)));
        co_return std::nullopt;
    }
    setLastError(QString());
    co_return replyValue(outcome.reply->body);
}

// Without a stored token the account is set to no administrator at once. Without a server, or
// after a failed request, the last known answer stays as it was.
QCoro::Task<> DevConsole::refreshAdminStatus()
{
    const std::optional<Server> server = m_server();
    if (!server) {
        setLastError(tr("No cloud configured."));
        co_return;
    }
    const QPointer<DevConsole> self(this);
    const QString account = accessAccount(*server);
    const std::optional<QString> token = co_await m_tokens.get(account);
    if (!self)
        co_return;
    if (!token) {
        setAdmin(false);
        co_return;
    }
    const bool viaProject = server->kind == Server::Kind::Project;
    const QString path = viaProject ? u"is_zelto_admin"_s : u"console/me"_s;
    const std::optional<QJsonObject> body = viaProject ? std::optional(QJsonObject()) : std::nullopt;
    const std::optional<QJsonValue> answer = co_await call(*server, path, body, token);
    if (!self || !answer)
        co_return;
    // A project answers with a bare value, where a number counts as true unless it is 0; the
    // service answers with an object holding a boolean. An answer of any other shape changes
    // nothing.
    if (viaProject && (answer->isBool() || answer->isDouble()))
        setAdmin(answer->isBool() ? answer->toBool() : answer->toDouble() != 0);
    else if (!viaProject && answer->toObject().value(u"is_admin"_s).isBool())
        setAdmin(answer->toObject().value(u"is_admin"_s).toBool());
}

QCoro::Task<> DevConsole::sendLaunchRecord(LaunchInfo info)
{
    const std::optional<Server> server = m_server();
    if (!server) {
        setLastError(tr("No cloud configured."));
        co_return;
    }
    const bool viaProject = server->kind == Server::Kind::Project;
    // The project's names take a prefix, so the same field goes out as "p_install_id" there and as
    // "install_id" to the service.
    const QString prefix = viaProject ? u"p_"_s : QString();
    const QJsonObject record { { prefix + u"install_id"_s, info.installID },
                               { prefix + u"platform"_s, u"linux"_s },
                               { prefix + u"app_version"_s, info.appVersion.isEmpty() ? u"1.0"_s : info.appVersion },
                               { prefix + u"os_version"_s, info.osVersion },
                               { prefix + u"model"_s, u"PC"_s } };
    const QString path = viaProject ? u"record_install"_s : u"telemetry/install"_s;
    // The record names the installation, never the account: it reads no token, so a start with
    // sync off leaves the keyring shut.
    (void)co_await call(*server, path, record, std::nullopt);
}
