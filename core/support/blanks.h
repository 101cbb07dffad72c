#pragma once

#include <QString>
#include <QStringView>

// Typed values lose the spaces and tabs around them before they are compared or stored.
namespace Blanks {
// The text without spaces and tabs at either end; line breaks are kept.
[[nodiscard]] QString trimmed(QStringView text);
} // namespace Blanks
