#pragma once

#include "core/services/sync/network/httpexchange.h"
#include "core/services/sync/syncsession.h"

#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

class Keychain;
class UserDefaults;

// Asks the sync server whether the signed-in account is an administrator, and records each
// launch with the installation's id. The answer only decides whether the settings show their
// developer section; the server checks every request itself.
class DevConsole : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY isAdminChanged)
    /// The last failed console request in words for the user; empty after a success.
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
public:
    // Where the console's requests go: the REST service, or a hosted project with its key.
    struct Server {
        enum class Kind { Service, Project };
        Kind kind = Kind::Service;
        QUrl url;
        QString apiKey;
    };
    // The server of the current sync method; none when its address is unusable.
    using ServerLookup = std::function<std::optional<Server>()>;

    struct LaunchInfo {
        QString installID;
        QString appVersion;
        QString osVersion;
    };

    // Requests give up on the given timers.
    DevConsole(UserDefaults &defaults, Keychain &tokens, ServerLookup server, TimerSource &timers,
               QObject *parent = nullptr);
    // Ends the requests under way, which then change nothing.
    ~DevConsole() override;

    [[nodiscard]] bool isAdmin() const { return m_isAdmin; }
    // The defaults key of the last answer, which views that show the administrator's tools follow.
    [[nodiscard]] static QString adminKey();
    [[nodiscard]] const QString &lastError() const { return m_lastError; }

    QCoro::Task<> refreshAdminStatus();
    QCoro::Task<> sendLaunchRecord(LaunchInfo info);
    // A sign-out or another account turns the developer section off until the server says again.
    void sessionChanged(const std::optional<SyncSession> &session);

    void setTransferTimeout(std::chrono::milliseconds timeout)
    {
        m_http = std::make_unique<HttpExchange>(timeout, m_timers);
    }

Q_SIGNALS:
    void isAdminChanged();
    void lastErrorChanged();

private:
    void setAdmin(bool admin);
    void setLastError(const QString &text);
    [[nodiscard]] QString accessAccount(const Server &server) const;
    // One console request, with the account's token if given; none when it failed, with the
    // failure in lastError.
    QCoro::Task<std::optional<QJsonValue>> call(Server server, QString path, std::optional<QJsonObject> body,
                                                std::optional<QString> token);

    UserDefaults &m_defaults;
    Keychain &m_tokens;
    ServerLookup m_server;
    TimerSource &m_timers;
    std::unique_ptr<HttpExchange> m_http;
    bool m_isAdmin = false;
    QString m_lastError;
    bool m_closing = false;
};
