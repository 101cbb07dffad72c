#pragma once

#include "core/services/sync/remotechange.h"

#include <QJsonObject>
#include <optional>

// The members of a change row that both network services share: device, kind, entity,
// operation, payload and time. Each service adds its own row id and author, or client time.
namespace ChangeRow {
[[nodiscard]] QJsonObject encode(const RemoteChange &change);
// The change of a received row with its author and device; none when the kind, operation,
// entity id or time is missing, of the wrong type or unreadable.
[[nodiscard]] std::optional<RemoteChange> decode(const QJsonObject &row);
} // namespace ChangeRow
