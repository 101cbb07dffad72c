#pragma once

#include "app/launch/launchoptions.h"

class QWindow;

// Brings a window forward for a launch that another process started, with that launch's
// permission to take the focus, so that the window manager does not hold it back as focus
// stealing; under X11 it also ends the launch's startup notification (the busy cursor).
namespace WindowActivation {
void raise(QWindow &window, const LaunchActivation &activation);
} // namespace WindowActivation
