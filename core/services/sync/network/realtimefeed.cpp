/*
 * Keeps one web socket open while the feed is active and turns its change frames into calls of the
 * callback. start leads to connectSocket, which waits for the access token, opens the socket and
 * wires its signals; a disconnect or error leads to scheduleReconnect, whose timer runs
 * connectSocket again. m_active tells late signals and token reads that the feed has stopped,
 * m_generation tells an outdated connect from the current one, and m_attempt sets the delay.
 */
#include "core/services/sync/network/realtimefeed.h"

#include "core/services/sync/network/hostedwire.h"
#include "platform/keychain/keychain.h"

#include <QPointer>
#include <QWebSocket>

namespace {
constexpr int longestBackoffSteps = 30;
} // namespace

void RealtimeFeed::SocketDeleter::operator()(QWebSocket *socket) const
{
    // Cut off first, so that a socket on its way out can no longer call back into the feed.
    socket->disconnect();
    // The socket may be let go from a slot of its own signal, so it must outlive that call.
    socket->deleteLater();
}

RealtimeFeed::RealtimeFeed(QUrl socketUrl, Keychain &tokens, QString accessAccount, TimerSource &timers,
                           QObject *parent)
    : QObject(parent)
    , m_url(std::move(socketUrl))
    , m_tokens(tokens)
    , m_accessAccount(std::move(accessAccount))
    , m_heartbeat(timers.createTimer())
    , m_reconnect(timers.createTimer())
{
    m_heartbeat->setInterval(heartbeatInterval);
    connect(m_heartbeat.get(), &Timer::timeout, this, [this] { send(HostedWire::heartbeatMessage(++m_messageRef)); });
    m_reconnect->setSingleShot(true);
    connect(m_reconnect.get(), &Timer::timeout, this, [this] { connectSocket(); });
}

RealtimeFeed::~RealtimeFeed() = default;

bool RealtimeFeed::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

std::chrono::milliseconds RealtimeFeed::backoff(int attempt, std::chrono::milliseconds unit)
{
    // The inner bound keeps the shift within an int for a long row of failures: attempt 3 gives 8
    // units, attempt 40 gives 32, cut to 30.
    return unit * std::min(1 << std::min(attempt, 5), longestBackoffSteps);
}

void RealtimeFeed::start(std::function<void()> onRemoteChange)
{
    m_onRemoteChange = std::move(onRemoteChange);
    m_active = true;
    m_attempt = 0;
    m_reconnect->stop();
    connectSocket();
}

void RealtimeFeed::stop()
{
    // Cleared before the close below, so that a disconnect it raises schedules no new connection.
    m_active = false;
    // Makes a connectSocket still waiting for its token give up, even if start sets m_active again
    // before the token arrives.
    ++m_generation;
    m_heartbeat->stop();
    m_reconnect->stop();
    if (m_socket)
        m_socket->close(QWebSocketProtocol::CloseCodeGoingAway);
    m_socket.reset();
}

QCoro::Task<> RealtimeFeed::connectSocket()
{
    const int generation = ++m_generation;
    const QPointer<RealtimeFeed> self(this);
    const std::optional<QString> token = co_await m_tokens.get(m_accessAccount);
    // The feed may have been destroyed, stopped or connected anew during the wait; self is tested
    // first because the members can't be read once it is gone.
    if (!self || !m_active || generation != m_generation || !token)
        co_return;
    dropSocket();
    m_socket.reset(new QWebSocket());
    QWebSocket *socket = m_socket.get();
    socket->setMaxAllowedIncomingMessageSize(largestMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(largestMessageBytes);
    connect(socket, &QWebSocket::connected, this, [this, accessToken = *token] {
        send(HostedWire::joinMessage(accessToken, ++m_messageRef));
        m_heartbeat->start();
        // Nothing was announced while the socket was away, and a pass that failed then waits for
        // the next one: a pass catches up.
        if (m_attempt > 0 && m_onRemoteChange)
            m_onRemoteChange();
    });
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString &text) { onFrame(text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this, &RealtimeFeed::onFrame);
    connect(socket, &QWebSocket::disconnected, this, &RealtimeFeed::scheduleReconnect);
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            &RealtimeFeed::scheduleReconnect);
    socket->open(m_url);
}

void RealtimeFeed::send(const QByteArray &message)
{
    // Without an open connection the message is dropped, not queued; each new connection sends its
    // own join.
    if (isConnected())
        m_socket->sendTextMessage(QString::fromUtf8(message));
}

void RealtimeFeed::onFrame(const QByteArray &frame)
{
    if (!m_active)
        return;
    if (HostedWire::isDataChangeFrame(frame) && m_onRemoteChange)
        m_onRemoteChange();
    // Any frame ends the row of failures, but opening a socket alone doesn't, so a server that
    // accepts and then drops connections still meets growing delays.
    m_attempt = 0;
}

void RealtimeFeed::dropSocket()
{
    // A broken connection is dropped, not closed: a close frame with the abnormal-closure code
    // may not be sent.
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
}

void RealtimeFeed::scheduleReconnect()
{
    if (!m_active)
        return;
    m_heartbeat->stop();
    dropSocket();
    // The count is read before it is raised: the first break waits 1 s, the second 2 s, the sixth
    // and later ones 30 s.
    m_reconnect->start(backoff(m_attempt, backoffUnit));
    ++m_attempt;
}
