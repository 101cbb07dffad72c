#pragma once

#include <QColor>
#include <QString>

namespace ColorHex {
// The colour of a stored six-digit hex text ("FF8800", "#ff8800"); anything else gives the
// fallback blue. Never fails.
[[nodiscard]] QColor color(const QString &hex);
// The upper-case six-digit form the program writes.
[[nodiscard]] QString format(const QColor &color);
} // namespace ColorHex
