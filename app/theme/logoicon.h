#pragma once

#include <QColor>
#include <QIcon>

// The logo as an icon at the sizes desktops ask for, for the windows and the tray.
namespace LogoIcon {
[[nodiscard]] QIcon icon(const QColor &accent);
}
