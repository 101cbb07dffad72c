/*
 * Serves one HTTP response over raw sockets and tells whether the client took the whole body,
 * stopped reading or could not be followed. The constructor binds a listener and starts a thread,
 * which accepts one connection, reads the request head, emits requestArrived() and sends the body.
 * The result goes into m_end before the semaphore hands it to waitForEnd(). The destructor shuts
 * the sockets down to unblock the thread, joins it and only then closes them.
 */
#include "tests/servers/loopbackflood.h"

#include <QByteArray>
#include <cerrno>
#include <cstddef>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr qsizetype floodChunkBytes = 256 * 1024;

// The connection's one request, read up to the end of its headers; false when it broke first.
bool readRequestHead(int connection)
{
    QByteArray head;
    char buffer[4096];
    // The whole buffer is searched after each receive, because the blank line that ends the
    // headers can be split between two.
    while (!head.contains("\r\n\r\n")) {
        const ssize_t received = ::recv(connection, buffer, sizeof(buffer), 0);
        if (received <= 0)
            return false;
        head.append(buffer, received);
    }
    return true;
}

// One send may take only part of the bytes, so the loop resumes at the first unsent one.
// MSG_NOSIGNAL makes a broken connection an error here instead of a SIGPIPE that could end the
// process.
bool sendAll(int connection, const QByteArray &bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t written = ::send(connection, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        sent += written;
    }
    return true;
}

// The receive window the client last announced; empty when the kernel does not report it.
std::optional<quint32> announcedWindow(int connection)
{
    tcp_info info {};
    socklen_t length = sizeof(info);
    // The kernel sets length to the bytes it filled in. Without the check, a structure too short
    // to hold the window would leave a zero there, which flood() takes for a stopped client.
    if (::getsockopt(connection, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < offsetof(tcp_info, tcpi_snd_wnd) + sizeof(info.tcpi_snd_wnd))
        return std::nullopt;
    return info.tcpi_snd_wnd;
}
} // namespace

LoopbackFlood::LoopbackFlood(qint64 bodyBytes)
    : m_bodyBytes(bodyBytes)
    , m_listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // Port 0 lets the kernel pick a free one, which getsockname() reads back. When a step fails,
    // m_port stays 0 and no thread starts, so check isListening() before waitForEnd(), which would
    // block.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 1) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

LoopbackFlood::~LoopbackFlood()
{
    // Wakes an accept() that no client answered, or a read of a request that never came.
    if (m_listener >= 0)
        ::shutdown(m_listener, SHUT_RDWR);
    if (const int connection = m_connection; connection >= 0)
        ::shutdown(connection, SHUT_RDWR);
    if (m_thread.joinable())
        m_thread.join();
    if (m_connection >= 0)
        ::close(m_connection);
    if (m_listener >= 0)
        ::close(m_listener);
}

QUrl LoopbackFlood::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/flood").arg(m_port));
}

LoopbackFlood::End LoopbackFlood::waitForEnd()
{
    m_ended.acquire();
    return m_end;
}

void LoopbackFlood::serve()
{
    const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    m_connection = connection;
    if (connection >= 0 && readRequestHead(connection)) {
        Q_EMIT requestArrived();
        m_end = flood(connection);
    }
    // Released once on every path, even after a failed accept, when m_end is still Unseen. A
    // second waitForEnd() would block.
    m_ended.release();
}

LoopbackFlood::End LoopbackFlood::flood(int connection)
{
    if (!sendAll(connection,
                 "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                     + QByteArray::number(m_bodyBytes) + "\r\n\r\n"))
        return End::Unseen;
    const QByteArray chunk(floodChunkBytes, ' ');
    qint64 sent = 0;
    while (sent < m_bodyBytes) {
        pollfd writable { connection, POLLOUT, 0 };
        // Each millisecond the socket stays full, the client's window shows whether it still reads.
        const int ready = ::poll(&writable, 1, 1);
        if (ready < 0 || (writable.revents & (POLLERR | POLLHUP)) != 0)
            return End::Unseen;
        if (ready == 0) {
            const std::optional<quint32> window = announcedWindow(connection);
            if (!window)
                return End::Unseen;
            if (*window == 0)
                return End::ClientStopped;
            continue;
        }
        // MSG_DONTWAIT keeps a large chunk from blocking here, where the window would go
        // unchecked; EAGAIN then counts as nothing sent.
        const ssize_t written =
            ::send(connection, chunk.constData(), size_t(std::min<qint64>(chunk.size(), m_bodyBytes - sent)),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno != EAGAIN)
            return End::Unseen;
        sent += std::max<ssize_t>(written, 0);
    }
    return End::AllTaken;
}

void PrintTo(LoopbackFlood::End end, std::ostream *out)
{
    switch (end) {
    case LoopbackFlood::End::AllTaken:
        *out << "all taken";
        return;
    case LoopbackFlood::End::ClientStopped:
        *out << "client stopped";
        return;
    case LoopbackFlood::End::Unseen:
        *out << "unseen";
        return;
    }
}
