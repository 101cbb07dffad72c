/*
 * Starts a session bus and then a window manager, and stops the bus when the session object is
 * destroyed.
 */
#include "bench/window/desktopsession.h"

using namespace Qt::StringLiterals;

DesktopSession::~DesktopSession()
{
    if (m_bus.state() == QProcess::NotRunning)
        return;
    m_bus.terminate();
    if (!m_bus.waitForFinished(5'000))
        m_bus.kill();
    // Returns at once if the bus has already ended; after a kill it waits for the process to go.
    m_bus.waitForFinished();
}

QString DesktopSession::start()
{
    // The bus prints its address once it takes connections.
    m_bus.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
    if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(10'000))
        return u"the session bus (dbus-daemon) did not start"_s;
    m_busAddress = QString::fromLocal8Bit(m_bus.readLine().trimmed());
    return m_windowManager.start();
}
