#pragma once

#include <QByteArray>
#include <QString>

// How large one change may be. The servers keep a change's payload to a mebibyte of JSON text,
// counted as PostgreSQL writes it (a space after each colon and comma), so that a page of rows
// stays within what a client takes; a change over it is refused for good, so it is not sent.
namespace SyncRowBound {
inline constexpr qint64 payloadBytes = 1024 * 1024;

// The payload's size as the servers count it.
[[nodiscard]] qint64 measured(const QByteArray &payload);
[[nodiscard]] inline bool fits(const QByteArray &payload)
{
    return measured(payload) <= payloadBytes;
}
// What the user knows the record by: its title, name or text, on one line and short.
[[nodiscard]] QString recordName(const QByteArray &payload);
} // namespace SyncRowBound
