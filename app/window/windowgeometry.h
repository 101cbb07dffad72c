#pragma once

#include <QRect>
#include <QSize>

// Where a window fits on its screen: a window never opens larger than the screen's available
// area, and its minimum size never keeps it from being shrunk onto that area, at any scale.
namespace WindowGeometry {
struct Fitted {
    QRect geometry;
    QSize minimumSize;

    friend bool operator==(const Fitted &, const Fitted &) = default;
};

// The wanted size and minimum, each cut down to the available area, with the window centred in it.
[[nodiscard]] Fitted fit(QSize wanted, QSize minimum, const QRect &available);
} // namespace WindowGeometry
