#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

class ModelContext;

// The payload that describes a record as it stands in the store now.
namespace RecordSnapshot {
// The record's payload; the id-only payload when the kind is unknown or the record is gone; none
// when the record cannot be encoded.
[[nodiscard]] std::optional<QByteArray> of(const QString &kind, const QUuid &id, const ModelContext &context);
// The stored record's payload (none inside when it cannot be encoded); none when the store does not
// hold a record of that kind and id.
[[nodiscard]] std::optional<std::optional<QByteArray>> ofStored(const QString &kind, const QUuid &id,
                                                                const ModelContext &context);
// The payload that names a record by its id alone.
[[nodiscard]] QByteArray idOnly(const QUuid &id);
} // namespace RecordSnapshot
