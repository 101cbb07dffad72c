#pragma once

#include <QtGlobal>
#include <optional>

class QAbstractSocket;

// Where the kernel's queues of a TCP socket are read: its socket diagnostics over netlink, or its
// socket table in /proc/net, which also answers a process that netlink is closed to.
enum class TcpQueueSource { SocketDiagnostics, ProcNet };

// The bytes written to a connected TCP socket that the program at the other end has not read yet,
// as the kernel counts them on both ends: still queued or unacknowledged on this end, received but
// unread on the other. Only a connection whose two ends are on this machine can be asked; empty
// once either end has closed, or when `source` cannot tell.
[[nodiscard]] std::optional<qint64> bytesUnreadByPeer(const QAbstractSocket &socket, TcpQueueSource source);

// The bytes written to a connected TCP socket that have not reached the kernel at the other end:
// still queued or unacknowledged on this end. Needs no view of the other end; empty once the socket
// has closed or when the kernel cannot tell.
[[nodiscard]] std::optional<qint64> bytesNotYetDelivered(const QAbstractSocket &socket);
