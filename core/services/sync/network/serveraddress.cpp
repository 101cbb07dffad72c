/*
 * Decides which server addresses may be used and derives the keychain name that ties a token to
 * its server.
 */
#include "core/services/sync/network/serveraddress.h"

#include <QCoreApplication>
#include <QHostAddress>

using namespace Qt::StringLiterals;

bool ServerAddress::isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QUrl> ServerAddress::acceptable(QStringView text)
{
    const QUrl url(text.trimmed().toString(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https" || (scheme == u"http" && isLoopback(url)))
        return url;
    return std::nullopt;
}

QString ServerAddress::refusal()
{
    return QCoreApplication::translate("ServerAddress",
                                       "The server address must start with https:// (plain http:// only for this "
                                       "computer).");
}

QString ServerAddress::keychainAccount(QStringView tokenName, const QUrl &server)
{
    // Path, query, fragment and user info are cut away, so addresses that differ only in those
    // share one keychain entry.
    const QString origin =
        server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString(QUrl::FullyEncoded);
    return tokenName.toString() + u'@' + origin.toLower();
}
