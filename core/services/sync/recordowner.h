#pragma once

#include <QString>
#include <QUuid>

class ModelContext;

// Whose a stored record is: a partner's, held because it was shared with the user, or the user's.
namespace RecordOwner {
enum class Whose { Nobody, User, Partner };
// Nobody where the store holds no record of that kind and id.
[[nodiscard]] Whose of(const QString &kind, const QUuid &id, const ModelContext &context);
} // namespace RecordOwner
