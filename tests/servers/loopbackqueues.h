#pragma once

#include <QtGlobal>
#include <optional>

class QAbstractSocket;

// The bytes written to a connected TCP socket that the program at the other end has not read yet,
// as the kernel counts them on both ends: still queued or unacknowledged on this end, received but
// unread on the other. Only a connection whose two ends are on this machine can be asked; empty
// once either end has closed, or when the kernel cannot tell (with a warning).
[[nodiscard]] std::optional<qint64> bytesUnreadByPeer(const QAbstractSocket &socket);
