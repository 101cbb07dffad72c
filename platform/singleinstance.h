#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// Keeps one running instance per store: the first process listens on a local socket, and a later
// one hands its message (a link, or "raise") to it and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // What a second launch without a link sends.
    static constexpr auto raiseMessage = "raise";
    // What a launch that wants no window sends: the running instance stays as it is.
    static constexpr auto stayMessage = "stay";

    explicit SingleInstance(QString serverName, QObject *parent = nullptr);

    // The server name for the instance that owns this container folder.
    [[nodiscard]] static QString serverName(const QString &containerPath);

    // Listens when no other instance does; a socket left behind by a crashed instance is replaced.
    // Two launches at the very same moment may both end up listening; the later one wins the name.
    [[nodiscard]] bool listen();
    // Delivers the message to the listening instance; false when none took it.
    [[nodiscard]] bool send(const QString &message, int timeoutMs = 1000) const;

Q_SIGNALS:
    void messageReceived(const QString &message);

private:
    void readConnection(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer m_server;
};
