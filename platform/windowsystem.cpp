#include "platform/windowsystem.h"

#include <QCoreApplication>

namespace {
// A Wayland session whose platform is still to be chosen, or was chosen as Wayland.
bool waylandMayBeChosen()
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && (chosen.isEmpty() || chosen.startsWith("wayland"));
}
} // namespace

void WindowSystem::chooseForApplication()
{
    // Qt itself would keep to X under GNOME, where then no token brings the window forward.
    if (waylandMayBeChosen() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "wayland;xcb");
}

QString WindowSystem::chooseForWidgets()
{
    if (!waylandMayBeChosen())
        return {};
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return {};
    }
    return QCoreApplication::translate("WindowSystem",
                                       "This Wayland desktop runs no X programs (XWayland), so widgets open where the "
                                       "desktop puts them, may cover other windows and can't keep their places.");
}
