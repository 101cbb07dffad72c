#pragma once

#include "core/support/colorhex.h"

#include <QColor>
#include <QString>

// The colours of a state, in the window and in the desktop widgets: the red of destructive actions
// and overdue dates, the orange of a warning, the green of something done.
namespace StatusPalette {
[[nodiscard]] inline QColor destructive()
{
    return ColorHex::color(QStringLiteral("E03131"));
}
[[nodiscard]] inline QColor warning(bool dark)
{
    return ColorHex::color(dark ? QStringLiteral("FF9F0A") : QStringLiteral("FF9500"));
}
[[nodiscard]] inline QColor success(bool dark)
{
    return ColorHex::color(dark ? QStringLiteral("30D158") : QStringLiteral("35C759"));
}
} // namespace StatusPalette
