#pragma once

#include <cstdint>

class QWindow;
struct xcb_connection_t;

// Tells a frame that drew something from one that drew nothing. Qt Quick draws a frame for any
// change in its scene, a hidden part built ahead included; such a frame changes no pixel, and
// the window then draws nothing onto the X server. On X, this watches the window's drawings
// through the Damage extension, as a screen recorder sees them; elsewhere every frame counts.
class WindowDrawings {
public:
    explicit WindowDrawings(const QWindow &window);
    ~WindowDrawings();
    WindowDrawings(const WindowDrawings &) = delete;
    WindowDrawings &operator=(const WindowDrawings &) = delete;

    // Whether the window drew since the last call; ask right after a frame is swapped.
    [[nodiscard]] bool drewSinceAsked();

private:
    // The application's own connection, whose requests are all done once it has had a reply.
    xcb_connection_t *m_windowConnection = nullptr;
    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_damage = 0;
    std::uint8_t m_damageNotify = 0;
};
