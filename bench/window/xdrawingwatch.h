#pragma once

#include <QHash>
#include <chrono>
#include <optional>
#include <xcb/xcb.h>

// Watches an X display from outside the programs on it, as a screen recorder would: through the
// Damage extension it learns when a program draws into any of its top-level windows, without
// asking the program anything. The windows of one process are told apart by _NET_WM_PID.
class XDrawingWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to the display $DISPLAY names; check isReady() before use.
    XDrawingWatch();
    ~XDrawingWatch();
    XDrawingWatch(const XDrawingWatch &) = delete;
    XDrawingWatch &operator=(const XDrawingWatch &) = delete;

    // Whether the display is reachable and offers the Damage extension.
    [[nodiscard]] bool isReady() const;
    // When the process `pid` next draws into one of its windows, at most until `deadline`: the
    // time the drawing was reported, or none when nothing was drawn by then.
    [[nodiscard]] std::optional<Clock::time_point> nextDrawing(qint64 pid, Clock::time_point deadline);

private:
    void watchNewWindow(xcb_window_t window);
    [[nodiscard]] bool isDrawingOf(qint64 pid, const xcb_generic_event_t &event);
    [[nodiscard]] qint64 processOf(xcb_window_t window);
    [[nodiscard]] xcb_atom_t atom(const char *name);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    int m_screen = 0;
    uint8_t m_damageNotify = 0;
    xcb_atom_t m_pidAtom = XCB_NONE;
    // The process each watched window belongs to, read the first time it draws.
    QHash<xcb_window_t, qint64> m_windowProcesses;
};
