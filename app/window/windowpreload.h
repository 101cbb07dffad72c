#pragma once

#include <thread>

// Loads, on a thread of its own while the store opens, what the main window's first frame needs
// and a process loads only once, whichever thread asks first: the plugins and types of the Qt
// Quick modules the window imports, and the list of the system's fonts. That is most of what the
// window would otherwise wait for. The controls' style is fixed first, as the window has it.
// Waits for the thread when destroyed.
class WindowPreload {
public:
    WindowPreload();
    ~WindowPreload();
    WindowPreload(const WindowPreload &) = delete;
    WindowPreload &operator=(const WindowPreload &) = delete;

private:
    std::jthread m_thread;
};
