#include "platform/notifications/freedesktopnotifications.h"

#include "platform/log.h"
#include "platform/notifications/notificationcenter.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

using namespace Qt::StringLiterals;

namespace {
const QString objectPath = u"/org/freedesktop/Notifications"_s;
const QString interfaceName = u"org.freedesktop.Notifications"_s;
const QString applicationName = u"Quorvale"_s;
const QString applicationID = u"com.dorvinhalt.quorvale"_s;

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(FreedesktopNotifications::serviceName, objectPath, interfaceName, method);
}
} // namespace

FreedesktopNotifications::FreedesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : NotificationPresenter(parent)
    , m_bus(bus)
{
    m_bus.connect(serviceName, objectPath, interfaceName, u"ActionInvoked"_s, this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(serviceName, objectPath, interfaceName, u"NotificationClosed"_s, this,
                  SLOT(onNotificationClosed(uint, uint)));
    m_bus.connect(serviceName, objectPath, interfaceName, u"ActivationToken"_s, this,
                  SLOT(onActivationToken(uint, QString)));
}

bool FreedesktopNotifications::isAvailable() const
{
    const QDBusConnectionInterface *bus = m_bus.interface();
    if (!bus)
        return false;
    if (bus->isServiceRegistered(serviceName).value())
        return true;
    // Many desktops start their notification service on the first call.
    return bus->activatableServiceNames().value().contains(serviceName);
}

void FreedesktopNotifications::show(const NotificationRequest &request, const QList<NotificationAction> &actions,
                                    bool playsSound)
{
    // Until the service has named the notification it can't be replaced: the newest waits.
    if (const auto waiting = m_waiting.find(request.identifier); waiting != m_waiting.end()) {
        *waiting = Shown { request, actions, playsSound };
        return;
    }
    m_waiting.insert(request.identifier, std::nullopt);
    if (m_showsActions) {
        notify(request, actions, playsSound);
        return;
    }
    // Asked without blocking: a click and the buttons go only to a service that answers them.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call(u"GetCapabilities"_s)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request, actions, playsSound](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<QStringList> capabilities = *finished;
                // Without an answer the service is asked again next time.
                if (capabilities.isValid())
                    m_showsActions = capabilities.value().contains(u"actions"_s);
                notify(request, actions, playsSound);
            });
}

void FreedesktopNotifications::notify(const NotificationRequest &request, const QList<NotificationAction> &actions,
                                      bool playsSound)
{
    QStringList actionList;
    if (m_showsActions.value_or(false)) {
        // The service's key for a click on the notification; most services draw no button for it.
        actionList << NotificationCenter::defaultActionIdentifier << tr("Open");
        for (const NotificationAction &action : actions)
            actionList << action.identifier << action.title;
    }
    QVariantMap hints { { u"desktop-entry"_s, applicationID } };
    if (playsSound)
        hints.insert(u"sound-name"_s, u"message-new-instant"_s);
    else
        hints.insert(u"suppress-sound"_s, true);

    QDBusMessage message = call(u"Notify"_s);
    // Bodies come from outside and are escaped for services that read markup; titles never are markup.
    message << applicationName << m_ids.value(request.identifier) << applicationID << request.title
            << request.body.toHtmlEscaped() << actionList << hints << qint32(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, identifier = request.identifier](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const std::optional<Shown> next = m_waiting.take(identifier);
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError())
                    qCWarning(lcNotifications)
                        << "the notification service refused a notification:" << reply.error().message();
                else
                    m_ids.insert(identifier, reply.value());
                if (next)
                    show(next->request, next->actions, next->playsSound);
            });
}

void FreedesktopNotifications::onActionInvoked(uint id, const QString &actionKey)
{
    const QString token = m_tokens.take(id);
    const QString identifier = m_ids.key(id);
    if (identifier.isEmpty())
        return; // another application's notification
    // The service's key for a click on the notification, "default", is the centre's as well.
    m_activationToken = token;
    Q_EMIT actionInvoked(identifier, actionKey);
    m_activationToken.clear();
}

void FreedesktopNotifications::onActivationToken(uint id, const QString &token)
{
    // Sent just before the click it serves; another application's is dropped with its click.
    m_tokens.insert(id, token);
}

void FreedesktopNotifications::onNotificationClosed(uint id, uint)
{
    m_tokens.remove(id);
    const QString identifier = m_ids.key(id);
    if (identifier.isEmpty())
        return;
    m_ids.remove(identifier);
    Q_EMIT closed(identifier);
}
