/*
 * Hands out access and refresh tokens, and time stamps that always move forward. A token is valid
 * by being a key in one of two hashes that lead to its account; its content is not parsed again,
 * so revoking means removing the entry.
 */
#include "tests/servers/servertokens.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
} // namespace

ServerTokens::Pair ServerTokens::issue(const QUuid &account)
{
    // The serial keeps two access tokens for one account apart when they are issued within the
    // same second.
    ++m_serial;
    const QJsonObject claims { { u"sub"_s, account.toString(QUuid::WithoutBraces) },
                               { u"exp"_s, QDateTime::currentSecsSinceEpoch() + m_lifetime },
                               { u"jti"_s, m_serial } };
    const QByteArray jwt = base64Url(R"({"alg":"none","typ":"JWT"})") + '.'
        + base64Url(QJsonDocument(claims).toJson(QJsonDocument::Compact)) + '.' + base64Url("loopback");
    Pair pair { QString::fromLatin1(jwt), u"refresh-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces) };
    // With a lifetime of zero or less the access token is handed out but not stored, so lookups
    // refuse it at once; its refresh token still works.
    if (m_lifetime > 0)
        m_access.insert(pair.access, account);
    m_refresh.insert(pair.refresh, account);
    return pair;
}

std::optional<QUuid> ServerTokens::accountOfAccess(const QString &token) const
{
    const auto found = m_access.constFind(token);
    if (found == m_access.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QUuid> ServerTokens::takeRefresh(const QString &token)
{
    const auto found = m_refresh.find(token);
    if (found == m_refresh.end())
        return std::nullopt;
    // Copied first, because the removal invalidates the iterator.
    const QUuid account = *found;
    m_refresh.remove(token);
    return account;
}

void ServerTokens::revokeAccount(const QUuid &account)
{
    m_access.removeIf([&](const auto &entry) { return entry.value() == account; });
    m_refresh.removeIf([&](const auto &entry) { return entry.value() == account; });
}

QDateTime ServerClock::stamp()
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    // Covers two calls within one millisecond and a clock set back: after .005, a second reading
    // of .005 gives .006.
    if (m_last.isValid() && now <= m_last)
        now = m_last.addMSecs(1);
    m_last = now;
    return now;
}
