#pragma once

#include "platform/notifications/notificationpresenter.h"

#include <QDBusConnection>
#include <QHash>
#include <optional>

// Shows notifications through the desktop's org.freedesktop.Notifications service: one Notify
// call per notification, replacing the one shown before under the same request identifier, with
// the category's buttons where the service draws them and the sound as a hint.
class FreedesktopNotifications : public NotificationPresenter {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.Notifications");

    explicit FreedesktopNotifications(const QDBusConnection &bus, QObject *parent = nullptr);

    [[nodiscard]] bool isAvailable() const override;
    // The token with which the desktop lets the click being answered bring a window forward
    // (Wayland's activation); empty outside the answer to a click, or where the desktop sends none.
    [[nodiscard]] QString activationToken() const { return m_activationToken; }
    void show(const NotificationRequest &request, const QList<NotificationAction> &actions, bool playsSound) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString &token);

private:
    struct Shown {
        NotificationRequest request;
        QList<NotificationAction> actions;
        bool playsSound = true;
    };

    void notify(const NotificationRequest &request, const QList<NotificationAction> &actions, bool playsSound);

    QDBusConnection m_bus;
    // The service's id of each request's notification on the screen, for replaces_id.
    QHash<QString, uint> m_ids;
    // Requests whose Notify call awaits its answer, each with the newest show queued behind it.
    QHash<QString, std::optional<Shown>> m_waiting;
    // The activation tokens the service sent for clicks still to come, by its ids.
    QHash<uint, QString> m_tokens;
    QString m_activationToken;
    // Whether the service draws buttons; unknown until it has answered.
    std::optional<bool> m_showsActions;
};
