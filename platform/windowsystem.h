#pragma once

#include <QString>

// Which of Qt's platforms a program runs on, chosen before its application object from the
// session it starts in. A choice the user made with QT_QPA_PLATFORM stands, except a Wayland one
// for the widgets, which can't place themselves there.
namespace WindowSystem {
// Under Wayland the application runs natively, where the compositor takes its activation tokens
// and the status-icon tray shows its icon; through XWayland without Qt's Wayland plugin, and under
// GNOME and KDE Plasma: GNOME's notification service gives no activation token with a click, and
// KWin brings a native window forward only with one, while both bring an X window forward when it
// asks and keep the mini timer, as an X window, above other programs' windows.
void chooseForApplication();
// What the widgets can't do in a session, as the user is told it; empty when they can do everything.
struct WidgetLimit {
    QString title;
    QString text;
    [[nodiscard]] bool isEmpty() const { return text.isEmpty(); }
};
// The widget program runs through XWayland under Wayland, where windows keep the places they are
// given and stay below the others (except under sway, which draws floating windows above tiled ones).
[[nodiscard]] WidgetLimit chooseForWidgets();
} // namespace WindowSystem
