#include "platform/singleinstance.h"

#include "platform/log.h"
#include "platform/privatefolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// A message is one line of UTF-8; a link has no reason to be longer.
constexpr qint64 maximumMessageBytes = 4096;

// A folder itself (not a link to one) that belongs to this user and that no one else may enter.
bool isOwnPrivateFolder(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

// Without XDG_RUNTIME_DIR, Qt names a folder in the shared temporary folder, which another user
// may have made first; only a folder that is ours alone is used, else one in the data folder.
QString privateRuntimeFolder(const QString &containerPath)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isOwnPrivateFolder(runtime))
        return runtime;
    if (containerPath.isEmpty())
        return {};
    const QString own = QDir(containerPath).filePath(u".runtime"_s);
    return PrivateFolder::ensure(own) ? own : QString();
}
} // namespace

std::optional<uid_t> SingleInstance::systemPeerUserId(qintptr socketDescriptor)
{
    struct ucred credentials { };
    socklen_t size = sizeof(credentials);
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0
        || size != sizeof(credentials))
        return std::nullopt;
    return credentials.uid;
}

SingleInstance::SingleInstance(QString serverName, PeerUserId peerUserId, QObject *parent)
    : QObject(parent)
    , m_serverName(std::move(serverName))
    , m_peerUserId(std::move(peerUserId))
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
    const QString name = u"quorvale-"_s + QString::fromLatin1(hash.toHex().left(16));
    const QString runtime = privateRuntimeFolder(containerPath);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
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
    // Whoever listens there gets the link only when it runs as this user.
    if (!isOwnUser(socket)) {
        qCWarning(lcApp).noquote() << "the instance socket" << m_serverName << "belongs to another user";
        socket.abort();
        return false;
    }
    socket.write(message.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::stopListening()
{
    m_server.close();
}

bool SingleInstance::isOwnUser(const QLocalSocket &socket) const
{
    const std::optional<uid_t> peer = m_peerUserId(socket.socketDescriptor());
    return peer && *peer == ::geteuid();
}

void SingleInstance::readConnection(QLocalSocket *socket)
{
    socket->setParent(this);
    if (!isOwnUser(*socket)) {
        qCWarning(lcApp) << "dropped a connection to the instance socket from another user";
        socket->abort();
        socket->deleteLater();
        return;
    }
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
