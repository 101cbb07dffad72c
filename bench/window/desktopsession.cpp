#include "bench/window/desktopsession.h"

#include "bench/window/xdrawingwatch.h"

#include <QThread>
#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

DesktopSession::~DesktopSession()
{
    stop(m_windowManager);
    stop(m_bus);
}

QString DesktopSession::start(XDrawingWatch &display)
{
    // The bus prints its address once it takes connections.
    m_bus.start(u"dbus-daemon"_s, { u"--session"_s, u"--nofork"_s, u"--print-address=1"_s });
    if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(10'000))
        return u"the session bus (dbus-daemon) did not start"_s;
    m_busAddress = QString::fromLocal8Bit(m_bus.readLine().trimmed());

    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(u"openbox"_s, { u"--sm-disable"_s });
    if (!m_windowManager.waitForStarted())
        return u"the window manager (openbox) did not start"_s;
    // It takes the screen's selection once it manages windows; nothing tells an outsider sooner.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!display.hasWindowManager()) {
        if (std::chrono::steady_clock::now() > deadline || m_windowManager.state() != QProcess::Running)
            return u"the window manager (openbox) did not take the display"_s;
        QThread::msleep(10);
    }
    return {};
}

void DesktopSession::stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5'000))
        process.kill();
    process.waitForFinished();
}
