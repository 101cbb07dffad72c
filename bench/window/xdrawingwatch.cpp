#include "bench/window/xdrawingwatch.h"

#include "bench/support/xcbdamage.h"

#include <QByteArray>
#include <cstring>
#include <poll.h>
#include <xcb/damage.h>

XDrawingWatch::XDrawingWatch()
    : m_connection(xcb_connect(nullptr, &m_screen))
{
    const std::optional<std::uint8_t> damageNotify = damageNotifyEventOf(m_connection);
    if (!damageNotify)
        return;
    m_damageNotify = *damageNotify;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < m_screen && screens.rem; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_pidAtom = atom("_NET_WM_PID");
    // Every top-level window is made as a child of the root, before a window manager adopts it.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
}

XDrawingWatch::~XDrawingWatch()
{
    xcb_disconnect(m_connection);
}

bool XDrawingWatch::isReady() const
{
    return m_root != XCB_NONE && !xcb_connection_has_error(m_connection);
}

std::optional<XDrawingWatch::Clock::time_point> XDrawingWatch::nextDrawing(qint64 pid, Clock::time_point deadline)
{
    while (!xcb_connection_has_error(m_connection)) {
        while (const XcbPointer<xcb_generic_event_t> event { xcb_poll_for_event(m_connection) }) {
            const auto type = uint8_t(event->response_type & 0x7f);
            if (type == XCB_CREATE_NOTIFY) {
                watchNewWindow(reinterpret_cast<const xcb_create_notify_event_t *>(event.get())->window);
            } else if (type == XCB_DESTROY_NOTIFY) {
                m_windowProcesses.remove(reinterpret_cast<const xcb_destroy_notify_event_t *>(event.get())->window);
            } else if (type == m_damageNotify && isDrawingOf(pid, *event)) {
                return Clock::now();
            }
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        pollfd descriptor { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
        ::poll(&descriptor, 1, int(left.count()));
    }
    return std::nullopt;
}

void XDrawingWatch::watchNewWindow(xcb_window_t window)
{
    // One report each time the window's damage goes from none to some; taking it back after
    // each report makes every drawn frame a report. The server drops it with the window.
    xcb_damage_create(m_connection, xcb_generate_id(m_connection), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(m_connection);
}

bool XDrawingWatch::isDrawingOf(qint64 pid, const xcb_generic_event_t &event)
{
    const auto &notify = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
    xcb_damage_subtract(m_connection, notify.damage, XCB_NONE, XCB_NONE);
    xcb_flush(m_connection);
    return processOf(notify.drawable) == pid;
}

qint64 XDrawingWatch::processOf(xcb_window_t window)
{
    // A window draws only once mapped, by which time its program has named itself; a window
    // that has not is asked again at its next drawing.
    const auto known = m_windowProcesses.constFind(window);
    if (known != m_windowProcesses.constEnd())
        return *known;
    const XcbPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, false, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    const qint64 pid = reply && xcb_get_property_value_length(reply.get()) == sizeof(uint32_t)
        ? *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()))
        : -1;
    if (pid > 0)
        m_windowProcesses.insert(window, pid);
    return pid;
}

xcb_atom_t XDrawingWatch::atom(const char *name)
{
    const XcbPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}
