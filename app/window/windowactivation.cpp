#include "app/window/windowactivation.h"

#include "platform/xatom.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {
// Names the launch the window answers, so that the window manager grants it the focus by the
// launch's time; then ends the launch's notification with a "remove" message to the root window,
// 20 bytes to a client message, as the startup notification protocol sends it.
void answerStartupNotification(QWindow &window, const QByteArray &startupId)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t *connection = x11->connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                        internXAtom(connection, "_NET_STARTUP_ID"), internXAtom(connection, "UTF8_STRING"), 8,
                        uint32_t(startupId.size()), startupId.constData());

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    QByteArray id = startupId;
    // A value with a space or a quote is quoted, its quotes and backslashes escaped.
    if (id.contains(' ') || id.contains('"') || id.contains('\\'))
        id = '"' + id.replace('\\', "\\\\").replace('"', "\\\"") + '"';
    const QByteArray message = "remove: ID=" + id;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = root;
    event.type = internXAtom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t following = internXAtom(connection, "_NET_STARTUP_INFO");
    const qsizetype length = message.size() + 1; // with its closing NUL
    for (qsizetype sent = 0; sent < length; sent += 20) {
        if (sent > 0)
            event.type = following;
        std::memset(event.data.data8, 0, sizeof(event.data.data8));
        std::memcpy(event.data.data8, message.constData() + sent, size_t(std::min<qsizetype>(length - sent, 20)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
    xcb_flush(connection);
}
} // namespace

void WindowActivation::activate(QWindow &window, const LaunchActivation &activation)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == u"wayland"_s && !activation.activationToken.isEmpty()) {
        // The platform plugin takes the token from there at the next activation, and drops it.
        qputenv("XDG_ACTIVATION_TOKEN", activation.activationToken.toUtf8());
    }
    if (platform == u"xcb"_s && !activation.startupId.isEmpty())
        answerStartupNotification(window, activation.startupId.toUtf8());
    window.requestActivate();
}

void WindowActivation::restore(QWindow &window)
{
    const Qt::WindowStates states = window.windowStates();
    if (!states.testFlag(Qt::WindowMinimized))
        return;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && QGuiApplication::platformName() == u"xcb"_s) {
        // Mapping an iconic window asks the window manager for it back as it was. Qt's own state
        // change takes maximized away and gives it back around that, which the window manager
        // carries out as two moves: the window shows at its normal size in between.
        xcb_map_window(x11->connection(), xcb_window_t(window.winId()));
        xcb_flush(x11->connection());
        return;
    }
    window.setWindowStates(states & ~Qt::WindowMinimized);
}
