#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <sys/types.h>

// Keeps one running instance per store: the first process listens on a local socket, and a later
// one hands its message (a link, or "raise") to it and exits. Both ends talk only to a process of
// the same user: a launch that finds another user's listener keeps its link and runs on its own,
// and the running instance drops another user's connection unread.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What a second launch without a link sends.
    static constexpr auto raiseMessage = "raise";
    // What a launch that wants no window sends: the running instance stays as it is.
    static constexpr auto stayMessage = "stay";

    // The user id of the process at the other end of a connected local socket; none when the
    // system can't tell.
    using PeerUserId = std::function<std::optional<uid_t>(qintptr socketDescriptor)>;
    // What the system says (SO_PEERCRED).
    [[nodiscard]] static std::optional<uid_t> systemPeerUserId(qintptr socketDescriptor);

    explicit SingleInstance(QString serverName, PeerUserId peerUserId = &SingleInstance::systemPeerUserId,
                            QObject *parent = nullptr);

    // The socket for the instance that owns this container folder, in the user's private runtime
    // folder ($XDG_RUNTIME_DIR, or the one Qt makes for the user when that is unset) when it is
    // theirs alone (owner and 0700), else in a private folder inside the container; in the
    // temporary folder only when none can be had, where the peer check alone keeps others out.
    [[nodiscard]] static QString serverName(const QString &containerPath);

    // Listens when no other instance does; a socket left behind by a crashed instance is replaced.
    // Two launches at the very same moment may both end up listening; the later one wins the name.
    [[nodiscard]] bool listen();
    // Delivers the message to the listening instance; false when none took it.
    [[nodiscard]] bool send(const QString &message, int timeoutMs = 1000) const;
    // Where it listens, as a later launch reaches it; empty when it doesn't.
    [[nodiscard]] QString listeningPath() const
    {
        return m_server.isListening() ? m_server.fullServerName() : QString();
    }
    // Stops listening and removes the socket, so the next launch runs on its own.
    void stopListening();

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    void readConnection(QLocalSocket *socket);
    [[nodiscard]] bool isOwnUser(const QLocalSocket &socket) const;

    QString m_serverName;
    PeerUserId m_peerUserId;
    QLocalServer m_server;
};
