/*
 * Builds the service and account names that tell one keychain item from another.
 */
#include "core/services/sync/synckeychain.h"

#include <QDir>

QString SyncKeychain::serviceFor(const QString &movedHome)
{
    if (movedHome.isEmpty())
        return service.toString();
    // Relative and absolute spellings of one folder give the same service.
    return service.toString() + u':' + QDir::cleanPath(QDir(movedHome).absolutePath());
}

QString SyncKeychain::accountName(QStringView token, const QUrl &server)
{
    QString name = token.toString() + u'@' + server.host().toLower();
    if (server.port() != -1)
        name += u':' + QString::number(server.port());
    return name;
}
