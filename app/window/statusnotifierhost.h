#pragma once

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

// Whether the desktop's tray shows status icons: a StatusNotifierWatcher on the session bus with a
// host registered with it. Followed as both come and go: at login the application often starts
// before the panel that hosts the tray.
class StatusNotifierHost : public QObject {
    Q_OBJECT
public:
    static constexpr auto watcherService = "org.kde.StatusNotifierWatcher";

    explicit StatusNotifierHost(const QDBusConnection &bus, QObject *parent = nullptr);

    [[nodiscard]] bool isPresent() const { return m_present; }
    // Whether the bus has answered since the start: until then, no host may just mean not yet.
    [[nodiscard]] bool isKnown() const { return m_known; }

Q_SIGNALS:
    // Also at the first answer.
    void presentChanged();

private Q_SLOTS:
    // Asks the watcher whether a host is registered; the answer comes later.
    void ask();

private:
    void setPresent(bool present);

    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    bool m_present = false;
    bool m_known = false;
};
