#include "core/services/sync/synckeychain.h"

QString SyncKeychain::accountName(QStringView token, const QUrl &server)
{
    QString name = token.toString() + u'@' + server.host().toLower();
    if (server.port() != -1)
        name += u':' + QString::number(server.port());
    return name;
}
