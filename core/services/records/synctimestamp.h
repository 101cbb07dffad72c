#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The timestamp texts that the network back ends send and read, and that the engine reads edit
// times from.
namespace SyncTimestamp {
// "2025-03-14T09:26:53.589Z": UTC with milliseconds.
[[nodiscard]] QString formatFractional(const QDateTime &date);
// "2025-03-14T09:26:53Z": UTC in whole seconds.
[[nodiscard]] QString formatPlain(const QDateTime &date);
// Internet date-time with or without a fraction, with "Z" or an offset, and the same with a space
// in place of the "T". None for anything else: a time that cannot be read is no time at all,
// never the start of the epoch.
[[nodiscard]] std::optional<QDateTime> parse(QStringView text);
} // namespace SyncTimestamp
