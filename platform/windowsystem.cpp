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
// GNOME and KDE Plasma, whose compositors bring an X window forward when it asks, without the
// activation token a native window needs, and keep an X window above the others when it asks.
bool bringsXWindowsForward()
{
    const QList<QByteArray> desktops = qgetenv("XDG_CURRENT_DESKTOP").split(':');
    return desktops.contains("GNOME") || desktops.contains("KDE");
}
} // namespace

void WindowSystem::chooseForApplication()
{
    if (!waylandMayBeChosen() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    const bool xwayland = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", xwayland && bringsXWindowsForward() ? "xcb" : "wayland;xcb");
}

WindowSystem::WidgetLimit WindowSystem::chooseForWidgets()
{
    if (!waylandMayBeChosen())
        return {};
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return { QCoreApplication::translate("WindowSystem", "Widgets can't keep their places"),
                 QCoreApplication::translate("WindowSystem",
                                             "This Wayland desktop runs no X programs (XWayland), so widgets open "
                                             "where the desktop puts them, may cover other windows and can't keep "
                                             "their places.") };
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Sway has no stacking below: its floating windows, widgets among them, lie above every tiled one.
    if (!qEnvironmentVariableIsEmpty("SWAYSOCK")) {
        return { QCoreApplication::translate("WindowSystem", "Widgets stay above tiled windows"),
                 QCoreApplication::translate("WindowSystem",
                                             "Sway draws floating windows, widgets among them, above tiled windows, "
                                             "so widgets cover the windows beneath them. Move them where they leave "
                                             "your work in view, or remove them from their menu.") };
    }
    return {};
}
