#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// The tray's side of the status-icon protocol, as a panel puts it on the bus: the watcher service
// and, once the panel's tray is up, a host registered with it. For a private bus or a test
// session's own.
class FakeStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(
        bool IsStatusNotifierHostRegistered READ isStatusNotifierHostRegistered NOTIFY StatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion CONSTANT)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ registeredStatusNotifierItems NOTIFY
                   StatusNotifierItemRegistered)

public:
    explicit FakeStatusNotifierWatcher(QDBusConnection connection)
        : m_connection(connection)
    {
        m_connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                                        | QDBusConnection::ExportAllProperties);
        m_connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    // The panel quits: its watcher leaves the bus.
    ~FakeStatusNotifierWatcher() override
    {
        m_connection.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        m_connection.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    FakeStatusNotifierWatcher(const FakeStatusNotifierWatcher &) = delete;
    FakeStatusNotifierWatcher &operator=(const FakeStatusNotifierWatcher &) = delete;

    [[nodiscard]] bool isStatusNotifierHostRegistered() const { return !m_hosts.isEmpty(); }
    [[nodiscard]] static int protocolVersion() { return 0; }
    [[nodiscard]] QStringList registeredStatusNotifierItems() const { return m_items; }

public Q_SLOTS:
    void RegisterStatusNotifierHost(const QString &service)
    {
        m_hosts.append(service);
        Q_EMIT StatusNotifierHostRegistered();
    }
    void RegisterStatusNotifierItem(const QString &service)
    {
        m_items.append(service);
        Q_EMIT StatusNotifierItemRegistered(service);
    }

Q_SIGNALS:
    void StatusNotifierHostRegistered();
    void StatusNotifierItemRegistered(const QString &service);

private:
    QDBusConnection m_connection;
    QStringList m_hosts;
    QStringList m_items;
};
