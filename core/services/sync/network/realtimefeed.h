#pragma once

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class QWebSocket;
class Keychain;

// The hosted project's live-change socket: joins the change table's channel with the stored
// access token, sends a heartbeat every half minute, calls back on every change frame, and
// reconnects after a broken connection with a doubling delay of at most 30 s.
class RealtimeFeed : public QObject {
    Q_OBJECT
public:
    RealtimeFeed(QUrl socketUrl, Keychain &tokens, QString accessAccount, QObject *parent = nullptr);
    ~RealtimeFeed() override;

    void start(std::function<void()> onRemoteChange);
    void stop();

    [[nodiscard]] bool isActive() const { return m_active; }
    [[nodiscard]] bool isConnected() const;
    // The wait before reconnecting after `attempt` failures in a row: 1, 2, 4, 8, 16, then 30 units.
    [[nodiscard]] static std::chrono::milliseconds backoff(int attempt, std::chrono::milliseconds unit);

    // Tests run the feed faster: heartbeats and back-off steps of their own length.
    void setHeartbeatInterval(std::chrono::milliseconds interval) { m_heartbeat.setInterval(interval); }
    void setBackoffUnit(std::chrono::milliseconds unit) { m_backoffUnit = unit; }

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
    QTimer m_heartbeat;
    QTimer m_reconnect;
    std::chrono::milliseconds m_backoffUnit { 1000 };
    bool m_active = false;
    int m_attempt = 0;
    int m_messageRef = 0;
    // Counts connects, so a token read that finishes after a stop or a newer connect is dropped.
    int m_generation = 0;
};
