#pragma once

#include "app/launch/launchoptions.h"

class QWindow;

// Asks for the focus for a shown window with the permission of the launch that another process
// started, so that the window manager does not hold it back as focus stealing; under X11 it also
// ends the launch's startup notification (the busy cursor).
namespace WindowActivation {
void activate(QWindow &window, const LaunchActivation &activation);
// Brings a minimized window back in the state it had, maximized or full screen included.
void restore(QWindow &window);
} // namespace WindowActivation
