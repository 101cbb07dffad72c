#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUuid>
#include <optional>

// The tokens a loopback server hands out: access tokens shaped as JSON Web Tokens whose payload
// holds "sub" and "exp", and opaque refresh tokens. Both can be revoked in bulk to play an
// expired session.
class ServerTokens {
public:
    struct Pair {
        QString access;
        QString refresh;
    };

    [[nodiscard]] Pair issue(const QUuid &account);
    // The account of a live access token; none when it is unknown, revoked or past its expiry.
    [[nodiscard]] std::optional<QUuid> accountOfAccess(const QString &token) const;
    // Consumes a refresh token (they rotate); none when it is unknown.
    [[nodiscard]] std::optional<QUuid> takeRefresh(const QString &token);
    void revokeRefresh(const QString &token) { m_refresh.remove(token); }
    void revokeAccount(const QUuid &account);

    // Later access tokens expire this long after issue (a negative value issues stale ones).
    void setAccessLifetime(qint64 seconds) { m_lifetime = seconds; }
    // Every access token issued so far stops working; refresh tokens keep working.
    void expireAccessTokens() { m_access.clear(); }

private:
    QHash<QString, QUuid> m_access;
    QHash<QString, QUuid> m_refresh;
    qint64 m_lifetime = 3600;
    int m_serial = 0;
};

// A server's own time for stamping rows: never behind the wall clock and strictly increasing.
class ServerClock {
public:
    [[nodiscard]] QDateTime stamp();

private:
    QDateTime m_last;
};
