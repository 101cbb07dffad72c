/*
 * Asks the X server who owns the tray selection, once during construction and then at each timer
 * tick, and signals only when the answer changes; without a connection the timer never starts.
 */
#include "app/window/xembedtray.h"

#include "platform/xatom.h"

#include <QGuiApplication>
#include <cstdlib>

namespace {
// The screen of the display's name (":0.1" is screen 1), whose tray the session's panel serves.
int screenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    // Searching after the colon skips dots in a host name: "a.b:0" gives screen 0.
    const qsizetype dot = display.indexOf('.', colon + 1);
    return colon >= 0 && dot > colon ? display.sliced(dot + 1).toInt() : 0;
}
} // namespace

XEmbedTray::XEmbedTray(TimerSource &timers, QObject *parent)
    : QObject(parent)
    , m_looks(timers.createTimer())
{
    // The offscreen platform answers as X too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    m_selection = internXAtom(m_connection, ("_NET_SYSTEM_TRAY_S" + QByteArray::number(screenNumber())).constData());
    connect(m_looks.get(), &Timer::timeout, this, &XEmbedTray::look);
    m_looks->start(lookInterval);
    // A signal from this first look comes before anyone can connect, so creators read isPresent()
    // afterwards.
    look();
}

void XEmbedTray::look()
{
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, m_selection), nullptr);
    // A failed request gives a null reply, which counts as no tray.
    const bool present = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    if (present == m_present)
        return;
    m_present = present;
    Q_EMIT presentChanged();
}
