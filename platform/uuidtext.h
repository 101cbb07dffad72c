#pragma once

#include <QString>
#include <QUuid>
#include <optional>

// UUIDs as text: always upper case, 36 characters, no braces.
namespace UuidText {
[[nodiscard]] QString format(const QUuid &uuid);
// Accepts any case, with or without braces; std::nullopt for anything that is no UUID.
[[nodiscard]] std::optional<QUuid> parse(QStringView text);
} // namespace UuidText
