#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification service on a test's bus that records its Notify calls, hands out ids from 7 on
// and sends the signals a user's answer would.
class FakeNotificationDaemon : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        uint replacesID;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeNotificationDaemon(QStringList capabilities, QObject *parent = nullptr);

    // Registers the service on the bus; false when the bus refuses it.
    [[nodiscard]] bool publish(QDBusConnection bus);
    // Sends one of the service's signals (ActionInvoked, ActivationToken, NotificationClosed) over the bus.
    [[nodiscard]] bool emitSignal(const QString &name, const QVariantList &arguments);

    QList<Call> calls;

public Q_SLOTS:
    QStringList GetCapabilities() { return m_capabilities; }
    uint Notify(const QString &appName, uint replacesID, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout);

private:
    QStringList m_capabilities;
    QDBusConnection m_bus { QString() };
    uint m_nextID = 7;
};
