#include "bench/support/windowdrawings.h"

#include "bench/support/xcbdamage.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {
// Waits until the server has carried out every request sent on the connection before.
void roundTrip(xcb_connection_t *connection)
{
    const XcbPointer<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
} // namespace

WindowDrawings::WindowDrawings(const QWindow &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    m_connection = xcb_connect(nullptr, nullptr);
    const std::optional<std::uint8_t> damageNotify = damageNotifyEventOf(m_connection);
    if (!damageNotify)
        return;
    m_windowConnection = x11->connection();
    m_damageNotify = *damageNotify;
    m_damage = xcb_generate_id(m_connection);
    xcb_damage_create(m_connection, m_damage, xcb_window_t(window.winId()), XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    roundTrip(m_connection);
}

WindowDrawings::~WindowDrawings()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool WindowDrawings::drewSinceAsked()
{
    if (!m_windowConnection)
        return true;
    // The window's drawing reaches the server on the application's connection; its report comes
    // on this one once the server has done it.
    roundTrip(m_windowConnection);
    roundTrip(m_connection);
    bool drew = false;
    while (const XcbPointer<xcb_generic_event_t> event { xcb_poll_for_event(m_connection) }) {
        if (uint8_t(event->response_type & 0x7f) == m_damageNotify)
            drew = true;
    }
    // One report each time the damage goes from none to some: taking it back re-arms it.
    if (drew) {
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_connection);
    }
    return drew;
}
