#pragma once

#include <thread>

// Loads the Qt Quick modules the main window imports on a thread of its own, while the store
// opens. A module's plugin is loaded and its types registered once per process, whichever engine
// imports it first, and that is most of what the window's engine would otherwise wait for. The
// controls' style is fixed first, as the window has it. Waits for the thread when destroyed.
class QmlModulePreload {
public:
    QmlModulePreload();
    ~QmlModulePreload();
    QmlModulePreload(const QmlModulePreload &) = delete;
    QmlModulePreload &operator=(const QmlModulePreload &) = delete;

private:
    std::jthread m_thread;
};
