/*
 * Counts the bytes written to a TCP connection that have not reached the far side, by adding Qt's
 * own write buffer to what the kernel holds. bytesUnreadByPeer() looks the connection up twice,
 * once from each end, so this machine's kernel must know both. Each lookup goes through netlink
 * socket diagnostics or the /proc/net tables, as the caller chooses, and both routes give a
 * TcpQueues. bytesNotYetDelivered() needs only the near socket. A count that cannot be had comes
 * back empty, not as zero.
 */
#include "tests/servers/loopbackqueues.h"

#include <QAbstractSocket>
#include <QFile>
#include <QHostAddress>
#include <array>
#include <cerrno>
#include <cstring>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// For a connected socket, unread is what the kernel has received and the program has not yet read;
// unacknowledged is what the kernel took for sending and the other side has not confirmed.
struct TcpQueues {
    qint64 unread = 0;
    qint64 unacknowledged = 0;
};

// Owns the descriptor, so each early return of diagnosedQueues() closes it. A copy would close the
// same number twice.
class NetlinkSocket {
public:
    NetlinkSocket()
        : m_fd(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG))
    {
    }
    ~NetlinkSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    NetlinkSocket(const NetlinkSocket &) = delete;
    NetlinkSocket &operator=(const NetlinkSocket &) = delete;

    [[nodiscard]] int fd() const { return m_fd; }

private:
    int m_fd;
};

// Writes the address in network byte order. IPv4 fills only the first word, so the caller must
// have zeroed the rest; IPv6 bytes are already in that order and are copied as they are. Any other
// protocol, as of a null address, gives false and ends the lookup.
bool fillAddress(const QHostAddress &address, __be32 (&field)[4])
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        field[0] = htonl(address.toIPv4Address());
        return true;
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(field, bytes.c, sizeof(bytes.c));
        return true;
    }
    return false;
}

// The queues of the socket bound to `local` and connected to `remote`, looked up by its addresses
// the way socket monitors ask the kernel.
std::optional<TcpQueues> diagnosedQueues(const QHostAddress &local, quint16 localPort, const QHostAddress &remote,
                                         quint16 remotePort)
{
    struct Request {
        nlmsghdr header;
        inet_diag_req_v2 query;
    } request {};
    request.header.nlmsg_len = sizeof(request);
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // Without a dump flag the kernel looks up the one socket these addresses and ports name, so a
    // single receive gets the whole answer.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.query.sdiag_family = local.protocol() == QAbstractSocket::IPv6Protocol ? AF_INET6 : AF_INET;
    request.query.sdiag_protocol = IPPROTO_TCP;
    request.query.idiag_states = ~0U;
    request.query.id.idiag_sport = htons(localPort);
    request.query.id.idiag_dport = htons(remotePort);
    request.query.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.query.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    if (!fillAddress(local, request.query.id.idiag_src) || !fillAddress(remote, request.query.id.idiag_dst))
        return std::nullopt;

    const NetlinkSocket netlink;
    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    if (netlink.fd() < 0
        || ::sendto(netlink.fd(), &request, sizeof(request), 0, reinterpret_cast<const sockaddr *>(&kernel),
                    sizeof(kernel))
            != ssize_t(sizeof(request))) {
        qWarning("The kernel's socket diagnostics are not available: %s", std::strerror(errno));
        return std::nullopt;
    }
    std::array<char, 8192> reply {};
    const ssize_t received = ::recv(netlink.fd(), reply.data(), reply.size(), 0);
    // Stays zero when the receive fails or is too short, so neither message type matches and the
    // lookup ends in the last warning below.
    nlmsghdr header {};
    if (received >= ssize_t(sizeof(header)))
        std::memcpy(&header, reply.data(), sizeof(header));
    if (header.nlmsg_type == NLMSG_ERROR && received >= ssize_t(NLMSG_LENGTH(sizeof(nlmsgerr)))) {
        nlmsgerr error;
        std::memcpy(&error, reply.data() + NLMSG_HDRLEN, sizeof(error));
        // A socket that has closed is simply gone; anything else leaves the caller blind.
        if (error.error != -ENOENT)
            qWarning("The kernel's socket diagnostics failed: %s", std::strerror(-error.error));
        return std::nullopt;
    }
    if (header.nlmsg_type != SOCK_DIAG_BY_FAMILY || received < ssize_t(NLMSG_LENGTH(sizeof(inet_diag_msg)))) {
        qWarning("The kernel's socket diagnostics are not available.");
        return std::nullopt;
    }
    inet_diag_msg message;
    std::memcpy(&message, reply.data() + NLMSG_HDRLEN, sizeof(message));
    // With the connection gone, the kernel answers for the listening socket on the same port.
    if (message.idiag_state == TCP_LISTEN)
        return std::nullopt;
    return TcpQueues { message.idiag_rqueue, message.idiag_wqueue };
}

// An address and port as the kernel's socket tables in /proc/net print them: the address's bytes
// in network order read as host-order words, in hexadecimal.
QByteArray procNetEndpoint(const QHostAddress &address, quint16 port)
{
    __be32 words[4] {};
    if (!fillAddress(address, words))
        return {};
    const int count = address.protocol() == QAbstractSocket::IPv4Protocol ? 1 : 4;
    QByteArray endpoint;
    for (int i = 0; i < count; ++i)
        endpoint += QByteArray::number(words[i], 16).rightJustified(8, '0').toUpper();
    return endpoint + ':' + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

// The same queues read from /proc/net/tcp or tcp6, whose columns are: slot, local and remote
// endpoints, state, then "send queue:receive queue", all in hexadecimal.
std::optional<TcpQueues> listedQueues(const QHostAddress &local, quint16 localPort, const QHostAddress &remote,
                                      quint16 remotePort)
{
    const QByteArray localEndpoint = procNetEndpoint(local, localPort);
    const QByteArray remoteEndpoint = procNetEndpoint(remote, remotePort);
    QFile table(local.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("/proc/net/tcp6")
                                                                  : QStringLiteral("/proc/net/tcp"));
    if (localEndpoint.isEmpty() || remoteEndpoint.isEmpty() || !table.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto hexadecimal = [](const QByteArray &text) -> std::optional<qint64> {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok, 16);
        return ok ? std::optional(value) : std::nullopt;
    };
    constexpr qint64 listening = 0x0A;
    for (QByteArray line = table.readLine(); !line.isEmpty(); line = table.readLine()) {
        // The table pads its columns, so runs of spaces are collapsed before the split. A fifth
        // column of "00000000:00000010" means nothing unacknowledged and 16 bytes unread. The
        // heading line matches no endpoint and is passed over.
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() < 5 || columns[1] != localEndpoint || columns[2] != remoteEndpoint)
            continue;
        const QList<QByteArray> queues = columns[4].split(':');
        const std::optional<qint64> state = hexadecimal(columns[3]);
        if (queues.size() != 2 || !state || *state == listening)
            return std::nullopt;
        const std::optional<qint64> unacknowledged = hexadecimal(queues[0]);
        const std::optional<qint64> unread = hexadecimal(queues[1]);
        if (!unacknowledged || !unread)
            return std::nullopt;
        // The table lists the send queue first, while TcpQueues starts with unread.
        return TcpQueues { *unread, *unacknowledged };
    }
    return std::nullopt;
}
} // namespace

std::optional<qint64> bytesUnreadByPeer(const QAbstractSocket &socket, TcpQueueSource source)
{
    const auto lookUp = source == TcpQueueSource::SocketDiagnostics ? diagnosedQueues : listedQueues;
    const std::optional<TcpQueues> own =
        lookUp(socket.localAddress(), socket.localPort(), socket.peerAddress(), socket.peerPort());
    // Swapping the addresses finds the peer's socket, whose unread bytes have left this end but
    // not reached the program there. With 100 bytes in Qt's buffer, 50 unacknowledged and 30
    // unread by the peer, the sum is 180.
    const std::optional<TcpQueues> peer =
        lookUp(socket.peerAddress(), socket.peerPort(), socket.localAddress(), socket.localPort());
    if (!own || !peer)
        return std::nullopt;
    return socket.bytesToWrite() + own->unacknowledged + peer->unread;
}

std::optional<qint64> bytesNotYetDelivered(const QAbstractSocket &socket)
{
    // SIOCOUTQ reports what is left in the kernel's send queue, unacknowledged bytes included.
    // Unlike bytesUnreadByPeer(), this count drops once the peer's kernel acknowledges the bytes,
    // even if the program there has not read them. The state is tested first, so the descriptor is
    // used only while connected.
    int queued = 0;
    if (socket.state() != QAbstractSocket::ConnectedState
        || ::ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &queued) != 0)
        return std::nullopt;
    return socket.bytesToWrite() + queued;
}
