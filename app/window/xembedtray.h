#pragma once

#include "platform/timer.h"

#include <QObject>
#include <memory>
#include <xcb/xcb.h>

// Whether an X tray is there for the icon: a tray manager owns the screen's _NET_SYSTEM_TRAY
// selection. Looked at every second, a round trip to the server, since the platform tells of a
// new tray manager only to its own icons; never present off X, where there is no such tray.
class XEmbedTray : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds lookInterval { 1000 };

    explicit XEmbedTray(TimerSource &timers, QObject *parent = nullptr);

    [[nodiscard]] bool isPresent() const { return m_present; }

Q_SIGNALS:
    void presentChanged();

private:
    void look();

    xcb_connection_t *m_connection = nullptr;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
    std::unique_ptr<Timer> m_looks;
    bool m_present = false;
};
