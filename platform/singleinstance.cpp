#include "platform/singleinstance.h"

#include "platform/log.h"

#include <QCryptographicHash>
#include <QLocalSocket>

using namespace Qt::StringLiterals;

namespace {
// A message is one line of UTF-8; a link has no reason to be longer.
constexpr qint64 maximumMessageBytes = 4096;
} // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            readConnection(socket);
    });
}

QString SingleInstance::serverName(const QString &containerPath)
{
    const QByteArray hash = QCryptographicHash::hash(containerPath.toUtf8(), QCryptographicHash::Sha256);
    return u"quorvale-"_s + QString::fromLatin1(hash.toHex().left(16));
}

bool SingleInstance::listen()
{
    // Listening would quietly take the name over from a running instance, so ask first.
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(m_serverName);
    return m_server.listen(m_serverName);
}

bool SingleInstance::send(const QString &message, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(message.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::readConnection(QLocalSocket *socket)
{
    socket->setParent(this);
    const auto consume = [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > maximumMessageBytes)
                socket->abort();
            return;
        }
        const QString message = QString::fromUtf8(socket->readLine(maximumMessageBytes)).trimmed();
        socket->disconnectFromServer();
        if (!message.isEmpty())
            Q_EMIT messageReceived(message);
    };
    connect(socket, &QLocalSocket::readyRead, this, consume);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The whole line may have arrived before the connection was taken.
    consume();
}
