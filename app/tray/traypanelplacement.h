#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where the tray panel opens: beside the tray icon when the desktop says where it is, else in the
// top right corner of the window it was opened from, else at the pointer, else in the screen
// corner nearest the panel's last place (the top right corner at first). The panel always lies
// whole inside the screen's free area.
namespace TrayPanelPlacement {
struct Inputs {
    QSize panel;
    // The free area of the screen the panel opens on.
    QRect screen;
    // Empty where the tray can't tell.
    QRect icon;
    // The main window it was opened from; empty when the tray opened it.
    QRect window;
    // None where the platform gives no pointer position (Wayland) or the panel opened by keyboard.
    std::optional<QPoint> pointer;
    std::optional<QPoint> lastPlace;
};

// Between the panel and the icon or pointer, and the panel and the screen's edge.
inline constexpr int gap = 6;

[[nodiscard]] QPoint topLeft(const Inputs &inputs);
} // namespace TrayPanelPlacement
