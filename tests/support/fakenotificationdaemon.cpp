/*
 * Plays the desktop's notification service on a test's bus. publish() has to come first, since
 * emitSignal() sends over the connection it keeps; Notify calls that clients then make are stored
 * in calls for the test to read.
 */
#include "tests/support/fakenotificationdaemon.h"

#include <QDBusMessage>

using namespace Qt::StringLiterals;

namespace {
const QString daemonPath = u"/org/freedesktop/Notifications"_s;
const QString daemonInterface = u"org.freedesktop.Notifications"_s;
} // namespace

FakeNotificationDaemon::FakeNotificationDaemon(QStringList capabilities, QObject *parent)
    : QObject(parent)
    , m_capabilities(std::move(capabilities))
{
}

bool FakeNotificationDaemon::publish(QDBusConnection bus)
{
    m_bus = std::move(bus);
    // The object is registered before the name, so a client that sees the name appear finds the
    // methods there.
    return m_bus.registerObject(daemonPath, this, QDBusConnection::ExportAllSlots)
        && m_bus.registerService(daemonInterface);
}

bool FakeNotificationDaemon::emitSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(daemonPath, daemonInterface, name);
    signal.setArguments(arguments);
    return m_bus.send(signal);
}

uint FakeNotificationDaemon::Notify(const QString &, uint replacesID, const QString &, const QString &summary,
                                    const QString &body, const QStringList &actions, const QVariantMap &hints, int)
{
    calls.append({ replacesID, summary, body, actions, hints });
    // A replacement keeps its id, and 0 asks for a new one: two new notifications get 7 and 8.
    return replacesID != 0 ? replacesID : m_nextID++;
}
