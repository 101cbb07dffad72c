/*
 * Runs a dbus-daemon as a child process, reads the address it prints and opens named connections
 * to it, which are closed before the daemon is stopped.
 */
#include "tests/support/privatesessionbus.h"

using namespace Qt::StringLiterals;

PrivateSessionBus::PrivateSessionBus()
{
    // Without forking, the daemon stays the process that m_daemon can terminate.
    m_daemon.start(
        u"dbus-daemon"_s,
        { u"--config-file="_s + QStringLiteral(QUORVALE_PRIVATE_BUS_CONFIG), u"--nofork"_s, u"--print-address=1"_s });
    // If either wait fails, the address stays empty and isRunning() answers false.
    if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString &name : std::as_const(m_connections))
        QDBusConnection::disconnectFromBus(name);
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(2000))
        m_daemon.kill();
}

QDBusConnection PrivateSessionBus::connect(const QString &name)
{
    m_connections.append(name);
    return QDBusConnection::connectToBus(m_address, name);
}
