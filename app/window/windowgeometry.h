#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where a window fits on its screen: a window, with the frame the window manager draws around
// it, never opens larger than the screen's available area, and its minimum size never keeps it
// from being shrunk onto that area, at any scale.
namespace WindowGeometry {
struct Fitted {
    // The window's own area, without the frame.
    QRect geometry;
    QSize minimumSize;

    friend bool operator==(const Fitted &, const Fitted &) = default;
};

// The wanted size and minimum, each cut down to the available area less the frame, with the
// framed window centred in it.
[[nodiscard]] Fitted fit(QSize wanted, QSize minimum, const QRect &available, const QMargins &frame = {});
} // namespace WindowGeometry
