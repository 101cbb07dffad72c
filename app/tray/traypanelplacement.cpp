/*
 * Works out the panel's top left corner in two steps: a preferred place is taken from the best
 * hint in the inputs, then that place is clamped to the screen. The helpers before the clamp may
 * therefore return a point that leaves part of the panel off the screen.
 */
#include "app/tray/traypanelplacement.h"

#include <algorithm>

namespace {
// Below the anchor when it lies in the screen's upper half, above it otherwise; centred on it.
QPoint besideAnchor(const QRect &anchor, const QSize &panel, const QRect &screen)
{
    const int x = anchor.center().x() - panel.width() / 2;
    const bool below = anchor.center().y() < screen.center().y();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: an icon at y 0 with
    // height 24 has bottom 23, and the panel starts at 23 + 1 + 6 = 30.
    const int y =
        below ? anchor.bottom() + 1 + TrayPanelPlacement::gap : anchor.top() - TrayPanelPlacement::gap - panel.height();
    return { x, y };
}

QRect insetOf(const QRect &area)
{
    return area.adjusted(TrayPanelPlacement::gap, TrayPanelPlacement::gap, -TrayPanelPlacement::gap,
                         -TrayPanelPlacement::gap);
}

QPoint topRightCorner(const QSize &panel, const QRect &area)
{
    const QRect inset = insetOf(area);
    return { inset.right() + 1 - panel.width(), inset.top() };
}

QPoint nearestCorner(const QPoint &place, const QSize &panel, const QRect &screen)
{
    // The panel's centre picks the corner, not its top left point, so a wide panel counts as lying
    // where most of it is.
    const QRect inset = insetOf(screen);
    const QPoint centre = place + QPoint(panel.width() / 2, panel.height() / 2);
    const bool left = centre.x() < screen.center().x();
    const bool top = centre.y() < screen.center().y();
    return { left ? inset.left() : inset.right() + 1 - panel.width(),
             top ? inset.top() : inset.bottom() + 1 - panel.height() };
}

QPoint clampedInto(const QPoint &place, const QSize &panel, const QRect &screen)
{
    // For a panel larger than the screen the upper bound falls back to the left or top edge. That
    // keeps std::clamp's bounds in order, and the panel's top left part stays visible.
    const int maxX = std::max(screen.left(), screen.right() + 1 - panel.width());
    const int maxY = std::max(screen.top(), screen.bottom() + 1 - panel.height());
    return { std::clamp(place.x(), screen.left(), maxX), std::clamp(place.y(), screen.top(), maxY) };
}
} // namespace

QPoint TrayPanelPlacement::topLeft(const Inputs &inputs)
{
    QPoint place;
    if (inputs.icon.isValid() && !inputs.icon.isEmpty())
        place = besideAnchor(inputs.icon, inputs.panel, inputs.screen);
    else if (inputs.window.isValid() && !inputs.window.isEmpty())
        place = topRightCorner(inputs.panel, inputs.window);
    else if (inputs.pointer && inputs.screen.contains(*inputs.pointer))
        place = besideAnchor(QRect(*inputs.pointer, QSize(1, 1)), inputs.panel, inputs.screen);
    else
        place = nearestCorner(inputs.lastPlace.value_or(QPoint(inputs.screen.right(), inputs.screen.top())),
                              inputs.panel, inputs.screen);
    return clampedInto(place, inputs.panel, inputs.screen);
}
