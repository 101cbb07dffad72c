#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QUuid>
#include <optional>

class ModelContext;

// Whose a stored record is: a partner's, held because it was shared with the user, or the user's.
namespace RecordOwner {
enum class Whose { Nobody, User, Partner };
// Nobody where the store holds no record of that kind and id.
[[nodiscard]] Whose of(const QString &kind, const QUuid &id, const ModelContext &context);

// What one of the user's devices sends of a partner's record names its owner by this member: a
// device that does not hold the record could not tell otherwise that it is not hers.
inline constexpr QLatin1StringView payloadKey { "ownerID" };
// The partner whose record it is; none for the user's own, or for a partner's that names no account.
[[nodiscard]] std::optional<QUuid> partnerOf(const QString &kind, const QUuid &id, const ModelContext &context);
// The payload with its owner named.
[[nodiscard]] QByteArray naming(const QByteArray &payload, const QUuid &owner);
// The owner the payload names, taken out of it: no member of the record.
[[nodiscard]] std::optional<QUuid> takeNamed(QByteArray &payload);
} // namespace RecordOwner
