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

namespace {
bool isGnome()
{
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return desktops.contains("GNOME");
}
} // namespace

void WindowSystem::chooseForApplication()
{
    if (!waylandMayBeChosen() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool xwayland = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", xwayland && isGnome() ? "xcb" : "wayland;xcb");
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
