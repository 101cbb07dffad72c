#pragma once

class QWindow;

// Keeps a window out of the task bar and the pager where the desktop lists X windows there, which
// Qt has no call for. Call it before the window is first shown.
namespace TaskbarHint {
void skip(QWindow &window);
} // namespace TaskbarHint
