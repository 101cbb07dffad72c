#pragma once

#include "platform/timer.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

class QWebSocket;
class Keychain;

// The hosted project's live-change socket: joins the change table's channel with the stored
// access token, sends a heartbeat every half minute, calls back on every change frame, and
// reconnects after a broken connection or an over-long message with a doubling delay of at most
// 30 s.
class RealtimeFeed : public QObject {
    Q_OBJECT
public:
    // Beats and waits to reconnect on the given timers.
    RealtimeFeed(QUrl socketUrl, Keychain &tokens, QString accessAccount, TimerSource &timers,
                 QObject *parent = nullptr);
    ~RealtimeFeed() override;

    void start(std::function<void()> onRemoteChange);
    void stop();

    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] bool isConnected() const;
    // Whether a socket is open or opening.
    [[nodiscard]] bool hasSocket() const { return bool(m_socket); }
    // Whether a new connection waits for its delay after a broken one.
    [[nodiscard]] bool isWaitingToReconnect() const { return m_reconnect->isActive(); }
    // The wait before reconnecting after `attempt` failures in a row: 1, 2, 4, 8, 16, then 30 units.
    [[nodiscard]] static std::chrono::milliseconds backoff(int attempt, std::chrono::milliseconds unit);

    // A change frame names one row; a longer message is no frame of ours, and the socket that
    // sends it is dropped before it is read whole.
    static constexpr qint64 largestMessageBytes = 1024 * 1024;
    static constexpr std::chrono::seconds heartbeatInterval { 30 };
    static constexpr std::chrono::seconds backoffUnit { 1 };

private:
    struct SocketDeleter {
        void operator()(QWebSocket *socket) const;
    };

    QCoro::Task<> connectSocket();
    void send(const QByteArray &message);
    void onFrame(const QByteArray &frame);
    void scheduleReconnect();
    void dropSocket();

    QUrl m_url;
    Keychain &m_tokens;
    QString m_accessAccount;
    std::unique_ptr<QWebSocket, SocketDeleter> m_socket;
    std::function<void()> m_onRemoteChange;
    std::unique_ptr<Timer> m_heartbeat;
    std::unique_ptr<Timer> m_reconnect;
    bool m_active = false;
    int m_attempt = 0;
    int m_messageRef = 0;
    // Counts connects, so a token read that finishes after a stop or a newer connect is dropped.
    int m_generation = 0;
};
