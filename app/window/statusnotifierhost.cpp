/*
 * Tracks over D-Bus whether a tray host is registered. Each sign of change leads to a fresh
 * asynchronous question, except the watcher's loss, which is an answer in itself. All answers meet
 * in setPresent, which signals the first one and then only changes.
 */
#include "app/window/statusnotifierhost.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace {
const QString watcherPath = u"/StatusNotifierWatcher"_s;
const QString watcherInterface = u"org.kde.StatusNotifierWatcher"_s;
} // namespace

StatusNotifierHost::StatusNotifierHost(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_watcher(QString::fromLatin1(watcherService), bus,
                QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration)
{
    if (!m_bus.isConnected()) {
        // Without a bus no answer can come, so the absence counts as known from the start.
        m_known = true;
        return;
    }
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierHost::ask);
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { setPresent(false); });
    // String-based D-Bus connections find ask() by name, so it has to remain a slot.
    for (const QString &signal : { u"StatusNotifierHostRegistered"_s, u"StatusNotifierHostUnregistered"_s })
        m_bus.connect(QString::fromLatin1(watcherService), watcherPath, watcherInterface, signal, this, SLOT(ask()));
    ask();
}

void StatusNotifierHost::ask()
{
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(watcherService), watcherPath,
                                                      u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << watcherInterface << u"IsStatusNotifierHostRegistered"_s;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // An error reply, as when no watcher is running, counts as no host.
        setPresent(!reply.isError() && reply.value().variant().toBool());
    });
}

void StatusNotifierHost::setPresent(bool present)
{
    // A first answer of false equals the initial m_present, but m_known is still false, so it is
    // signalled too.
    if (present == m_present && m_known)
        return;
    m_present = present;
    m_known = true;
    Q_EMIT presentChanged();
}
