#pragma once

#include <QColor>
#include <QIcon>

// The logo as an icon at the sizes desktops ask for, for the windows and the tray.
namespace LogoIcon {
[[nodiscard]] QIcon icon(const QColor &accent);
// A short text, such as the minutes left of a focus session, white on a rounded square of the
// accent colour, for the tray while the text matters more than the logo.
[[nodiscard]] QIcon textIcon(const QColor &accent, const QString &text);
} // namespace LogoIcon
