#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

// Qt Quick's file and folder dialogs are the desktop's own only when the platform theme brings
// them; otherwise Qt draws its own. Where a desktop portal offers a file chooser, its theme is
// asked for before the application starts, so files and folders are chosen as everywhere else on
// the desktop. The theme keeps the desktop's usual one for everything else.
namespace PortalFileChooser {
// "xdgdesktopportal" when the session has a display and a session bus, and a portal with a file
// chooser is installed in one of the data folders (the bus starts it on demand); empty when the
// user chose a theme or there is nothing to reach.
[[nodiscard]] QByteArray platformTheme(const QProcessEnvironment &environment, const QStringList &dataFolders);

// Asks for the portal's theme where platformTheme() gives it; call before the application exists.
void preferWhereAvailable();
} // namespace PortalFileChooser
