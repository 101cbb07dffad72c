#pragma once

#include <QString>
#include <functional>

namespace DesktopNotificationSettings {
// Finds an installed program by name: its full path, or empty when it is not installed. The
// application searches PATH; tests name the programs of the desktop they stand for.
using ProgramLookup = std::function<QString(const QString &name)>;
[[nodiscard]] ProgramLookup pathLookup();

// Opens the notifications page of the desktop's own settings program (GNOME's, KDE's or Xfce's,
// the first one installed); empty when none is, so the link has nothing to open.
[[nodiscard]] std::function<bool()> opener(const ProgramLookup &findProgram);
} // namespace DesktopNotificationSettings
