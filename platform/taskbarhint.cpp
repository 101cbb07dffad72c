#include "platform/taskbarhint.h"

#include "platform/xatom.h"

#include <QGuiApplication>
#include <QWindow>
#include <array>

void TaskbarHint::skip(QWindow &window)
{
    // Other platforms may offer an X connection of their own (offscreen does, for its drawing).
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    const std::array<xcb_atom_t, 2> states { internXAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                             internXAtom(connection, "_NET_WM_STATE_SKIP_PAGER") };
    // Qt adds its own states to those a window not yet shown has.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()),
                        internXAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    xcb_flush(connection);
}
