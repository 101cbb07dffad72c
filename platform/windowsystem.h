#pragma once

#include <QString>

// Which of Qt's platforms a program runs on, chosen before its application object from the
// session it starts in. A choice the user made with QT_QPA_PLATFORM stands, except a Wayland one
// for the widgets, which can't place themselves there.
namespace WindowSystem {
// Under Wayland the application runs natively, where the compositor takes its activation tokens
// and the status-icon tray shows its icon; through XWayland without Qt's Wayland plugin, and under
// GNOME, whose notification service gives no activation token with a click: there a window is
// brought forward only as an X window, which also keeps the mini timer above other windows.
void chooseForApplication();
// The widget program runs through XWayland under Wayland, where windows keep the places they are
// given and stay below the others. Returns what the widgets can't do in this session: empty when
// they can do everything.
[[nodiscard]] QString chooseForWidgets();
} // namespace WindowSystem
