#pragma once

#include <chrono>
#include <functional>

class QQuickWindow;

// Times what a user sees after an action in a window: the first frame that shows a change, and
// the last frame that changes anything before the window goes quiet. The window draws only what
// changed, so no frame is asked for: every swapped frame is one the action (or what it started,
// an animation included) made. On X, a frame that drew nothing there (a hidden part of the scene
// built) is no change a user sees, and does not count.
struct FrameTimes {
    // Milliseconds from the action, -1 when no such frame came within the limit.
    double firstChange = -1;
    double lastChange = -1;
};

// Runs `action`, then watches the window's frames until none came for `quiet`, or `limit`
// passed. The first change is the first frame for which `changed` holds (any frame when it is
// empty); the last change, the last frame before the quiet.
[[nodiscard]] FrameTimes watchFrames(QQuickWindow &window, const std::function<void()> &action,
                                     const std::function<bool()> &changed = {},
                                     std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
                                     std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs the loop for that long, so what a launch or the last action started is done.
void runEventsFor(std::chrono::milliseconds time);
