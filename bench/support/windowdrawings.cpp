#include "bench/support/windowdrawings.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {
// xcb hands back replies and events in memory the caller frees.
struct FreeDeleter {
    void operator()(void *pointer) const { std::free(pointer); }
};
template<typename T> using XcbPointer = std::unique_ptr<T, FreeDeleter>;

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
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (xcb_connection_has_error(m_connection) || !damage || !damage->present)
        return;
    const XcbPointer<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    if (!version)
        return;
    m_windowConnection = x11->connection();
    m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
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
