#pragma once

#include <functional>

namespace DesktopNotificationSettings {
// Opens the notifications page of the desktop's own settings program (GNOME's, KDE's or Xfce's,
// the first one installed); empty when none is, so the link has nothing to open.
[[nodiscard]] std::function<bool()> opener();
} // namespace DesktopNotificationSettings
