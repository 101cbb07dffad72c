#include "core/services/sync/synckeychain.h"

#include "platform/keychain/keychain.h"

QString SyncKeychain::accountName(QStringView token, const QUrl &server)
{
    QString name = token.toString() + u'@' + server.host().toLower();
    if (server.port() != -1)
        name += u':' + QString::number(server.port());
    return name;
}

QCoro::Task<std::optional<QString>> SyncKeychain::get(QString account)
{
    co_return co_await Keychain::shared().get(account);
}

QCoro::Task<bool> SyncKeychain::set(QString value, QString account)
{
    co_return co_await Keychain::shared().set(value, account);
}

QCoro::Task<bool> SyncKeychain::remove(QString account)
{
    co_return co_await Keychain::shared().remove(account);
}
