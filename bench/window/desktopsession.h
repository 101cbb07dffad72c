#pragma once

#include "tests/support/openbox.h"

#include <QProcess>
#include <QString>

// What a desktop session runs beside an application on the X display $DISPLAY names: a session
// bus of its own and a window manager (openbox), which maps and frames the application's window
// as on a desktop. Both end with this object.
class DesktopSession {
public:
    DesktopSession() = default;
    ~DesktopSession();
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;

    // Starts both and waits until the window manager handles the windows' requests; why either
    // could not start, or empty.
    [[nodiscard]] QString start();
    // The address the applications of the session reach its bus at.
    [[nodiscard]] QString busAddress() const { return m_busAddress; }

private:
    QProcess m_bus;
    Openbox m_windowManager;
    QString m_busAddress;
};
